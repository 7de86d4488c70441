/*
 * Binds a Sina Weibo account on the platform's web login page and posts under it, with the client
 * running in process against a local service. One road drives the SinaWeibo client directly, with
 * BindingHost standing in for the screen that shows the login page and stores the login. The other
 * goes through the composer and its binding screen. Both fill in the form by script in a real web
 * engine, wait on the main run loop for the outcome, then ask the service's timeline what arrived.
 * They share the clients of weiboCommom, which outlive a test, so the login and its stored record
 * are cleared around the work.
 */
#include <gtest/gtest.h>

#include "app/forwarding/data/records/SentWeiboRequest.h"
#include "app/account/screens/AccountScreens.h"
#include "app/forwarding/screens/share/SentWeiboViewController.h"
#include "app/forwarding/screens/share/ShareScreens.h"
#include "app/forwarding/screens/share/ShareViewController.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/screens/share/WeiboAuthorizeViewController.h"
#include "app/forwarding/screens/share/weiboCommom.h"
#include "app/foundation/state/AppState.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "platform/ui/UILabel.h"

namespace {

// The screen that binds an account, as the share sheet will: it shows the
// client's authorisation page on its stack and stores the login it hears of.
class BindingHost : public SinaWeiboDelegate {
 public:
  // Keeps a bare reference, so the stack has to outlive the host.
  explicit BindingHost(UINavigationController& stack) : stack_(stack) {}
  // Unanimated, so the login page is the stack's top controller as soon as this returns; the first
  // road reads it right after logIn() without waiting.
  void pushViewController(std::shared_ptr<UIViewController> page) override { stack_.pushViewController(page, false); }
  void popViewController() override { stack_.popViewControllerAnimated(false); }
  // Stores the login under the keys that readAuthorizeData gives back later. The expiry is
  // dereferenced unchecked, so the client must have set expirationDate before it calls this.
  void sinaweiboDidLogIn(SinaWeibo& client) override {
    ++logIns;
    weiboCommom::saveAuthorizeData({{weiboCommom::kAccessToken, client.accessToken},
                                    {weiboCommom::kUserID, client.userID},
                                    {weiboCommom::kScreenName, client.screenName},
                                    {weiboCommom::kExpireTime, weiboCommom::expiryText(*client.expirationDate)}},
                                   weiboCommom::kSina);
  }
  // The description doubles as the failure flag: the road's wait ends early only when it is not
  // empty.
  void sinaweiboLogInDidFailWithError(SinaWeibo&, const ShareError& error) override { failure = error.description; }
  // Counts failed posts as well as successful ones, so a wait on the count ends either way;
  // postError then tells them apart, empty meaning success.
  void sinaweiboDidFinishedPostStatus(SinaWeibo&, const std::optional<ShareError>& error) override {
    ++posts;
    postError = error;
  }
  int logIns = 0, posts = 0;
  std::string failure;
  std::optional<ShareError> postError;

