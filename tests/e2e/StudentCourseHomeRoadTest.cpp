/*
 * Takes the demo user from the home page through the home of a studied class: a captcha, two
 * points opened in the pager, one unlock by hand, then the class notices and a sign-in page. The
 * fixture starts a local service and installs the screens, and the test calls their handlers or
 * sends their buttons' events. Steps are timed by counters of answered requests. The progress
 * counter climbs from 1 to 4 over the test, so adding, dropping or moving a step that reloads the
 * home shifts the numbers expected after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <memory>
#include <string>

#include "app/account/data/AccountNotifications.h"
#include "app/account/screens/AccountScreens.h"
#include "app/course/screens/homes/CheckResultViewController.h"
#include "app/course/screens/homes/CourseChapterCell.h"
#include "app/course/screens/homes/NoticeListViewController.h"
#include "app/course/screens/homes/StudentCourseDetailViewController.h"
#include "app/course/screens/homes/StudentHomeScreens.h"
#include "app/course/screens/homes/StudentOpenLuckView.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/verificationInfo.h"
#include "app/course/data/records/ChapterStudyRequest.h"
#include "app/course/data/records/CourseScreenRequests.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/StartScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The student course home from start-up: the demo user's home page item of the
// studied class opens the home, whose first member check meets the service's
// captcha; solved, the learn list; 2.1 studied in the pager and unlocked by hand
// through the panel, 2.2 studied and back on its row; then the class notices by
// name and the sign-in page of a scanned code.
class StudentCourseHomeRoad : public ::testing::Test {
 protected:
  // A service that fails to start ends SetUp at the first assertion, before the shared state is
  // reset and the screens installed.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-student-home");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    StudentHomeScreens::install();
    // This object is shared by the whole process, so its flag is set here and again in TearDown;
    // neither this test nor a later one inherits a changed value.
    verificationInfo::sharedVerificationInfo().setHidden(false);
  }
  // Alerts are closed in a loop, because another may be visible once the first is gone. The client
  // quits before the service it talks to is released.
  void TearDown() override {
    while (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    client_.quit();
    for (const char* name : {StudentCourseDetailRequest::kScreen, NoticeListRequest::kScreen, CheckResultRequest::kScreen})
      ScreenMakers::removeMaker(name);
    verificationInfo::sharedVerificationInfo().setHidden(false);
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Gives false after 60 seconds without success. Conditions may return a pointer, as several
  // below do: it converts to bool, null meaning not yet.
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // Scrolls the row to the middle and lays the table out before asking for its cell, since a UIKit
  // table gives none for a row off screen. The result is null for another cell type. The test
  // fetches the cell again after a reload instead of keeping an old pointer.
  static CourseChapterCell* row(StudentCourseDetailViewController& home, int64_t at) {
    home.chapterListTable().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(at, 0), UITableViewScrollPositionMiddle,
                                                   false);
    home.chapterListTable().layoutIfNeeded();
    return dynamic_cast<CourseChapterCell*>(home.chapterListTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(at, 0)));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(StudentCourseHomeRoad, TheStudiedClassFromTheHomeTabAPointUnlockedAndStudiedNoticesAndSignIn) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  auto* homeTab = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(homeTab, nullptr);
  const auto item = homePageItemInfo(*homeTab, "stu-k101");
  ASSERT_TRUE(item) << "the home page lists the studied class";
  // The fallback differs from the expected value, so an item without the chatid key fails here
  // too.
  EXPECT_EQ((*item)["content"].value("chatid", "x"), "") << "a class without a chat opens its home";
  homeTab->dispatchPageCommand("CLIENT_OPEN_RES", *item);
  ASSERT_TRUE(await([&] { return dynamic_cast<StudentCourseDetailViewController*>(stack()->topViewController()); }));
  auto* home = dynamic_cast<StudentCourseDetailViewController*>(stack()->topViewController());

  // The service locks its member check behind a captcha at first.
  ASSERT_TRUE(await([&] { return dynamic_cast<VerificationCodeViewController*>(home->presentedViewController()); }))
      << (UIAlertView::visibleAlert() ? UIAlertView::visibleAlert()->message() : home->lastMessage());
  // The wait reports only success or failure, so the screen is fetched once more for its pointer.
  auto* captcha = dynamic_cast<VerificationCodeViewController*>(home->presentedViewController());
  // The code is entered after the service has answered with the picture it belongs to.
  ASSERT_TRUE(await([&] { return captcha->picturesAnswered() == 1; }));
  captcha->codeField().setText("k7p2");
  shot("course-home-captcha.png");
  captcha->confirm();
  ASSERT_TRUE(await([&] { return home->presentedViewController() == nullptr; }));
  // The first progress load is counted after the captcha has closed, which shows that the home
  // went on by itself.
  ASSERT_TRUE(await([&] { return home->progressLoadsAnswered() == 1; })) << "the member check again, then the loads";
  ASSERT_TRUE(home->learnMode());
  EXPECT_EQ(home->chapters().currentChapterIndex(), 1);
  // Rows count from 0 and the chapter ids used here from 1: row 4 is 2.1 with id n-5, row 5 is 2.2
  // with id n-6. This lock is the state that the unlock below has to change.
  EXPECT_EQ(row(*home, 5)->lockImageName(), CourseChapterCell::kLockImage);
  // row() has scrolled the table, so it is put back to the top for the picture.
  home->chapterListTable().setContentOffset(CGPointMake(0, 0));
  shot("course-home-list.png");

  // 2.1 in the pager, and back: it is current and offers the refresh.
  home->chapters().didSelectRowAtIndexPath(home->chapterListTable(), NSIndexPath::indexPathForRow(4, 0));
  // The pager is recognised by its registered name and arguments, without a cast to its class. The
  // check follows at once, so the push has to happen within the selection call.
  ASSERT_EQ(ScreenMakers::nameOf(*stack()->topViewController()), ChapterStudyRequest::kScreen);
  EXPECT_EQ(ScreenMakers::argumentsOf(*stack()->topViewController())["chapterId"], "n-5");
  stack()->popViewControllerAnimated(true);
  // Coming back from the pager loads the progress again, hence 2. The studied row is read after
  // that load.
  ASSERT_TRUE(await([&] { return stack()->topViewController() == home && home->progressLoadsAnswered() == 2; }));
  CourseChapterCell* studied = row(*home, 4);
  // An assertion that stops the test, because the next line presses this button.
  ASSERT_FALSE(studied->refreshStateBtn().isHidden());
  studied->refreshStateBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  StudentOpenLuckView& panel = home->openLuckView();
  // Waits for the captcha picture and for the panel to be fully opaque, so that the picture taken
  // below doesn't catch it half faded in.
  ASSERT_TRUE(await([&] { return panel.picturesAnswered() == 1 && panel.alpha() == 1; }));
  panel.textField().setText("k7p2");
  shot("course-home-panel.png");
  panel.OkBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return panel.unlocksAnswered() == 1; }));
  // The unlock's answer comes first and the reload follows after a delay, so the two are awaited
  // separately. The lock image is checked only after the reload.
  ASSERT_TRUE(await([&] { return home->progressLoadsAnswered() == 3; })) << "course and progress again, 3 s later";
  EXPECT_EQ(row(*home, 5)->lockImageName(), CourseChapterCell::kUnlockedImage);
  shot("course-home-unlocked.png");

  // 2.2, now open, in the pager; back on the home it is the current row.
  home->chapters().didSelectRowAtIndexPath(home->chapterListTable(), NSIndexPath::indexPathForRow(5, 0));
  ASSERT_EQ(ScreenMakers::nameOf(*stack()->topViewController()), ChapterStudyRequest::kScreen);
  EXPECT_EQ(ScreenMakers::argumentsOf(*stack()->topViewController())["chapterId"], "n-6");
  stack()->popViewControllerAnimated(true);
  ASSERT_TRUE(await([&] { return stack()->topViewController() == home && home->progressLoadsAnswered() == 4; }));
  // The current index was 1 when the home opened; studying 2.2 has moved it to row 5.
  EXPECT_EQ(home->chapters().currentChapterIndex(), 5);
  CourseChapterCell* back = row(*home, 5);
  EXPECT_FALSE(back->refreshStateBtn().isHidden()) << "the current point with an open task point";
  shot("course-home-back.png");
  home->backAction();
  ASSERT_TRUE(await([&] { return stack()->topViewController() == homeTab; }));

  // The class notices by name (the user's first studied class), one opened.
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), NoticeListRequest::kScreen));
  auto* notices = dynamic_cast<NoticeListViewController*>(stack()->topViewController());
  ASSERT_NE(notices, nullptr);
  ASSERT_TRUE(await([&] { return notices->loadsAnswered() == 1; }));
  // Must hold before row 1 is selected below.
  ASSERT_EQ(notices->noticeListTable().numberOfRowsInSection(0), 3);
  shot("course-home-notices.png");
  notices->didSelectRowAtIndexPath(notices->noticeListTable(), NSIndexPath::indexPathForRow(1, 0));
  // Accepts whatever screen replaces the list, then waits until it stands still for the picture.
  ASSERT_TRUE(awaitThenStill([&] { return stack()->topViewController() != notices; })) << "the notice opens";
  shot("course-home-notice.png");
  // Clears the notice and its list without animation, so the sign-in page is presented over the
  // home tab.
  stack()->popToRootViewControllerAnimated(false);

  // The sign-in page of a scanned class code, as the scanners present it.
  auto page = ScreenMakers::make(CheckResultRequest::kScreen, Json{{"signID", "s-12"}, {"signTime", "1767398400000"}});
  // A cast to a reference throws std::bad_cast on a wrong type, so no null check follows. The
  // object belongs to page, which lives until the end of the test and keeps the reference valid.
  auto& result = dynamic_cast<CheckResultViewController&>(*page);
  stack()->presentViewController(page, true);
  ASSERT_TRUE(await([&] { return result.signsAnswered() == 1; }));
  EXPECT_EQ(result.resultText(), CheckResultViewController::kSuccessText);
  shot("course-home-sign-in.png");
  result.GoBackController();
  // The page was presented and not pushed, so its end shows in presentedViewController and not in
  // the top of the stack.
  ASSERT_TRUE(await([&] { return stack()->presentedViewController() == nullptr; }));
}
