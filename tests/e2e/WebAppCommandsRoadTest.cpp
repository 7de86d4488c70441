/*
 * Drives the client from login to the sample web app's page and checks what its buttons cause,
 * both in the native screens and in the answers the page hears. The fixture starts a service
 * session, resets shared state and installs the screen makers; a test then logs in, switches web
 * views to the web engine and opens the sample app, in that order. From there a press runs the
 * page's own click handler, the native side reacts, and the result is read back from the page's
 * window.bridgeAnswers. Answers stay there until a script removes them, so a command repeated
 * under one name needs the old answer cleared first. Waiting is done by turning the main run loop
 * until a condition holds or a time limit passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/account/screens/AccountScreens.h"
#include "app/addressbook/screens/ContactsScreens.h"
#include "app/addressbook/screens/MyContactsViewController.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/group/screens/composer/NewTopicReplyView.h"
#include "platform/system/ABAddressBook.h"
#include "platform/system/AddressBookAccess.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITableView.h"
#include "app/widgets/UIMyTableView.h"
#include "app/foundation/state/AppState.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/pagebook/screens/entry/UIPreviewViewController.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/resource/screens/ResourceScreens.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/shelf/screens/fvShelf.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/screens/PageMediaCommands.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/webapp/screens/WebAppShelfViewController.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/RecordVoiceVC.h"
#include "platform/core/RunLoop.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "app/forwarding/screens/share/ShareListItemView.h"
#include "app/forwarding/screens/share/ShareListViewController.h"
#include "app/forwarding/screens/share/ShareScreens.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/screens/share/WeiboAuthorizeViewController.h"
#include "app/forwarding/screens/share/weiboCommom.h"
#include "app/webapp/screens/WebAppShareCommands.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/UIViewRendering.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "app/webapp/screens/group/WebAppReplyBar.h"
#include "app/webapp/screens/group/WebAppReplyPanel.h"
#include "app/widgets/LinkedTextView.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIPanelDriver.h"

namespace {

// The page commands' road against the local service: the demo user's apps shelf
// from the home tab, the sample app's page in the web engine, and its buttons:
// a newspaper subscribed, two photos picked, a voice clip, a book put on the shelf
// and seen there. Payloads that are no dictionary change nothing.
class WebAppCommandsRoad : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body but still run TearDown, so TearDown has to
  // cope with a fixture that is only partly set up. The session comes first because the client
  // that a test launches later talks to it.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-webapp-commands");
    ASSERT_TRUE(session_->ok()) << session_->error();
    // AppState and UIApplication are shared by the whole process. They are reset before the screen
    // makers are installed, so that a test does not start from what an earlier one left behind.
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    WebAppScreens::install();
    ResourceScreens::install();
    ShareScreens::install();
    ContactsScreens::install();
    PhotoLibraryFixture::addSample();
  }
  void TearDown() override {
    // The page host factory is set on the UIWebView class, not on one view, so it would outlive
    // this test. It is emptied only when this test installed it.
    if (pageEngine_) UIWebView::setPageHostFactory({});
    // The client quits while its service session still exists; the other order would leave a
    // running client without its service.
    client_.quit();
    session_.reset();
  }

  // The client started, the demo user logged in, and pages drawn by the web engine;
  // the home screen, or null (with the reason) when one step failed.
  MyHomepageViewController* startWithThePageEngine() {
    // The || stops at the first failure, so no login is tried on a client that did not launch.
    // ADD_FAILURE is used because gtest's ASSERT macros cannot be used in a function that returns
    // a value; callers therefore check the returned pointer with ASSERT_NE.
    if (!client_.launch() || !InProcessClient::logIn("demo", "read2026")) {
      ADD_FAILURE() << "the client starts and the demo user logs in";
      return nullptr;
    }
    auto* home = dynamic_cast<MyHomepageViewController*>(topScreen());
    if (!home) {
      ADD_FAILURE() << "the home screen after the login";
      return nullptr;
    }
    // Installed only after the home screen is found and before a test opens a web page, so the
    // sample app's web view gets the engine. The result is kept because TearDown decides by it
    // whether to clear the factory.
    pageEngine_ = WebEnginePageHost::installForEveryWebView();
    if (!pageEngine_) {
      ADD_FAILURE() << "the web engine needs a display (scripts/test starts Xvfb)";
      return nullptr;
    }
    return home;
  }

  // Asked anew on each call instead of being stored, so the helpers follow the client when another
  // stack is selected. topScreen() gives null when there is no stack, and a dynamic_cast of null
  // is null too, so the waits below simply go on.
  UINavigationController* stack() { return client_.selectedStack(); }
  UIViewController* topScreen() { return stack() ? stack()->topViewController() : nullptr; }
  // Waits for a screen of the given type on top of the stack, then lets the screens come to rest.
  // The cast is done again at the end because the top screen may have changed meanwhile; after a
  // timeout it yields null, unless the screen arrived during the settling.
  template <class Screen>
  Screen* awaitScreen(double seconds = 15) {
    RunLoop::main().runUntil([this] { return dynamic_cast<Screen*>(topScreen()) != nullptr; }, seconds);
    awaitStillScreens();
    return dynamic_cast<Screen*>(topScreen());
  }
  // Home tab → "应用" → the sample app's page, its bridge ready; null when it did not come.
  WebAppViewController* openSampleApp(MyHomepageViewController& home) {
    // The entry is built by hand from a dictionary and handed to the home screen's dispatcher, so
    // the road does not depend on where the entry stands on the home screen.
    auto link = WebappDictInfoParser::parserRssAppInfoInDictInfo(
        {{"aid", "7107"}, {"appid", "yingyong"}, {"appname", "应用"}, {"cataid", "0"}, {"available", "1"}, {"appurl", ""}});
    auto resource = QMResParser::realQMResInfoWithInfo(ResModel(link));
    home.dispatcher().functionItemSelectedWithDataInfo(resource, QMResParser::getControlInfoWithResInfo(*resource));
    auto* shelf = awaitScreen<WebAppShelfViewController>();
    if (!shelf) return nullptr;
    std::shared_ptr<RssAppInfo> sample;
    // The shelf's list is read again on each turn because it can fill after the screen has
    // appeared. The loop does not stop at a match, so of two apps with the same name the later one
    // would be taken. The shared pointer keeps the entry alive should the list be replaced.
    RunLoop::main().runUntil([&] {
      for (const auto& app : shelf->list())
        if (app->siteName == "客户端能力样例") sample = app;
      return sample != nullptr;
    }, 15);
    EXPECT_NE(sample, nullptr) << "the sample app is on the demo user's shelf";
    if (!sample) return nullptr;
    shelf->didTriggerSingleTapEventInCellWithInfo(sample);
    auto* host = awaitScreen<WebAppViewController>();
    if (!host) return nullptr;
    EXPECT_EQ(host->options().appHomeLink(), "http://sample.client.test/apps/commands");
    // Borrowed from the host, not owned: js(), press() and answer() work on it without a null
    // check, so they may be called only after this function has succeeded and while the host
    // lives.
    web_ = host->webView();
    // The address alone is not enough, since it can already be right before the bridge script has
    // run, and a button pressed then would have nothing to post through. The address is compared
    // first, so no script runs in a page still at another address.
    const bool ready = web_ && RunLoop::main().runUntil([&] {
      return web_->mainDocumentURL() == "http://sample.client.test/apps/commands" && js("jsBridge.device") == "ios";
    }, 30);
    EXPECT_TRUE(ready) << "the page and its bridge";
    return ready ? host : nullptr;
  }
  // The script's last value comes back as text, so a number or a length is compared as a string,
  // such as "2". Scripts run only for their effect end in a plain string like 'ok'.
  std::string js(const std::string& script) { return web_->stringByEvaluatingJavaScriptFromString(script); }
  // Taps the page's button of that id, as the user does: its own script posts the command.
  void press(const std::string& id) { js("document.getElementById('" + id + "').click(); 'ok'"); }
  // The last answer of that name the page heard, as JSON text ("" before one came).
  std::string answer(const std::string& name) {
    // JSON.stringify keeps an empty answer apart from a missing one: an empty string comes back as
    // two quote marks, a null as the word null, and only a missing entry gives "". The name is
    // pasted between single quotes, so it must not contain one.
    return js("window.bridgeAnswers && window.bridgeAnswers['" + name + "'] !== undefined ? "
              "JSON.stringify(window.bridgeAnswers['" + name + "']) : ''");
  }
  // Tests that an answer is present, not that it is new. An answer left from an earlier command of
  // the same name ends the wait at once.
  bool awaitAnswer(const std::string& name) {
    return RunLoop::main().runUntil([&] { return !answer(name).empty(); }, 30);
  }
  // The picture of `screen` once it has settled: the page as it stands when it is on
  // the screen, the pictures fetched, the spinners stopped, the hints faded, the screens
  // still (awaitRoadPictureContent).
  void screenshot(UIView& screen, const std::string& name) {
    // When another screen covers the page or has replaced it, the web view may have no window;
    // waiting for the page to stand is then skipped.
    if (web_ && web_->window()) awaitPageStanding(*web_);
    awaitRoadPictureContent();
    const std::string path = screenshotPath(name);
    // The check reads the file just written, so it runs only when the writing succeeded. A failure
    // is reported without ending the test.
    EXPECT_TRUE(UIViewWriteSnapshotPNG(screen, path) && checkRoadPicture(path, path, &screen));
  }
  static ALAssetPtr sampleAsset(const std::string& id) {
    ALAssetPtr found;
    // The found asset is returned directly after this call, which relies on the block being run
    // before assetForURL returns. An error is ignored here and shows as a null asset, which the
    // tests assert against.
    ALAssetsLibrary().assetForURL("assets-library://asset/asset.JPG?id=" + id + "&ext=JPG",
                                  [&](const ALAssetPtr& asset) { found = asset; }, [](const NSError&) {});
    return found;
  }

  // Held by pointer so that TearDown can end the session at a chosen moment, after the client has
  // quit, rather than when the members are destroyed.
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  UIWebView* web_ = nullptr;
  bool pageEngine_ = false;
};

// The steps share one page and build on each other: the recorder is popped to get back to the same
// host, and the count of screens taken after that serves as the measure for the bad payloads. A
// step moved elsewhere may meet answers or screens it does not expect.
TEST_F(WebAppCommandsRoad, TheSampleAppsButtonsReachTheClientsServices) {
  auto* home = startWithThePageEngine();
  ASSERT_NE(home, nullptr);

  // Home tab → "应用" → the sample app.
  auto* host = openSampleApp(*home);
  ASSERT_NE(host, nullptr);

  // Subscribe: the newspaper goes into the host's folder without a picker and gets its local row.
  press("subscribe");
  ASSERT_TRUE(awaitAnswer("CLIENT_SUBSCRIBE_RES"));
  // The whole object is compared, so an extra field fails as well as a wrong one. Text that does
  // not parse becomes a null Json and fails the comparison instead of stopping the run.
  EXPECT_EQ(parseJsonLenient(answer("CLIENT_SUBSCRIBE_RES")).value_or(Json()),
            (Json{{"status", "1"}, {"cataid", "100000005"}, {"key", "np-7201"}}));
  EXPECT_FALSE(rssSqlite().allRssInforForCurrentUser().empty()) << "the source is stored";
  press("app-status");
  ASSERT_TRUE(awaitAnswer("CLIENT_APP_SUBSCRIPTION_STATUS"));
  EXPECT_EQ(parseJsonLenient(answer("CLIENT_APP_SUBSCRIPTION_STATUS")).value_or(Json())["status"], "0")
      << "a web address's id is not a bound app";

  // Two photos from the album through the multi-select picker.
  press("photos");
  // The condition itself does the tapping: answerPanel(0) is tried on each turn until it reports
  // success, so no separate wait for the panel is needed.
  ASSERT_TRUE(RunLoop::main().runUntil([] { return UIPanelDriver::answerPanel(0); }, 10)) << "从相册选择";
  AssetPickerController* picker = nullptr;
  // The picker is presented over the host, not pushed, so it is looked for as the presented
  // controller; awaitScreen(), which looks at the top of the stack, would not find it.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    picker = dynamic_cast<AssetPickerController*>(host->presentedViewController());
    return picker != nullptr;
  }, 10));
  EXPECT_EQ(picker->maximumNumberOfSelection(), 9);
  auto first = sampleAsset("IMG_0001");
  auto second = sampleAsset("IMG_0002");
  ASSERT_TRUE(first && second);
  // The choice is handed straight to the picker's delegate instead of being tapped cell by cell.
  // That does not go through the picker's own finishing step, so the test dismisses it itself
  // afterwards.
  picker->delegate()->didFinishPickingAssets(*picker, {AssetPickerEntry::ofAsset(first), AssetPickerEntry::ofAsset(second)});
  picker->dismissPicker();
  ASSERT_TRUE(awaitAnswer("CLIENT_CHOOSE_IMAGE_RESULT"));
  EXPECT_EQ(js("String(bridgeAnswers.CLIENT_CHOOSE_IMAGE_RESULT.files.length)"), "2");
  EXPECT_EQ(js("bridgeAnswers.CLIENT_CHOOSE_IMAGE_RESULT.files[0].type"), "image/jpeg");
  screenshot(*host->view(), "webapp-commands-page.png");

  // A voice clip: the recorder opens; its finished clip reaches the page.
  press("record");
  auto* recorder = awaitScreen<RecordVoiceVC>();
  ASSERT_NE(recorder, nullptr);
  // Made-up sound data of 4410 bytes, passed to the recorder's callback together with the length
  // "7". The page must hear the same figures again: size "4410", taken from clip.size(), and time
  // "7".
  const std::vector<uint8_t> clip(4410, 1);
  host->parts().mediaCommands().andVoiceType(*recorder, RecordVoiceVC::kVoiceType, "20261218040000", clip, "7",
                                     static_cast<int64_t>(clip.size()));
  // The callback was called directly, so the recorder is still on the stack and is popped here.
  // The wait after it demands the same host pointer, not merely another web app screen.
  stack()->popViewControllerAnimated(false);
  ASSERT_EQ(awaitScreen<WebAppViewController>(), host);
  ASSERT_TRUE(awaitAnswer("CLIENT_VOICE_RECORD"));
  const Json voice = parseJsonLenient(answer("CLIENT_VOICE_RECORD")).value_or(Json());
  EXPECT_EQ(voice["type"], "wav");
  EXPECT_EQ(voice["time"], "7");
  EXPECT_EQ(voice["size"], "4410");

  // Bad payloads change nothing.
  const size_t screens = stack()->viewControllers().size();
  // The earlier app-status answer is deleted first, otherwise the wait below would end at once on
  // the old one and prove nothing about the bad commands. The payloads cover a string, an array, a
  // number and a dictionary whose fields have the wrong types.
  js("delete window.bridgeAnswers['CLIENT_APP_SUBSCRIPTION_STATUS'];"
     "jsBridge.post('CLIENT_DOWNLOAD_BOOK', 'b1005'); jsBridge.post('CLIENT_SUBSCRIBE_RES', [1, 2]);"
     "jsBridge.post('CLIENT_REMOVE_RES', 7); jsBridge.post('CLIENT_DOWNLOAD_BOOK', {bookName: 5, remoteUrl: []}); 'ok'");
  // The host takes the page's commands in order: the answer of one posted after them
  // says the bad ones were handled.
  press("app-status");
  ASSERT_TRUE(awaitAnswer("CLIENT_APP_SUBSCRIPTION_STATUS")) << "the commands after the bad ones";
  awaitStillScreens();
  // Together with the screen count this shows that the bad commands neither raised an alert nor
  // pushed or popped a screen.
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(stack()->viewControllers().size(), screens);

  // A book on the shelf, and the shelf opened from the alert.
  press("shelve");
  ASSERT_TRUE(RunLoop::main().runUntil([] { return UIAlertView::visibleAlert() != nullptr; }, 10));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "图书已放到书架了，\n快去看看吧");
  ASSERT_TRUE(UIPanelDriver::answerPanel(0)) << "去书架";
  auto* bookshelf = awaitScreen<fvShelf>();
  ASSERT_NE(bookshelf, nullptr);
  // The shelf screen can appear before its books are loaded, so the list is read again on each
  // turn, skipping null entries, until the book's id turns up.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    for (const auto& book : bookshelf->controller_all())
      if (book && book->m_fvid == "b1005") return true;
    return false;
  }, 30)) << "the book stands on the shelf";
  screenshot(*bookshelf->view(), "webapp-commands-shelf.png");
}

// "分享本页": the sheet over the page; "新浪微博" binds the account on the platform's
// page pushed over the host, a second tap opens the editor, "提交" posts the page's
// text and link to the platform stand-in and the sheet closes after "分享成功".
TEST_F(WebAppCommandsRoad, TheSampleAppSharesItsPageToSina) {
  auto* home = startWithThePageEngine();
  ASSERT_NE(home, nullptr);
  const auto& sina = weiboCommom::getAllWeiboInstances().sinaWeibo;
  // Both the live account object and the stored record are cleared, so that the first tap on the
  // item must lead to the login page. The same two calls at the end keep the binding from reaching
  // a later test.
  sina->removeAuthData();
  weiboCommom::deleteAuthorizeData(weiboCommom::kSina);
  auto* host = openSampleApp(*home);
  ASSERT_NE(host, nullptr);

  press("share");
  // This controller is null until the sheet opens and null again once it has closed; the end of
  // the test uses the second change as the sign of success.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return host->parts().shareCommands().shareListController() != nullptr; }, 10));
  auto* sheet = dynamic_cast<ShareListViewController*>(host->parts().shareCommands().shareListController());
  ASSERT_NE(sheet, nullptr);
  // Only the beginning is compared: the link must carry a productId, but its value is left open.
  EXPECT_TRUE(Strings::hasPrefix(sheet->shareLink, "http://sample.client.test/apps/commands?productId="));
  screenshot(*host->view(), "webapp-commands2-share-sheet.png");

  // Not bound yet: the platform's page over the host, signed in in the web engine.
  const auto sinaItem = [&]() -> ShareListItemView* {
    // Looked up by title on each use, so no pointer to an item is kept across the login, during
    // which the sheet could rebuild its items.
    for (const auto& item : sheet->items())
      if (item->titleLabel()->text() == "新浪微博") return item.get();
    return nullptr;
  };
  ASSERT_NE(sinaItem(), nullptr);
  sinaItem()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto* page = awaitScreen<WeiboAuthorizeViewController>();
  ASSERT_NE(page, nullptr);
  UIWebView* loginWeb = page->webView();
  // The cast proves that the login page really runs in the web engine; the form below needs a page
  // that executes scripts.
  auto* engine = dynamic_cast<WebEnginePageHost*>(loginWeb->pageHost().get());
  ASSERT_NE(engine, nullptr);
  // The form is filled only when loading has finished and the login text is in the document;
  // before that, querySelector could return null and the script would fail.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return engine->pageFinished() && loginWeb->document().body.find("登录并授权") != std::string::npos;
  }, 30)) << loginWeb->mainDocumentURL();
  // requestSubmit() fires the form's submit event and its validation as a click on a button would,
  // whereas submit() would skip both.
  loginWeb->stringByEvaluatingJavaScriptFromString(
      "document.querySelector('[name=userId]').value = 'weibo-reader';"
      "document.querySelector('[name=passwd]').value = 'share2026';"
      "document.getElementById('login').requestSubmit(); 'sent'");
  // Two things must both have happened: the account holds a valid authorization, and the login
  // page has gone, so that the host with its sheet is on top again. The check after this reads the
  // stored record, which is kept apart from the live object.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return sina->isAuthValid() && topScreen() == host; }, 30));
  EXPECT_EQ(weiboCommom::readAuthorizeData(weiboCommom::kSina).value_or(weiboCommom::Record{})["screenName"],
            "weibo-reader");

  // Bound: the editor, then the post.
  sinaItem()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return sheet->editor()->editorView()->isFirstResponder() && sheet->sinaEnabled; }, 30))
      << "the thumbnail settles and the editor opens";
  EXPECT_EQ(sheet->editor()->editorTitle()->text(), "新浪微博");
  screenshot(*host->view(), "webapp-commands2-share-editor.png");
  // The text and the thumbnail flag are copied before the post, because the sheet closes after
  // success and must not be touched from then on.
  const std::string text = sheet->editor()->editorView()->text();
  const bool thumbnail = !sheet->thumbImageData.empty();
  EXPECT_TRUE(Strings::contains(text, "读书客户端的网页应用样例")) << text;
  // The submit button is found by its title among the editor's direct subviews; one nested deeper
  // would be missed, and the wait for the closing sheet would then time out.
  for (const auto& view : sheet->editor()->subviews()) {
    auto* button = dynamic_cast<UIButton*>(view.get());
    if (button && button->titleLabel() && button->titleLabel()->text() == "提交")
      button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  }
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return host->parts().shareCommands().shareListController() == nullptr; }, 30))
      << "the sheet closes after its success";
  // The posted status is read back from the service with the account's own token, so the check
  // does not rest on what the client says about its success. A count of exactly one also catches a
  // text posted twice.
  const HttpResponse timeline = HttpClient::shared().send(
      HttpRequest("http://open.weibo.vendor.test/2/statuses/user_timeline.json?access_token=" + sina->accessToken));
  const Json statuses = Json::parse(timeline.bodyText(), nullptr, false).value("statuses", Json::array());
  ASSERT_EQ(statuses.size(), 1u) << timeline.bodyText();
  EXPECT_EQ(statuses[0]["text"], text);
  // The page's picture goes along as the thumbnail when it came, else by its address.
  EXPECT_EQ(statuses[0].contains("picture"), thumbnail) << timeline.bodyText();
  sina->removeAuthData();
  weiboCommom::deleteAuthorizeData(weiboCommom::kSina);
}

TEST_F(WebAppCommandsRoad, TheSampleAppAddsAFriendAndShowsTheReplyBar) {
  auto* home = startWithThePageEngine();
  ASSERT_NE(home, nullptr);
  WebAppViewController* host = openSampleApp(*home);
  ASSERT_NE(host, nullptr);

  press("add-friend");
  ASSERT_TRUE(awaitAnswer("CLIENT_OPERATE_FRIEND"));
  const Json added = Json::parse(answer("CLIENT_OPERATE_FRIEND"), nullptr, false);
  EXPECT_EQ(added.value("friendid", std::string()), "810005") << answer("CLIENT_OPERATE_FRIEND");
  // The default of -1 keeps a missing result from passing as an answer, since both 1 and 0 are
  // real results here.
  EXPECT_EQ(added.value("result", -1), 1);

  // Removing someone who is no friend: asked first, then refused by the service.
  js("bridgeAnswers = {}; 'ok'");
  // Adding and removing answer under the same name, so the answers were emptied just before;
  // otherwise the wait below would take the reply about 810005 for this one.
  press("remove-friend");
  ASSERT_TRUE(RunLoop::main().runUntil([] { return UIAlertView::visibleAlert() != nullptr; }, 10));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您确定要删除好友？");
  // Index 1 is the confirming button here, unlike the shelf alert, where index 0 leads on.
  ASSERT_TRUE(UIPanelDriver::answerPanel(1)) << "确定";
  ASSERT_TRUE(awaitAnswer("CLIENT_OPERATE_FRIEND"));
  EXPECT_EQ(parseJsonLenient(answer("CLIENT_OPERATE_FRIEND")).value_or(Json()),
            (Json{{"friendid", "810009"}, {"result", 0}}));

  press("reply-bar");
  // The bar may not exist yet or may exist hidden, so both are tested, the null check first.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    auto* bar = WebAppReplyBar::of(*host).bottomInputbar();
    return bar && !bar->isHidden();
  }, 30));
  EXPECT_EQ(WebAppReplyBar::of(*host).topicInfor()->ID, "2006");
  screenshot(*host->view(), "webapp-reply-bar-bar.png");

  // The inline panel with two photos of the library in its strip.
  WebAppReplyPanel* panel = WebAppReplyBar::of(*host).panel();
  ASSERT_NE(panel, nullptr);
  panel->setCurrentReplyAssertUrlArray({"assets-library://asset/asset.JPG?id=IMG_0001&ext=JPG",
                                        "assets-library://asset/asset.JPG?id=IMG_0002&ext=JPG"});
  // In UIKit, setting a text view's text from code does not tell its delegate, so
  // textViewDidChange is called by hand to let the panel react as it does to typing.
  panel->showReplyInputView();
  panel->replyInputTextView()->setText("@王五， 这本书的插图很好看");  // the mention in the link colour
  panel->textViewDidChange(*panel->replyInputTextView());
  panel->addImageButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The count of three is the two photos set above plus the tile for adding more.
  EXPECT_TRUE(awaitThenStill([&] { return panel->needImagePanel() && panel->tileCount() == 3u; }))
      << "the strip with two photos and the add tile";
  screenshot(*host->view(), "webapp-reply-bar-panel.png");
  panel->dismissReplyInputView();
}

// "从手机通讯录选人": the phone's book in the contacts screen's picking mode (only the
// entries with a mobile number or an e-mail address); two ticked and confirmed
// reach the page as "CLIENT_OPEN_CONTACTS".
TEST_F(WebAppCommandsRoad, TheSampleAppPicksTwoPeopleOfThePhoneBook) {
  auto* home = startWithThePageEngine();
  ASSERT_NE(home, nullptr);
  {
    // The stream lives in its own block, so it is flushed and closed at the closing brace, before
    // the app reads the file.
    std::ofstream book(ABAddressBook::defaultFilePath());
    // The four cards cover the cases of the filter: a mobile number, a landline only, a mobile
    // number with an e-mail address, and an e-mail address only. The first, third and fourth must
    // be listed. The numbers contain dashes and spaces, which the answer must not carry over.
    book << "BEGIN:VCARD\nVERSION:3.0\nFN:张三\nN:张;三;;;\nTEL;TYPE=CELL:138-0013-8000\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:李四\nTEL;TYPE=WORK:010-6275 1234\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:王五\nTEL;TYPE=CELL:139 0000 0005\nEMAIL:wangwu@mail.test\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:赵六\nEMAIL:zhaoliu@mail.test\nEND:VCARD\n";
  }
  // Granted before the sample app is opened, so the picker finds access already decided when it
  // reads the book.
  AddressBookAccess::setStatus(ABAuthorizationStatus::Authorized);
  // Puts the status back from a destructor because a failed ASSERT returns from the test early; a
  // plain call at the end would be skipped and the status would leak into later tests.
  struct BookBack {
    ~BookBack() { AddressBookAccess::setStatus(ABAuthorizationStatus::NotDetermined); }
  } bookBack;
  WebAppViewController* host = openSampleApp(*home);
  ASSERT_NE(host, nullptr);
  js("document.getElementById('phone-book').scrollIntoView(); 'ok'");
  screenshot(*host->view(), "webapp-commands2-page.png");

  press("phone-book");
  auto* picker = awaitScreen<MyContactsViewController>();
  ASSERT_NE(picker, nullptr) << "the phone book's picker";
  UITableView& table = picker->myTableView()->tableView();
  std::vector<NSIndexPath> rows;
  std::vector<std::string> names;
  // Collects the people in table order across the sections; rows for which personAt gives nothing
  // are passed over. After this loop rows[i] and names[i] belong together, but only until names is
  // sorted below.
  for (int64_t section = 0; section < table.numberOfSections(); ++section)
    for (int64_t row = 0; row < table.numberOfRowsInSection(section); ++row) {
      const NSIndexPath at = NSIndexPath::indexPathForRow(row, section);
      if (auto person = picker->personAt(at)) {
        rows.push_back(at);
        names.push_back(person->name);
      }
    }
  // Sorted by bytes, which for UTF-8 is code point order: 张 (U+5F20), 王 (U+738B), 赵 (U+8D75). The
  // expected list must be written in that order, not by pronunciation.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"张三", "王五", "赵六"})) << "李四 has only a landline";
  ASSERT_GE(rows.size(), 2u);
  std::vector<std::string> picked;
  for (size_t i = 0; i < 2; ++i) {
    // Asked from the picker again, because names has been sorted and its index no longer matches
    // rows.
    picked.push_back(picker->personAt(rows[i])->name);
    picker->didSelectRowAtIndexPath(table, rows[i]);
  }
  ASSERT_EQ(picker->picking().tempSelPersonArray().size(), 2u);
  ASSERT_NE(picker->confirmButton(), nullptr);
  // The button can stay hidden until people are ticked, so its appearing is awaited before it is
  // pressed.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !picker->confirmButton()->isHidden(); }, 10));
  // The ticked rows' highlight fades before the picture (the screens still).
  screenshot(*picker->view(), "webapp-commands2-phone-book.png");
  picker->confirmButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(awaitAnswer("CLIENT_OPEN_CONTACTS"));
  // An answer without the key gives a null Json whose size is 0, so the size check below fails
  // before an element is read.
  const Json contacts = parseJsonLenient(answer("CLIENT_OPEN_CONTACTS")).value_or(Json())["contacts"];
  ASSERT_EQ(contacts.size(), 2u) << answer("CLIENT_OPEN_CONTACTS");
  std::vector<std::string> answered{contacts[0].value("name", ""), contacts[1].value("name", "")};
  // Both lists are sorted, so the order in which the page receives the people does not matter.
  std::sort(answered.begin(), answered.end());
  std::sort(picked.begin(), picked.end());
  EXPECT_EQ(answered, picked);
  // Which two people were ticked depends on the table's order, so the number is compared only when
  // 张三 is among them: 138-0013-8000 must arrive as 13800138000.
  for (const Json& contact : contacts) {
    if (contact["name"] == "张三") {
      EXPECT_EQ(contact["phone"], "13800138000");
    }
  }
  // Returns to the host only when confirming has not already done so.
  if (topScreen() != host) stack()->popToViewController(host, false);
}

// The sample app's topic page: the reply bar under it; "回复主帖" opens the composer,
// a photo from the album and a line go to the group service, and the page lists the
// new floor with its picture. A topic of a group the user is not in is refused
// with the service's text.
TEST_F(WebAppCommandsRoad, TheTopicPageRepliesWithAPhotoThroughTheComposer) {
  auto* home = startWithThePageEngine();
  ASSERT_NE(home, nullptr);
  WebAppViewController* host = openSampleApp(*home);
  ASSERT_NE(host, nullptr);

  js("document.getElementById('topic-page').click(); 'ok'");
  // The page being left also has a working bridge, so that alone could be answered by the old
  // page. The new address and the finished load are therefore tested before the script is run.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    auto* engine = dynamic_cast<WebEnginePageHost*>(web_->pageHost().get());
    return Strings::contains(web_->mainDocumentURL(), "/apps/commands/topic") && engine && engine->pageFinished() &&
           js("jsBridge.device") == "ios";
  }, 30)) << web_->mainDocumentURL();
  press("show-bar");
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    auto* bar = WebAppReplyBar::of(*host).bottomInputbar();
    return bar && !bar->isHidden();
  }, 30));
  ASSERT_TRUE(WebAppReplyBar::of(*host).topicInfor());
  EXPECT_EQ(WebAppReplyBar::of(*host).topicInfor()->ID, "2006");
  EXPECT_EQ(host->groupID, "1006");
  screenshot(*host->view(), "webapp-reply-bar-topic.png");

  WebAppReplyBar::of(*host).topicReplyButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // A composer counts as open only while it has a superview; the same test the other way round
  // shows later that it has closed.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    auto composer = WebAppReplyBar::of(*host).composer();
    return composer && composer->superview() != nullptr;
  }, 10));
  // Kept until the end of the test, where the second composer must prove to be a different one.
  auto composer = WebAppReplyBar::of(*host).composer();
  EXPECT_EQ(composer->panel().replyPlaceholder().text(), "回复主帖");
  composer->panel().albumButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  AssetPickerController* picker = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    picker = dynamic_cast<AssetPickerController*>(host->presentedViewController());
    return picker != nullptr;
  }, 10)) << "the album over the host";
  auto photo = sampleAsset("IMG_0003");
  ASSERT_TRUE(photo);
  picker->delegate()->didFinishPickingAssets(*picker, {AssetPickerEntry::ofAsset(photo)});
  picker->dismissPicker();
  // The picker has to be gone before typing, so that the reply box can take the input on the
  // host's screen.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return host->presentedViewController() == nullptr; }, 10));
  // The typed text goes to whichever view is first responder, so the box must have the focus
  // before typeText is called.
  composer->panel().replyBox().becomeFirstResponder();
  UIKeyboard::shared().typeText("第三题的图解");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return composer->panel().publishButton().isEnabled(); }, 10));
  screenshot(*host->view(), "webapp-reply-bar-composer.png");
  composer->panel().publishButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(awaitAnswer("CLIENT_TRIGGER_REPLY_INPUT")) << composer->hintBox().message();
  const Json replied = parseJsonLenient(answer("CLIENT_TRIGGER_REPLY_INPUT")).value_or(Json());
  EXPECT_EQ(replied["topicId"], "2006");
  // The field jsonResult is itself JSON written as text, so it is parsed a second time. A missing
  // or unreadable one becomes a null Json, on which contains("data") is false, and the assert
  // prints the whole answer.
  const Json result = parseJsonLenient(replied.value("jsonResult", "")).value_or(Json());
  ASSERT_TRUE(result.contains("data")) << replied.dump();
  EXPECT_EQ(result["data"]["reply"]["content"], "第三题的图解");
  EXPECT_EQ(result["data"]["img_data"].size(), 1u) << "the photo went along";
  // The answer reaches the page before its list need be redrawn, so the new floor is awaited in
  // the page's text. The "[图片 1]" after the line shows that the floor counts one picture.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return Strings::contains(js("document.getElementById('floors').textContent"), "第三题的图解 [图片 1]");
  }, 10)) << js("document.getElementById('floors').textContent");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return composer->superview() == nullptr; }, 15)) << "the composer closes";
  screenshot(*host->view(), "webapp-reply-bar-replied.png");

  // A topic page of a group the demo user is not in: the service refuses, the composer says so.
  host->loadWebPageWithTitle("", "http://sample.client.test/apps/commands/topic?id=1003901");
  // Both topic pages share one path, so the wait looks for the new id in the address; the path
  // alone would already match the page being left.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    auto* engine = dynamic_cast<WebEnginePageHost*>(web_->pageHost().get());
    return Strings::contains(web_->mainDocumentURL(), "id=1003901") && engine && engine->pageFinished() &&
           js("jsBridge.device") == "ios";
  }, 30));
  press("show-bar");
  // The bar may still hold topic 2006 from the previous page, and a reply sent then would go to
  // the wrong topic, so the new id is awaited first.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return WebAppReplyBar::of(*host).topicInfor() && WebAppReplyBar::of(*host).topicInfor()->ID == "1003901" &&
           !WebAppReplyBar::of(*host).bottomInputbar()->isHidden();
  }, 30));
  WebAppReplyBar::of(*host).topicReplyButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Comparing with the first composer makes sure that the reply is typed into the one opened for
  // the new topic.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    return WebAppReplyBar::of(*host).composer() && WebAppReplyBar::of(*host).composer() != composer &&
           WebAppReplyBar::of(*host).composer()->superview() != nullptr;
  }, 10));
  auto refused = WebAppReplyBar::of(*host).composer();
  refused->panel().replyBox().becomeFirstResponder();
  UIKeyboard::shared().typeText("路过");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return refused->panel().publishButton().isEnabled(); }, 10));
  refused->panel().publishButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The refusal is recognised by its exact text in the composer's hint box; on a timeout the
  // message actually shown is printed instead.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return refused->hintBox().message() == "只有小组成员可以回复"; }, 20))
      << refused->hintBox().message();
}

}  // namespace

// "打开统计文档": the office document downloads and its preview is presented over the page.
TEST_F(WebAppCommandsRoad, TheSampleAppOpensAnOfficeDocumentInThePreview) {
  // This test stands outside the unnamed namespace, yet the fixture is visible to the end of the
  // file, and gtest counts the test in the same suite with the same setup and teardown.
  auto* home = startWithThePageEngine();
  ASSERT_NE(home, nullptr);
  auto* host = openSampleApp(*home);
  ASSERT_NE(host, nullptr);

  press("read-document");
  UIPreviewViewController* preview = nullptr;
  // The preview is presented only after the download, hence the longer limit. If it does not come,
  // the text of a visible alert is printed as the likely reason, with a fixed text when there is
  // none.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    preview = dynamic_cast<UIPreviewViewController*>(host->presentedViewController());
    return preview != nullptr;
  }, 30)) << (UIAlertView::visibleAlert() ? UIAlertView::visibleAlert()->message() : "no preview");
  EXPECT_TRUE(writeRoadPicture("webapp-office-preview.png"));
}
