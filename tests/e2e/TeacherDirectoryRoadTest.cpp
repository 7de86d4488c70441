/*
 * Follows a teacher from the home page into a course, its chapter directory and a publishing page,
 * and back, with a real web engine behind the web views. The single test keeps to one path: each
 * step taps a control, then polls until the expected screen is on top and its data has come. The
 * directory's count of profile answers orders the steps: 1 after opening, 2 after the class
 * switch, 3 after coming back. A step put in between that loads the directory again would shift
 * these numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "app/account/screens/AccountScreens.h"
#include "app/course/screens/homes/DirForTeaViewController.h"
#include "app/course/screens/homes/DirTeaTableViewCell.h"
#include "app/course/screens/homes/NewTeacherCourseDetailViewController.h"
#include "app/course/screens/homes/TeacherHomeScreens.h"
#include "app/course/screens/homes/teacherFuncBtnView.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/foundation/state/AppState.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/webapp/screens/WebAppScreens.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The teacher's chapter directory from the real start-up: the demo account logs in,
// the home page's taught course opens the course home, "课程\n目录" the directory of
// its first class; the class drop-down switches to another class, a section's
// status button opens its publishing page from the service, and back leads to the
// course home.
class TeacherDirectoryRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-teacher-directory");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    TeacherHomeScreens::install();
    WebAppScreens::install();
  }
  void TearDown() override {
    // An alert left open by a failed step is closed first, without animation, so that it does not
    // stay up into the next test.
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    client_.quit();
    ScreenMakers::removeMaker(NewTeacherCourseDetailViewController::kScreen);
    ScreenMakers::removeMaker(DirForTeaViewController::kScreen);
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Answers the top screen if it is a `Screen`, or null if it is something else. The waits call it
  // on each round, so they can poll while the stack is still changing.
  template <typename Screen>
  Screen* top() {
    return dynamic_cast<Screen*>(stack()->topViewController());
  }
  // The result has to be checked by the caller: false means that the time ran out, and the
  // pointers fetched next may then be null.
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  void shot(const std::string& name) {
    awaitPagesOnScreenStanding();  // a class's page drawn as it stands
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(TeacherDirectoryRoad, TheHomesDirectoryButtonAClassSwitchAPublishingPageAndBack) {
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  // A destructor also runs when an ASSERT leaves the test early, so the page host factory is
  // emptied either way and the engine does not carry over into other tests.
  struct TeacherDirectoryEngineBack {
    ~TeacherDirectoryEngineBack() { UIWebView::setPageHostFactory({}); }
  } engineBack;
  ASSERT_TRUE(client_.launchLoggedIn());
  auto* homeTab = top<MyHomepageViewController>();
  ASSERT_NE(homeTab, nullptr);

  // The home page's taught course, as its item posts it.
  ASSERT_TRUE(openHomePageItem(*homeTab, "tea-c903"));
  // The type is tested first, as another screen is on top at the beginning. The lesson plans must
  // have been answered and the classes be there before the directory button is of use.
  ASSERT_TRUE(await([&] {
    auto* home = top<NewTeacherCourseDetailViewController>();
    return home && home->lessonPlans().answers() >= 1 && home->hasClasses();
  })) << ScreenMakers::nameOf(*stack()->topViewController());
  auto* home = top<NewTeacherCourseDetailViewController>();
  ASSERT_EQ(home->course()->ID, "c-903");

  // "课程\n目录": the directory of the course's first class.
  home->functionButtons()[0]->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] {
    auto* directory = top<DirForTeaViewController>();
    return directory && directory->profileAnswers() >= 1 && !directory->chapterListTable().isHidden();
  })) << ScreenMakers::nameOf(*stack()->topViewController());
  auto* directory = top<DirForTeaViewController>();
  // Guards the indexes 0 and 1 used below, for the first class and the one that is switched to.
  ASSERT_GE(directory->moreArray().size(), 3u);
  const std::string first = directory->moreArray()[0]->ID;
  EXPECT_EQ(directory->clazz()->ID, first);
  ASSERT_EQ(directory->course()->chapterList.size(), 10u);
  shot("teacher-directory-chapters.png");

  // The drop-down, then the second class.
  directory->clazzNameBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return directory->isDropDownOpen(); }));
  shot("teacher-directory-classes.png");
  const std::string second = directory->moreArray()[1]->ID;
  directory->didSelectRowAtIndexPath(directory->moreTable(), NSIndexPath::indexPathForRow(1, 0));
  // The chapter table is already showing from the first class, so that alone would end the wait
  // too early. The second profile answer tells the new class's load from the old one.
  ASSERT_TRUE(await([&] {
    return directory->profileAnswers() >= 2 && !directory->chapterListTable().isHidden() &&
           !directory->isDropDownOpen();
  }));
  EXPECT_EQ(directory->clazz()->ID, second);
  shot("teacher-directory-second-class.png");

  // A section's status button: the service's publishing page for that class.
  auto* section = dynamic_cast<DirTeaTableViewCell*>(
      directory->chapterListTable().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->chapter()->ID, "n-31");
  section->myBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The page and its web view are tested for null before they are asked. The text is part of the
  // condition because a web view that has not begun to load is not loading either.
  ASSERT_TRUE(await([&] {
    auto* page = top<WebAppViewController>();
    return page && page->webView() && !page->webView()->isLoading() &&
           page->webView()->document().body.find("记叙的六要素") != std::string::npos;
  })) << "the publishing page";
  auto* page = top<WebAppViewController>();
  // The page names the second class, which shows that the switch was carried on to the publishing
  // page.
  EXPECT_NE(page->webView()->document().body.find(directory->moreArray()[1]->name), std::string::npos);
  shot("teacher-directory-publish.png");

  // Back: the directory loads again with the first class, then the course home.
  stack()->popViewControllerAnimated(false);
  // The same directory object must be on top again, with a third answer. The class goes back from
  // the second to the first, so the choice in the drop-down does not outlast a return to this
  // screen.
  ASSERT_TRUE(await([&] {
    return top<DirForTeaViewController>() == directory && directory->profileAnswers() >= 3 &&
           !directory->chapterListTable().isHidden();
  }));
  EXPECT_EQ(directory->clazz()->ID, first);
  directory->backAction();
  // The course home must be the very object from before, not a new one. The wait also lasts until
  // the animations have ended, so that the picture does not catch a screen in motion.
  ASSERT_TRUE(await([&] { return top<NewTeacherCourseDetailViewController>() == home && !CALayer::anyAnimationRunning(); }));
  shot("teacher-directory-back-home.png");
}