 private:
  UINavigationController& stack_;
};

// Gives each test its own service session and client. The session comes first in SetUp and goes
// last in TearDown, because the client talks to its service and lives in its app home.
class ShareAccountRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-share");
    // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs, so it
    // has to cope with a client that was never launched.
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ShareScreens::install();
  }
  void TearDown() override {
    // The factory is static and would outlast this fixture; emptying it keeps the engine installed
    // by a test from reaching the web views of later ones.
    UIWebView::setPageHostFactory({});
    client_.quit();
    session_.reset();
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

// Covers the SinaWeibo client without the app's share screens: login form, redirect, stored
// record, then a picture post read back from the service.
TEST_F(ShareAccountRoad, ASinaAccountIsBoundOnItsLoginPageAndAPicturePostLandsOnIt) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  auto* stack = client_.selectedStack();
  ASSERT_NE(stack, nullptr);
  // Has to come before logIn(), so that the login page's web view gets the web engine; the cast of
  // its page host below depends on that.
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";

  const auto& sina = weiboCommom::getAllWeiboInstances().sinaWeibo;
  ASSERT_NE(sina, nullptr);
  sina->removeAuthData();
  auto host = std::make_shared<BindingHost>(*stack);
  // The delegate must be in place before logIn(), since the login page reaches the stack through
  // its pushViewController.
  sina->setDelegate(host);
  sina->logIn();

  // The platform's login form, drawn by the web engine.
  auto* page = dynamic_cast<WeiboAuthorizeViewController*>(stack->topViewController());
  ASSERT_NE(page, nullptr);
  UIWebView* web = page->webView();
  auto* engine = dynamic_cast<WebEnginePageHost*>(web->pageHost().get());
  ASSERT_NE(engine, nullptr);
  // A finished page could also be an error page, so the body is searched for the form's button
  // text. A drawn frame is required too, because a picture of the view is taken next.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return engine->pageFinished() && engine->framesDrawn() > 0 &&
           web->document().body.find("登录并授权") != std::string::npos;
  }, 30)) << web->mainDocumentURL();
  EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "新浪微博");
  // The screen as drawn (the start view stands over the windows of this road).
  page->view()->layoutIfNeeded();
  const std::string path = screenshotPath("share-auth-sina.png");
  EXPECT_TRUE(UIViewWriteSnapshotPNG(*page->view(), path) && checkRoadPicture(path, path, &*page->view()));

  // The person signs in and sends the form; the platform redirects to the app.
  web->stringByEvaluatingJavaScriptFromString(
      "document.querySelector('[name=userId]').value = 'weibo-reader';"
      "document.querySelector('[name=passwd]').value = 'share2026';"
      "document.getElementById('login').requestSubmit(); 'sent'");
  // Ends on failure as well as on success, so a refused login is reported at once by the next
  // assertion and not after 30 seconds.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return host->logIns == 1 || !host->failure.empty(); }, 30))
      << web->mainDocumentURL();
  ASSERT_EQ(host->failure, "");
  EXPECT_EQ(sina->userID, "5000001");
  EXPECT_EQ(sina->screenName, "weibo-reader");
  EXPECT_TRUE(sina->isAuthValid());
  // Compares addresses only: the page may already be destroyed, so it must not be dereferenced
  // from here on.
  EXPECT_NE(stack->topViewController(), page) << "the page goes once the account is bound";
  const auto stored = weiboCommom::readAuthorizeData(weiboCommom::kSina);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->at(weiboCommom::kScreenName), "weibo-reader");

  // A post with a picture, kept by the platform under that account.
  sina->postStatus("读书笔记", UIImagePNGRepresentation(*UIImage::imageWithPixelSize(4, 4)));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return host->posts == 1; }, 30));
  // The streamed description is evaluated only when the expectation fails, which is exactly when
  // postError holds a value.
  EXPECT_FALSE(host->postError.has_value()) << host->postError->description;
  // Asks the service directly, with the token just obtained, so the check does not rest on what
  // the client believes it sent.
  const HttpResponse timeline = HttpClient::shared().send(
      HttpRequest("http://open.weibo.vendor.test/2/statuses/user_timeline.json?access_token=" + sina->accessToken));
  const Json statuses = Json::parse(timeline.bodyText(), nullptr, false).value("statuses", Json::array());
  // Exactly one is expected because the session starts the service on an emptied state folder, so
  // posts of earlier runs cannot show up.
  ASSERT_EQ(statuses.size(), 1u) << timeline.bodyText();
  EXPECT_EQ(statuses[0]["text"], "读书笔记");
  EXPECT_EQ(statuses[0]["picture"]["type"], "image/png");
  sina->removeAuthData();
  weiboCommom::deleteAuthorizeData(weiboCommom::kSina);
}

