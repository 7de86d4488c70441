/*
 * Drives the captcha page and the chapter work page through simulated taps and checks what the
 * user sees and what the opening screen is told. Most tests run against a local service the
 * fixture starts and logs in to, so picture fetches and code checks are real asynchronous
 * requests: a test acts, pumps the main run loop until an answer counter reaches the expected
 * number, then asserts. The work page tests that run scripts also need a web engine and are
 * skipped where it cannot start. The captcha flag, the system opener and the screen makers are
 * shared by the whole process, so whatever a test changes there has to be put back before the next
 * one.
 */
#include <gtest/gtest.h>

#include "app/course/screens/pages/ChapterWorkViewController.h"
#include "app/course/screens/pages/CoursePageScreens.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/verificationInfo.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/app/course/data/CourseTestHome.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Records the callbacks in order. Comparing the whole vector with a single entry proves the
// expected call came once and that the other one never did.
class CaptchaOpener : public VerificationCodeGoBackDelegate {
 public:
  std::vector<std::string> calls;
  void VerificationCodeGoBackBtnPressed() override { calls.push_back("back"); }
  void VerificationCodeSuccessGoBack() override { calls.push_back("success"); }
};

// Only the picture path varies, so a test can make the picture fail while the address that checks
// the code stays valid.
VerificationModel captchaDemand(const std::string& picturePath = "/verify/image") {
  VerificationModel model;
  model.verify_png_path = "http://mooc.client.test" + picturePath;
  model.unlock_form_path = "http://mooc.client.test/verify/unlock";
  model.unlock_form_ucodename = "ucode";
  return model;
}

// Has the same name as the screens class it tests; inside a test body the bare name means this
// fixture, and the class with install() must be written with a leading "::".
class CoursePageScreens : public ::testing::Test {
 protected:
  // A failed ASSERT here returns from SetUp and gtest then skips the test body, so bodies may use
  // the service without checking it again.
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    service.emplace("qm-course-pages");
    ASSERT_TRUE(service->ok()) << service->error();
    ASSERT_TRUE(service->logIn());
    root = std::make_shared<UIViewController>();
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(root, false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
    verificationInfo::sharedVerificationInfo().setHidden(false);
  }
  // Runs even when an ASSERT ended the body early, so a captcha page left open or an opener left
  // in record-only mode does not leak into the next test.
  void TearDown() override {
    verificationInfo::sharedVerificationInfo().setHidden(false);
    SystemOpener::shared().reset();
  }
  // Returns false when the limit of 30 runs out first. Callers wrap it in ASSERT_TRUE so that a
  // timeout ends the test instead of going on to read state that never arrived.
  bool waitFor(const std::function<bool()>& done) {
    return RunLoop::main().runUntil(done, 30);
  }

  CourseTestHome home;
  std::optional<LocalServiceFixture> service;
  UIDriver ui;
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<UINavigationController> nav;
};

// The picture loads; a wrong code is refused and the page stays; no second page
// opens while it is up; the right code with blanks around it is accepted, the
// opener told, and the flag cleared once the page is gone.
TEST_F(CoursePageScreens, CaptchaRefusesAWrongCodeAndClosesOnTheRightOne) {
  auto opener = std::make_shared<CaptchaOpener>();
  auto page = VerificationCodeViewController::presentFrom(*root, captchaDemand(), opener);
  ASSERT_NE(page, nullptr);
  ui.advance(0.5);
  EXPECT_TRUE(verificationInfo::sharedVerificationInfo().hidden());
  ASSERT_TRUE(waitFor([&] { return page->picturesAnswered() == 1; }));
  EXPECT_NE(page->pictureView().image(), nullptr);
  EXPECT_TRUE(page->failureLabel().isHidden());
  // Asked from the navigation controller rather than from root, so the refusal does not depend on
  // the same screen asking twice.
  EXPECT_EQ(VerificationCodeViewController::presentFrom(*nav, captchaDemand(), opener), nullptr)
      << "a second demand opens no second page";

  page->codeField().setText("k7p3");
  ui.tap(page->confirmButton());
  ASSERT_TRUE(waitFor([&] { return page->checksAnswered() == 1; }));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), VerificationCodeViewController::kRefusedMessage);
  ui.advance(0.3);
  ui.screenshot(screenshotPath("course-pages-captcha.png"));
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  EXPECT_EQ(root->presentedViewController(), page.get());
  // The refused text stays in the field for the user to correct.
  EXPECT_EQ(page->codeField().text(), "k7p3");

  // Differs from the refused code only in its last character, apart from the blanks. The counter
  // goes to 2 because refused checks count as answers too.
  page->codeField().setText("  k7p2 ");
  ui.tap(page->confirmButton());
  ASSERT_TRUE(waitFor([&] { return page->checksAnswered() == 2; }));
  EXPECT_TRUE(page->success());
  EXPECT_EQ(opener->calls, std::vector<std::string>{"success"});
  // Lets the closing finish; the delegate has already been told by now, while the presented page
  // and the flag are checked only afterwards.
  ui.advance(1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_FALSE(verificationInfo::sharedVerificationInfo().hidden());
  EXPECT_NE(VerificationCodeViewController::presentFrom(*root, captchaDemand(), opener), nullptr)
      << "after the page closed the next demand opens one";
}

