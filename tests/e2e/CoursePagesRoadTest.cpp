/*
 * Drives two course screens end to end in the test process, against a service session started for
 * each test. A test first calls start(), which creates the UI driver, sets the virtual clock,
 * launches the client and logs in. It then opens its screen by name with JSON arguments through
 * StartScreen::open and polls that screen's own state before acting on it. Screen makers,
 * application state and the clock are shared by the whole process, so SetUp resets or registers
 * them and TearDown undoes what would leak into the next test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/account/AccountScreens.h"
#include "app/course/screens/pages/ChapterWorkViewController.h"
#include "app/course/screens/pages/CoursePageScreens.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/verificationInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/StartScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Clock.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The course pages as `--open-screen` opens them by name after the demo login:
// the homework page on the web engine, whose buttons call the course service in
// the background, and the captcha page with the service's picture.
class CoursePagesRoad : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body, but GoogleTest still runs TearDown, so the driver is
  // an optional that may be empty by then.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-course-pages");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    CoursePageScreens::install();
    verificationInfo::sharedVerificationInfo().setHidden(false);
  }
  void TearDown() override {
    while (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // The client quits while the driver and the service session still exist; the session goes
    // last.
    client_.quit();
    ui_.reset();
    // start() made the clock virtual through a static call, so it would stay virtual for later
    // tests without this.
    Clock::useReal();
    for (const char* name : {VerificationCodeViewController::kScreenName, ChapterWorkViewController::kScreenName,
                             ScreenMakers::kHomepage})
      ScreenMakers::removeMaker(name);
    verificationInfo::sharedVerificationInfo().setHidden(false);
    session_.reset();
  }
  // Dereferences ui_, so it may be called only after start(). It returns false when the condition
  // never held, and callers must assert it.
  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  void shot(const std::string& name) {
    ui_->advance(0.6);
    awaitRoadPictureContent();
    const std::string path = screenshotPath(name, "course-pages");
    // The picture is checked only if it could be written, since && stops at the first failure.
    // EXPECT lets the road go on after a bad picture.
    EXPECT_TRUE(ui_->screenshot(path) && checkRoadPicture(path, path)) << name;
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Null while no stack is selected, so polled conditions can call it early.
  UIViewController* top() { return stack() ? stack()->topViewController() : nullptr; }
  // The ASSERTs here leave only this method, which is why the tests wrap the call in
  // ASSERT_NO_FATAL_FAILURE. The clock is set before the launch, so launch and login already run
  // from the fixed start time, and the window is handed to the driver once the launch has
  // succeeded.
  void start() {
    ui_.emplace();
    Clock::setVirtual(kRoadClockStart);
    ASSERT_TRUE(client_.launch());
    ui_->driveWindow(client_.delegate()->mainWindow());
    ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
    client_.root().dismissUserStartView();
    client_.root().setSelectedIndex(0);
    ui_->advance(0.6);
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  std::optional<UIDriver> ui_;
};

}  // namespace

TEST_F(CoursePagesRoad, TheHomeworkPageCallsTheServiceFromItsButtons) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), ChapterWorkViewController::kScreenName,
                                Json{{"workUrl", "http://mooc.client.test/work/phone/doHomeWork"}, {"worktitle", "作业"}}));
  ChapterWorkViewController* page = nullptr;
  // Captures page by reference, and page is null until the wait below has found the screen, so no
  // script may run before that.
  const auto js = [&](const std::string& script) { return page->webView().stringByEvaluatingJavaScriptFromString(script); };
  // Each poll casts the top screen again, which gives null while another class is on top. The
  // click needs a loaded page and a ready bridge, so both are part of the condition.
  ASSERT_TRUE(await([&] {
    page = dynamic_cast<ChapterWorkViewController*>(top());
    return page && !page->spinner().isAnimating() && page->jsBridgeIsReady();
  }));
  js("document.querySelectorAll('.btn')[0].click()");
  ASSERT_TRUE(await([&] { return js("document.getElementById('answer').textContent") == "提交成功"; }))
      << "the page is heard and answered";
  // The answer's text can stand in the document before it is drawn, so the picture waits for a
  // frame.
  ASSERT_TRUE(awaitPageStanding(page->webView(), &*ui_)) << "a frame of the answered page";
  shot("course-pages-road-homework.png");
  ui_->tap(page->backButton());
  // Only the address is compared here; the popped screen may already be destroyed, so page must
  // not be dereferenced any more.
  ASSERT_TRUE(await([&] { return top() != page; }));
}

TEST_F(CoursePagesRoad, TheCaptchaPageUnlocksTheService) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), VerificationCodeViewController::kScreenName,
                                Json{{"verify_png_path", "http://mooc.client.test/verify/image"},
                                     {"unlock_form_path", "http://mooc.client.test/verify/unlock"},
                                     {"unlock_form_ucodename", "ucode"}}));
  VerificationCodeViewController* page = nullptr;
  ASSERT_TRUE(await([&] {
    page = dynamic_cast<VerificationCodeViewController*>(top());
    return page && page->picturesAnswered() == 1;
  }));
  // The count above tells that the request was answered, not that it brought a picture, so the
  // image is checked on its own.
  ASSERT_NE(page->pictureView().image(), nullptr);
  ui_->tap(page->codeField());
  page->codeField().setText("k7p2");
  shot("course-pages-road-captcha.png");
  ui_->tap(page->confirmButton());
  // Waits for the answer and not for success: a refused code ends the wait too, and the next check
  // then fails at once.
  ASSERT_TRUE(await([&] { return page->checksAnswered() == 1; }));
  EXPECT_TRUE(page->success());
}
