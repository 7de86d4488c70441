/*
 * Drives the class statistics screen end to end, with its real controls, a local service and the
 * web engine. Steps fire a control's event and then run the main loop until the screen shows the
 * outcome, because answers, page loads and transitions arrive only while that loop turns. The
 * course home stays on the navigation stack beneath the statistics screen, and its class list
 * supplies the names and ids the pages are compared with. The steps build on each other: the class
 * picked from the drop-down is the one the home must hold at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>

#include "app/account/screens/AccountScreens.h"
#include "app/course/screens/homes/NewTeacherCourseDetailViewController.h"
#include "app/course/screens/homes/TeacherCourseCustomWeb.h"
#include "app/course/screens/homes/TeacherHomeScreens.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/TeacherStatisticsRequest.h"
#include "app/foundation/state/AppState.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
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

// The class statistics pages from the real start-up: the demo account logs in, the
// home page's taught course opens its home, the menu's "统计分析" the scores of
// the home's current class on the web engine; the progress item, another class
// from the drop-down list, and back to the home, which has taken that class.
class TeacherStatisticsRoad : public ::testing::Test {
 protected:
  // A failed ASSERT leaves SetUp at once and gtest skips the test body, but TearDown still runs,
  // so everything there has to work for a client that was not launched.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-teacher-statistics");
    ASSERT_TRUE(session_->ok()) << session_->error();
    // The state and the application are shared by the whole process, so what an earlier test left
    // in them is cleared before screens are registered and the client starts.
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    TeacherHomeScreens::install();
  }
  // The order matters: the client quits while the service is still up, and the session is released
  // last. Left to the members' destructors, the client would go after the session already reset
  // here.
  void TearDown() override {
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    client_.quit();
    ScreenMakers::removeMaker(NewTeacherCourseDetailViewController::kScreen);
    ScreenMakers::removeMaker(TeacherStatisticsRequest::kScreen);
    // The page host factory is static. Emptying it undoes the test's installation, so that later
    // tests in the process do not inherit the web engine.
    UIWebView::setPageHostFactory({});
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Null when the top screen is of another type, which lets the waits poll it while a screen is
  // still being opened.
  template <typename Screen>
  Screen* top() {
    return dynamic_cast<Screen*>(stack()->topViewController());
  }
  // The predicate runs again and again until it holds or the limit of 60 is used up, so it should
  // only look at state and not act on it.
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // A page without an h1 yields an empty string, so a poll during loading is a plain mismatch and
  // not a script error.
  static std::string heading(TeacherCourseCustomWeb& screen) {
    return screen.webView()->stringByEvaluatingJavaScriptFromString(
        "document.querySelector('h1')?document.querySelector('h1').textContent:''");
  }
  // The request's address can change before the new page is in, so the end of loading and the
  // heading are asked too, in that order. The path is matched as a substring: "classId=k-30" would
  // also be found in a link to k-301, and the heading tells the two apart.
  bool showsPage(TeacherCourseCustomWeb& screen, const std::string& path, const std::string& title) {
    return await([&] {
      return screen.webView()->request().URL.find(path) != std::string::npos && !screen.webView()->isLoading() &&
             heading(screen) == title;
    });
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(TeacherStatisticsRoad, TheHomesStatisticsWithAClassSwitchAndBack) {
  // Installed ahead of the launch, so that web views made from the start-up on can take the engine
  // as their host.
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  ASSERT_TRUE(client_.launchLoggedIn());
  auto* homeTab = top<MyHomepageViewController>();
  ASSERT_NE(homeTab, nullptr);

  // The home page's taught course, as its item posts it.
  ASSERT_TRUE(openHomePageItem(*homeTab, "tea-c903"));
  ASSERT_TRUE(await([&] {
    auto* home = top<NewTeacherCourseDetailViewController>();
    return home && home->lessonPlans().answers() >= 1 && !home->tableView().isHidden();
  })) << ScreenMakers::nameOf(*stack()->topViewController());
  // This pointer stays good for the whole test, since the home is covered by the statistics screen
  // but not popped; the way back is checked against the same instance.
  auto* home = top<NewTeacherCourseDetailViewController>();
  ASSERT_EQ(home->course()->ID, "c-903");
  // Three classes are needed because index 2 of this list is picked later.
  ASSERT_GE(home->classList().size(), 3u);
  // A copy, because the home changes its current class before the test ends.
  const std::string firstClass = home->currentClazzId();
  ASSERT_FALSE(firstClass.empty());

  // The menu's "统计分析": the scores of the home's current class.
  home->menuButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(awaitThenStill([&] { return home->menuSheet().items().size() > 2; })) << "the menu";
  shot("teacher-statistics-menu.png");
  home->menuSheet().items()[2]->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return top<TeacherCourseCustomWeb>() != nullptr; }));
  auto* statistics = top<TeacherCourseCustomWeb>();
  ASSERT_TRUE(showsPage(*statistics, "/phone/moocAnalysis/analysisScore_new?courseId=c-903&classId=" + firstClass,
                        home->currentClazz()->name + " · 成绩统计"));
  shot("teacher-statistics-score.png");

  // The progress item, then the third class of the list: its progress.
  statistics->segmentView()->setSelectedSegmentIndex(1);
  // As in UIKit, setting the index from code does not raise the event, so it is sent by hand for
  // the screen to react.
  statistics->segmentView()->sendActionsForControlEvents(UIControlEventValueChanged);
  ASSERT_TRUE(showsPage(*statistics, "/phone/moocAnalysis/tch-progress?courseId=c-903&classId=" + firstClass,
                        home->currentClazz()->name + " · 学习进度"));
  statistics->clazzNameBtn()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Each row is 44 high and the list opens to its full length: 5 classes make 220. Waiting for
  // exactly this height also waits out the opening.
  const double listHeight = 44.0 * static_cast<double>(home->classList().size());
  ASSERT_TRUE(await([&] { return statistics->moreTable()->frame().size.height == listHeight; }));
  shot("teacher-statistics-classes.png");
  // Taken before the switch, as the home loads its classes again before the last checks use this
  // id.
  const auto third = home->classList()[2];
  // Only the class changes here. The address must still be the progress page's, which shows that
  // the chosen segment survives the switch.
  statistics->didSelectRowAtIndexPath(*statistics->moreTable(), NSIndexPath::indexPathForRow(2, 0));
  ASSERT_TRUE(showsPage(*statistics, "/phone/moocAnalysis/tch-progress?courseId=c-903&classId=" + third->ID,
                        third->name + " · 学习进度"));
  EXPECT_EQ(statistics->moreTable()->frame().size.height, 0);
  shot("teacher-statistics-progress.png");

  // The page's form in the background: the service's answer shows in the page.
  statistics->webView()->stringByEvaluatingJavaScriptFromString(
      "Array.prototype.find.call(document.querySelectorAll('.btn'),function(b){"
      "return b.textContent==='提醒未完成的学生';}).click()");
  // The answer reaching the screen and the page's script writing it out are separate steps, so the
  // text below gets a wait of its own.
  ASSERT_TRUE(await([&] { return statistics->callsAnswered() == 1; }));
  ASSERT_TRUE(await([&] {
    return statistics->webView()->stringByEvaluatingJavaScriptFromString(
               "document.getElementById('answer').textContent") == "操作成功";
  }));
  shot("teacher-statistics-reminded.png");

  // Back: the home has taken the class shown last.
  statistics->backButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return top<NewTeacherCourseDetailViewController>() == home; }));
  ASSERT_TRUE(await([&] { return home->currentClazzId() == third->ID; })) << "the class handed back";
  // The first answers came when the home opened; a second one of each kind means it has loaded
  // again for the new class. The id is then compared once more, since a reload could have put
  // another class in its place.
  ASSERT_TRUE(await([&] { return home->classAnswers() >= 2 && home->lessonPlans().answers() >= 2; }));
  EXPECT_EQ(home->currentClazzId(), third->ID);
  shot("teacher-statistics-home.png");
}