TEST_F(CoursePageScreens, CaptchaBackTellsOnlyGoBackAndClearsTheFlag) {
  auto opener = std::make_shared<CaptchaOpener>();
  auto page = VerificationCodeViewController::presentFrom(*root, captchaDemand(), opener);
  ASSERT_NE(page, nullptr);
  ui.advance(0.5);
  ui.tap(page->backButton());
  ui.advance(1);
  EXPECT_EQ(opener->calls, std::vector<std::string>{"back"});
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_FALSE(verificationInfo::sharedVerificationInfo().hidden());
  // Without a delegate the page still closes.
  page = VerificationCodeViewController::presentFrom(*root, captchaDemand());
  ui.advance(0.5);
  ui.tap(page->backButton());
  ui.advance(1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

// A missing picture and a body that is no picture show the failure text;
// "换一个" tries again.
TEST_F(CoursePageScreens, CaptchaPictureFailures) {
  auto page = VerificationCodeViewController::presentFrom(*root, captchaDemand("/verify/no-such-picture"));
  ASSERT_NE(page, nullptr);
  ui.advance(0.5);
  ASSERT_TRUE(waitFor([&] { return page->picturesAnswered() == 1; }));
  EXPECT_FALSE(page->failureLabel().isHidden());
  EXPECT_EQ(page->failureLabel().text(), "图片加载失败");
  EXPECT_FALSE(page->pictureSpinner().isAnimating());
  ui.screenshot(screenshotPath("course-pages-captcha-failed.png"));

  // The new model is set before the tap, so the retry fetches from the new address. This one
  // answers, but its body is no picture.
  page->setDataModel(captchaDemand("/work/phone/submit"));
  ui.tap(page->changeButton());
  EXPECT_TRUE(page->failureLabel().isHidden());
  // The counter runs on over the page's life and includes failures: 1 for the missing picture, 2
  // for this body, 3 for the good picture below.
  ASSERT_TRUE(waitFor([&] { return page->picturesAnswered() == 2; }));
  EXPECT_FALSE(page->pictureSpinner().isAnimating()) << "a body that is no picture does not spin for ever";
  EXPECT_FALSE(page->failureLabel().isHidden());
  EXPECT_EQ(page->pictureView().image(), nullptr);

  page->setDataModel(captchaDemand());
  ui.tap(page->changeButton());
  ASSERT_TRUE(waitFor([&] { return page->picturesAnswered() == 3; }));
  EXPECT_NE(page->pictureView().image(), nullptr);
  EXPECT_TRUE(page->failureLabel().isHidden());
}

// Makes both screens from a name and arguments, as other screens would. The makers are removed at
// the end because the registry outlives the test.
TEST_F(CoursePageScreens, TheCaptchaAndWorkPagesOpenByName) {
  ::CoursePageScreens::install();
  auto captcha = ScreenMakers::make(VerificationCodeViewController::kScreenName,
                                    {{"verify_png_path", "http://mooc.client.test/verify/image"}});
  ASSERT_NE(dynamic_cast<VerificationCodeViewController*>(captcha.get()), nullptr);
  EXPECT_EQ(static_cast<VerificationCodeViewController&>(*captcha).dataModel().verify_png_path,
            "http://mooc.client.test/verify/image");
  // The observer has to be in place before the work screen is made: the refresh is posted while
  // make() runs, and a later observer would count 0.
  int refreshes = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      ChapterWorkViewController::kRefreshNotification, nullptr, [&](const NSNotification&) { ++refreshes; });
  auto work = ScreenMakers::make(ChapterWorkViewController::kScreenName,
                                 {{"workUrl", "http://mooc.client.test/work/phone/doHomeWork"},
                                  {"worktitle", "作业"},
                                  {"refreshHomeWork", true}});
  // The block holds a reference to the local counter, so it must not stay registered after the
  // test returns.
  NSNotificationCenter::defaultCenter().removeObserver(token);
  auto* page = dynamic_cast<ChapterWorkViewController*>(work.get());
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isGoBackController());
  EXPECT_EQ(refreshes, 1);
  ScreenMakers::removeMaker(VerificationCodeViewController::kScreenName);
  ScreenMakers::removeMaker(ChapterWorkViewController::kScreenName);
}