// The composer as `--open-screen SentWeiboViewController` opens it: no account yet,
// "绑定微博帐号", Sina bound on its page in the web engine, back, a post typed and
// sent; the platform keeps it under that account.
TEST_F(ShareAccountRoad, TheComposerBindsSinaOnItsPageAndPostsWhatIsTyped) {
  ASSERT_TRUE(client_.launchLoggedIn());
  auto* stack = client_.selectedStack();
  ASSERT_NE(stack, nullptr);
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  const auto& clients = weiboCommom::getAllWeiboInstances();
  // Cleared here as well as at the end of the roads: a fatal assertion returns before the closing
  // clean-up, and a login left over would make the composer start with an account.
  clients.sinaWeibo->removeAuthData();
  weiboCommom::deleteAuthorizeData(weiboCommom::kSina);
  const auto shot = [](const std::string& name) {
    awaitPagesOnScreenStanding();  // the sign-in pages drawn as they stand
    awaitRoadPictureContent();     // the screens still, the pictures come
    EXPECT_TRUE(writeScreenPicture(screenshotPath(name)));
  };

  stack->pushViewController(ScreenMakers::make(SentWeiboRequest{}), false);
  auto* composer = dynamic_cast<SentWeiboViewController*>(stack->topViewController());
  ASSERT_NE(composer, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return composer->tableView() != nullptr; }, 10));
  EXPECT_TRUE(composer->validKinds().empty());
  shot("share-composer-unbound.png");

  // "绑定微博帐号": the binding screen in a presented stack.
  UITableView& table = *composer->tableView();
  composer->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1));
  // Looked up afresh on each poll, because the presented stack may not be there yet. A cast of a
  // null pointer gives null, so the lambda returns null until the screen is up.
  const auto binding = [&]() -> ShareViewController* {
    auto* presented = dynamic_cast<UINavigationController*>(composer->presentedViewController());
    return presented ? dynamic_cast<ShareViewController*>(presented->viewControllers().front().get()) : nullptr;
  };
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return binding() && binding()->tableView(); }, 10));
  ShareViewController* bindingScreen = binding();
  auto* bindingStack = bindingScreen->navigationController();
  // Row 0 is addressed as the Sina row below, which holds only while Sina is the first kind.
  ASSERT_EQ(bindingScreen->rowKinds().front(), weiboCommom::kSina);
  auto* sinaRow = dynamic_cast<ShareViewCell*>(
      bindingScreen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(sinaRow, nullptr);
  EXPECT_FALSE(sinaRow->BindBtn().isHidden());
  shot("share-binding-unbound.png");

  // "绑定": the platform's login form in the web engine, pushed on the binding stack.
  sinaRow->BindBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto* page = dynamic_cast<WeiboAuthorizeViewController*>(bindingStack->topViewController());
  ASSERT_NE(page, nullptr);
  UIWebView* web = page->webView();
  auto* engine = dynamic_cast<WebEnginePageHost*>(web->pageHost().get());
  ASSERT_NE(engine, nullptr);
  // Unlike the first road, no drawn frame is awaited, since no picture is taken before the form is
  // sent.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return engine->pageFinished() && web->document().body.find("登录并授权") != std::string::npos;
  }, 30)) << web->mainDocumentURL();
  // requestSubmit() validates the form and fires its submit event as a click would, which submit()
  // does not. The closing 'sent' only gives the script a plain string as its value.
  web->stringByEvaluatingJavaScriptFromString(
      "document.querySelector('[name=userId]').value = 'weibo-reader';"
      "document.querySelector('[name=passwd]').value = 'share2026';"
      "document.getElementById('login').requestSubmit(); 'sent'");
  // Both conditions are needed: a valid login does not yet mean that the login page has left the
  // binding stack.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return clients.sinaWeibo->isAuthValid() && bindingStack->topViewController() == bindingScreen;
  }, 30)) << web->mainDocumentURL();
  // Fetched again because the table may have replaced its cells after the binding, leaving the
  // earlier pointer stale.
  sinaRow = dynamic_cast<ShareViewCell*>(
      bindingScreen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(sinaRow, nullptr);
  EXPECT_FALSE(sinaRow->functionButton().isHidden());
  EXPECT_EQ(sinaRow->detailLabel().text(), "weibo-reader");
  shot("share-binding-sina.png");

  // Back: the composer lists the new account with its switch on.
  bindingScreen->backButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // validKinds() was empty before the binding, so a size of 1 shows that the composer has picked
  // up the new account.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return composer->presentedViewController() == nullptr && composer->validKinds().size() == 1; }, 10));
  EXPECT_TRUE(SentWeiboViewController::enableShareStateForWeibo(weiboCommom::kSina));

  // A post typed and sent.
  composer->editor()->becomeFirstResponder();
  // Typing goes through the shared keyboard to the first responder, so the editor must have taken
  // focus on the line before.
  ASSERT_TRUE(UIKeyboard::shared().typeText("今天读完了《红楼梦》"));
  composer->shareButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The button being enabled again marks the end of the send, for success and failure alike; the
  // hint's text below tells which. The wait means something only if the tap disables the button
  // before it returns.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return composer->shareButton()->isEnabled(); }, 30));
  EXPECT_EQ(composer->hintBox()->message(), "分享成功");
  awaitStillScreens();  // the keyboard goes down; the result stays a second
  // Written without shot(), whose further waits for pages and pictures could outlast the hint.
  EXPECT_TRUE(writeScreenPicture(screenshotPath("share-composer-sent.png")));
  const HttpResponse timeline = HttpClient::shared().send(HttpRequest(
      "http://open.weibo.vendor.test/2/statuses/user_timeline.json?access_token=" + clients.sinaWeibo->accessToken));
  const Json statuses = Json::parse(timeline.bodyText(), nullptr, false).value("statuses", Json::array());
  ASSERT_FALSE(statuses.empty()) << timeline.bodyText();
  EXPECT_EQ(statuses[0]["text"], "今天读完了《红楼梦》");
  EXPECT_EQ(statuses[0]["user"]["id"], "5000001");
  // Only the composer's address is compared, since the screen may be gone once it has left the
  // stack.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stack->topViewController() != composer; }, 10))
      << "the composer goes back after its send";
  clients.sinaWeibo->removeAuthData();
  weiboCommom::deleteAuthorizeData(weiboCommom::kSina);
}

}  // namespace