// Only 0 and 1 pass through, and the text "1" counts as 1. A missing value and other numbers such
// as 7 become 2.
TEST(ChapterWorkToolbar, TheWebAppScreensToolbarType) {
  struct Case {
    Json given;
    int64_t type;
  } cases[] = {{Json(), 2}, {0, 0}, {1, 1}, {7, 2}, {"1", 1}, {2, 2}};
  for (const auto& c : cases) EXPECT_EQ(ChapterWorkViewController::webAppToolbarType(c.given), c.type) << c.given;
}

class ChapterWorkOnEngine : public CoursePageScreens {
 protected:
  // The engine is tried first, so a skipped test starts no service. TearDown still runs after a
  // skip, which works because it touches only shared objects.
  void SetUp() override {
    if (!WebEnginePageHost::startEngine()) GTEST_SKIP() << "no display for the web engine (scripts/test starts Xvfb)";
    CoursePageScreens::SetUp();
    ASSERT_TRUE(WebEnginePageHost::installForEveryWebView());
  }
  // The refresh mark is set before the push, so the page already knows how its back button should
  // act when it appears.
  std::shared_ptr<ChapterWorkViewController> open(bool refresh) {
    auto page = std::make_shared<ChapterWorkViewController>();
    page->setWorkUrl("http://mooc.client.test/work/phone/doHomeWork");
    page->setWorktitle(ChapterWorkViewController::kHomeworkTitle);
    if (refresh) page->refreshHomeWork();
    nav->pushViewController(page, false);
    ui.advance(0.1);
    return page;
  }
  std::string eval(ChapterWorkViewController& page, const std::string& script) {
    return page.webView().stringByEvaluatingJavaScriptFromString(script);
  }
};

// The page's buttons call addresses in the background: a 404 answers "result" "0"
// with "未知网络错误!", a post "result" "1"; the page shows the answers.
TEST_F(ChapterWorkOnEngine, BackgroundCallsAnswerThePage) {
  auto page = open(false);
  ASSERT_TRUE(waitFor([&] { return page->jsBridgeIsReady() && !page->spinner().isAnimating(); }));
  eval(*page, "document.querySelectorAll('.btn')[1].click()");
  ASSERT_TRUE(waitFor([&] { return page->callsAnswered() == 1; }));
  // The native counter can rise before the page's script has written the text, hence a second
  // wait. Any text ends it, so a wrong message shows up in the comparison below.
  ASSERT_TRUE(waitFor([&] { return eval(*page, "document.getElementById('answer').textContent") != ""; }));
  EXPECT_EQ(eval(*page, "document.getElementById('answer').textContent"), "提交失败：未知网络错误!");
  eval(*page, "document.querySelectorAll('.btn')[0].click()");
  ASSERT_TRUE(waitFor([&] { return page->callsAnswered() == 2; }));
  // Waits for the exact text this time: the earlier failure message is still there, and a wait for
  // any text would end at once on it.
  ASSERT_TRUE(waitFor([&] { return eval(*page, "document.getElementById('answer').textContent") == "提交成功"; }));
  ui.advance(0.5);
  ui.screenshot(screenshotPath("course-pages-homework.png"));
}

// Type 1 pushes the web-app screen (toolbar 7 → 2); type 2 hands the address to
// the system opener as one argument; back walks the history unless the page was
// opened to refresh a work list.
TEST_F(ChapterWorkOnEngine, OpeningOtherAddressesAndGoingBack) {
  auto page = open(false);
  ASSERT_TRUE(waitFor([&] { return page->jsBridgeIsReady(); }));
  page->openNewWebpageWithUserInfor({{"loadType", 1}, {"webUrl", " http://mooc.client.test/knowledge/cards \n"},
                                     {"title", "卡片"}, {"toolbarType", 7}});
  ui.advance(0.5);
  ASSERT_NE(nav->topViewController(), page.get());
  EXPECT_EQ(ScreenMakers::nameOf(*nav->topViewController()), WebAppPageRequest::kScreen);
  const Json arguments = ScreenMakers::argumentsOf(*nav->topViewController());
  // The fallback of -1 makes a missing argument fail instead of passing as the default type.
  EXPECT_EQ(arguments.value("toolbarType", -1), 2);
  EXPECT_EQ(arguments.value("link", ""), "http://mooc.client.test/knowledge/cards");
  EXPECT_EQ(arguments.value("title", ""), "卡片");
  nav->popViewControllerAnimated(false);
  ui.advance(0.1);

  // Set before the call so that nothing is really launched. The address contains a semicolon and a
  // blank and must come back whole, as one entry.
  SystemOpener::shared().setRecordOnly(true);
  page->openNewWebpageWithUserInfor({{"loadType", 2}, {"webUrl", "http://h.test/;touch /tmp/p"}});
  EXPECT_EQ(SystemOpener::shared().recordedAddresses(), std::vector<std::string>{"http://h.test/;touch /tmp/p"});

  ASSERT_TRUE(waitFor([&] { return !page->webView().isLoading(); }));
  // Without a loadType the address opens in the page's own web view, which gives it a history to
  // walk back.
  page->openNewWebpageWithUserInfor({{"webUrl", "http://mooc.client.test/knowledge/cards"}});
  ASSERT_TRUE(waitFor([&] { return page->webView().canGoBack() && !page->webView().isLoading(); }));
  ui.tap(page->backButton());
  ui.advance(0.5);
  EXPECT_EQ(nav->topViewController(), page.get()) << "back walks the page history first";
  // Each showing loaded the start page once more; the screen is left at the history's start.
  for (int i = 0; i < 5 && nav->topViewController() != root.get(); ++i) {
    ASSERT_TRUE(waitFor([&] { return !page->webView().isLoading(); }));
    ui.tap(page->backButton());
    ui.advance(0.5);
  }
  // The loop stops after five taps, so a page that never leaves fails here instead of hanging the
  // run.
  EXPECT_EQ(nav->topViewController(), root.get());

  auto refreshing = open(true);
  ASSERT_TRUE(waitFor([&] { return !refreshing->webView().isLoading(); }));
  refreshing->openNewWebpageWithUserInfor({{"webUrl", "http://mooc.client.test/knowledge/cards"}});
  // A history must exist before the tap; otherwise leaving at once would look the same as an
  // ordinary back from the first page.
  ASSERT_TRUE(waitFor([&] { return refreshing->webView().canGoBack(); }));
  ui.tap(refreshing->backButton());
  ui.advance(0.5);
  EXPECT_EQ(nav->topViewController(), root.get()) << "opened to refresh, back leaves at once";
}

}  // namespace

namespace {

// On the small phone the keyboard would cover "确定": while it is up the captcha area
// ends at its top with the field and the button in sight; a tap beside the field
// puts it away and the area is whole again.
TEST(CaptchaKeyboard, TheFieldAndConfirmStayAboveTheKeyboardAndATapBesidePutsItAway) {
  // Uses its own small-screen driver and no service: the checks read only frames, focus and scroll
  // offset, so the picture need not load.
  UIDriver ui{DeviceProfile::iPhone4S()};
  auto root = std::make_shared<UIViewController>();
  ui.window().setRootViewController(root);
  ui.advance(0.1);
  verificationInfo::sharedVerificationInfo().setHidden(false);
  VerificationModel demand;
  demand.verify_png_path = "http://127.0.0.1:9/verify/image";
  demand.unlock_form_path = "http://127.0.0.1:9/verify/unlock";
  demand.unlock_form_ucodename = "ucode";
  auto page = VerificationCodeViewController::presentFrom(*root, demand);
  ASSERT_NE(page, nullptr);
  ui.advance(0.5);
  // Taken before the keyboard shows, as the measure for both the raised and the restored layout.
  const CGRect whole = page->captchaArea().frame();

  ui.tap(page->codeField());
  ui.advance(0.5);
  ASSERT_TRUE(page->codeField().isFirstResponder());
  ASSERT_TRUE(UIKeyboard::shared().isVisible());
  const CGFloat keyboardTop = UIKeyboard::shared().frame().origin.y;
  // A null view converts to window coordinates, which makes the field and button comparable with
  // the keyboard's top. With a top of 264, for example, a button from 220 to 260 passes and one
  // ending at 270 fails.
  const CGRect field = page->codeField().convertRectToView(page->codeField().bounds(), nullptr);
  const CGRect confirm = page->confirmButton().convertRectToView(page->confirmButton().bounds(), nullptr);
  EXPECT_LE(CGRectGetMaxY(confirm), keyboardTop) << "确定 above the keyboard";
  EXPECT_LE(CGRectGetMaxY(field), keyboardTop);
  // Guards the other direction: moving the content up far enough for the button must not push the
  // field out at the top.
  EXPECT_GE(field.origin.y, whole.origin.y) << "the field below the title bar";
  EXPECT_LE(CGRectGetMaxY(page->captchaArea().frame()), keyboardTop);

  ui.tap(page->pictureView());
  ui.advance(0.5);
  EXPECT_FALSE(page->codeField().isFirstResponder());
  EXPECT_FALSE(UIKeyboard::shared().isVisible());
  // Height and offset are both checked, since an area back at full size could still be left
  // scrolled.
  EXPECT_EQ(page->captchaArea().frame().size.height, whole.size.height);
  EXPECT_EQ(page->captchaArea().contentOffset().y, 0);

  ui.tap(page->backButton());
  ui.advance(1);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  // There is no fixture TearDown here, so the shared flag is cleared by hand.
  verificationInfo::sharedVerificationInfo().setHidden(false);
}

}  // namespace
