// The teacher web pages on the web-app host: the class bar and its drop-down list,
// the page commands this screen takes ("CLIENT_OPEN_URL" of its own, leaving the
// course, the job completion lists) and those it passes on, the statistics mode,
// and that only trusted pages command it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/course/screens/homes/JobFinishedViewController.h"
#include "app/course/screens/homes/NewTeacherCourseDetailViewController.h"
#include "app/course/screens/homes/clazzInfoCell.h"
#include "app/course/screens/homes/teacherWebViewController.h"
#include "app/course/data/records/Clazz.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "tests/app/webapp/screens/WebAppHostFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// Drives teacher screens on the host fixture's navigation stack. A test pushes a page with
// pushTeacher, sends it page commands through command(), then reads the screen's state. Commands
// count only after the page has loaded and its bridge has signalled ready, which pushTeacher takes
// care of.
class TeacherWebPageTest : public WebAppHostFixture {
 protected:
  // Pushes a teacher screen for path, served by on, or by the fixture's own service when on is
  // null. Title, link, toolbar type 2 and the statistics flag are set before the push, so they are
  // in place when the view is first built.
  std::shared_ptr<teacherWebViewController> pushTeacher(const std::string& path, bool fromStatics = false,
                                                        FakeService* on = nullptr) {
    auto page = std::make_shared<teacherWebViewController>();
    page->options().setWebAppHomeTitle("已发放");
    page->options().setWebAppHomeLink((on ? *on : service).url(path));
    page->options().setToolbarType(2);
    page->setIsFromStatics(fromStatics);
    nav->pushViewController(page, false);
    ui->advance(0.05);
    waitForLoad(*page);
    // A page may come back without a bridge; the ready signal is then skipped and the screen is
    // still returned.
    if (auto* bridge = pageOf(*page)) bridge->signalReady();
    return page;
  }
  // Builds the class list payload with ids counted from 1. The third entry has a link of two
  // spaces, so classes(3) holds two classes that can load a page and one that cannot.
  Json classes(int n) {
    Json list = Json::array();
    for (int i = 1; i <= n; ++i)
      list.push_back({{"clazzName", "班级" + std::to_string(i)},
                      {"clazzID", i},  // a number reads as its text
                      {"clazzBBSid", "b" + std::to_string(i)},
                      {"clazzWebUrl", i == 3 ? std::string("  ") : service.url("/c?class=" + std::to_string(i))}});
    return {{"clazzList", list}};
  }
};

}  // namespace

// With a single class there is nothing to choose: the bar shows the name without an arrow, the
// button is disabled and a tap leaves the list closed.
TEST_F(TeacherWebPageTest, OneClassShowsItsNameAloneAndIgnoresTaps) {
  auto page = pushTeacher("/home");
  command(*page, "CLIENT_TEACHER_OPEN_WORKOREXAM", classes(1));
  ASSERT_FALSE(page->clazzNameBtn()->isHidden());
  // The cast gives null both for a missing label and for a view of another type, so the assertion
  // has to come before the text is read.
  auto* name = dynamic_cast<UILabel*>(page->clazzNameBtn()->viewWithTag(teacherWebViewController::kNameLabelTag));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "班级1");
  EXPECT_EQ(page->clazzNameBtn()->viewWithTag(teacherWebViewController::kArrowTag), nullptr);
  EXPECT_FALSE(page->clazzNameBtn()->isEnabled());
  ui->tap(*page->clazzNameBtn());
  // Half a second is time for an opening list to grow, so the zero height below is not just an
  // animation that has yet to start.
  ui->advance(0.5);
  EXPECT_EQ(page->moreTable()->frame().size.height, 0);
  // The web view makes room for the bar once the next load has ended.
  command(*page, "CLIENT_OPEN_URL", {{"webUrl", service.url("/a")}, {"title", "A"}});
  // The class bar takes 50 points under the title bar. The statistics page at the end of the
  // completion list test has no such offset.
  EXPECT_EQ(page->webView()->frame().origin.y, WebAppTitleBar::barHeight() + 50);
}

// Walks through the drop-down: the first class is current at the start, the second has a link and
// loads it, the third has a blank link and changes only the selection.
TEST_F(TeacherWebPageTest, ThreeClassesOpenAListWithTheCurrentOneMarked) {
  auto page = pushTeacher("/home");
  command(*page, "CLIENT_TEACHER_OPEN_WORKOREXAM", classes(3));
  ASSERT_EQ(page->moreArray().size(), 3u);
  EXPECT_EQ(page->curSelectedClazzID(), "1");
  ASSERT_NE(page->clazzNameBtn()->viewWithTag(teacherWebViewController::kArrowTag), nullptr);
  ui->tap(*page->clazzNameBtn());
  ui->advance(0.5);
  // Three rows in 132 points make 44 points a row.
  EXPECT_EQ(page->moreTable()->frame().size.height, 132);
  EXPECT_EQ(page->bottomView()->alpha(), 1);
  ui->screenshot(screenshotPath("teacher-home-class-list.png", "qm-teacher-home"));
  for (int row = 0; row < 3; ++row) {
    auto* cell = dynamic_cast<clazzInfoCell*>(page->moreTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
    ASSERT_NE(cell, nullptr);
    // The current class is the first, so row 0 alone is blue and selected; the other two keep the
    // dark grey.
    EXPECT_EQ(cell->clazzLabel().textColor(), row == 0 ? UIColor::colorWithRGB255(2, 153, 255)
                                                         : UIColor::colorWithRGB255(51, 51, 51));
    EXPECT_EQ(cell->isSelected(), row == 0);
  }
  // The second class: the list closes and its page loads.
  page->didSelectRowAtIndexPath(*page->moreTable(), NSIndexPath::indexPathForRow(1, 0));
  ui->advance(0.5);
  waitForLoad(*page);
  EXPECT_EQ(page->moreTable()->frame().size.height, 0);
  EXPECT_EQ(page->curSelectedClazzID(), "2");
  EXPECT_EQ(page->curWebLink(), service.url("/c?class=2"));
  // A class without a page link changes the bar, not the page.
  ui->tap(*page->clazzNameBtn());
  ui->advance(0.5);
  // Nothing is awaited after this choice but the closing of the list, since the blank link starts
  // no load. The link checked below is still that of the second class.
  page->didSelectRowAtIndexPath(*page->moreTable(), NSIndexPath::indexPathForRow(2, 0));
  ui->advance(0.5);
  EXPECT_EQ(page->curSelectedClazzID(), "3");
  EXPECT_EQ(page->curWebLink(), service.url("/c?class=2"));
}

// Covers how loadType steers the command: 1 pushes another teacher screen, 2 and 3 change nothing,
// and without a type the link loads in the same screen.
TEST_F(TeacherWebPageTest, OpenUrlKeepsItsOwnRulesAndOtherCommandsReachTheHost) {
  auto page = pushTeacher("/home");
  command(*page, "CLIENT_OPEN_URL", {{"webUrl", service.url("/b")}, {"loadType", 1}, {"toolbarType", 5}, {"title", "B"}});
  auto* next = dynamic_cast<teacherWebViewController*>(nav->topViewController());
  ASSERT_NE(next, nullptr);
  // The 2 comes from pushTeacher: 5 is refused, so the new screen inherits the type of the one
  // that opened it.
  EXPECT_EQ(next->options().toolbarType(), 2) << "a toolbar type out of range keeps this screen's";
  EXPECT_EQ(next->options().appHomeTitle(), "B");
  // Popped without animation so that the next command is sent while the first page is on top
  // again.
  nav->popViewControllerAnimated(false);
  ui->advance(0.3);
  command(*page, "CLIENT_OPEN_URL", {{"webUrl", service.url("/b")}, {"loadType", 1}, {"toolbarType", 0}});
  next = dynamic_cast<teacherWebViewController*>(nav->topViewController());
  ASSERT_NE(next, nullptr);
  // Zero is a valid type and replaces the inherited 2; it must not be taken for a missing value.
  EXPECT_EQ(next->options().toolbarType(), 0);
  nav->popViewControllerAnimated(false);
  ui->advance(0.3);
  // Depth and link are both noted, because a type that did act could show either as a pushed
  // screen or as a changed link.
  const size_t depth = nav->viewControllers().size();
  const std::string before = page->curWebLink();
  for (int type : {2, 3}) command(*page, "CLIENT_OPEN_URL", {{"webUrl", service.url("/c")}, {"loadType", type}});
  EXPECT_EQ(nav->viewControllers().size(), depth);
  EXPECT_EQ(page->curWebLink(), before) << "types 2 and 3 do nothing here";
  // A null title must not stop the command: the link still changes.
  command(*page, "CLIENT_OPEN_URL", {{"webUrl", service.url("/c")}, {"title", Json()}});
  EXPECT_EQ(page->curWebLink(), service.url("/c"));
  // A command of the host's own goes to its dispatcher unchanged.
  command(*page, "CLIENT_TOOLBAR_TYPE", {{"toolbarType", 1}});
  EXPECT_EQ(page->options().toolbarType(), 1);
}

// Runs the same command on two stacks, first without a course home below the page and then with
// one.
TEST_F(TeacherWebPageTest, LeavingTheCoursePopsBelowTheHomeOrOnlyBroadcasts) {
  int broadcasts = 0;
  auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      WebAppViewController::kResRefreshIfNeeded, nullptr, [&](const NSNotification&) { ++broadcasts; });
  auto page = pushTeacher("/home");
  command(*page, "CLIENT_EXIT_COURSE", Json::object());
  EXPECT_EQ(broadcasts, 1);
  EXPECT_EQ(nav->topViewController(), page.get()) << "no course home: only the broadcast";
  // Back to the root, so the second half starts without the first page on the stack.
  nav->popToRootViewControllerAnimated(false);
  ui->advance(0.3);
  nav->pushViewController(NewTeacherCourseDetailViewController::initWithCourse(nullptr), false);
  ui->advance(0.3);
  page = pushTeacher("/home");
  command(*page, "CLIENT_EXIT_COURSE", Json::object());
  ui->advance(0.5);
  // The stack was list, course home, web page. Leaving removes the upper two at once, so one
  // screen remains.
  EXPECT_EQ(nav->viewControllers().size(), 1u);
  EXPECT_EQ(nav->topViewController(), list.get()) << "to the screen below the home";
  if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  // The observer's block refers to the local counter, so it has to be removed before this function
  // returns.
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(TeacherWebPageTest, CompletionListsOpenOnlyForAnObjectAndStatisticsPagesHaveNoBar) {
  auto page = pushTeacher("/home");
  // An array is valid JSON but not the object the lists need, so no screen is pushed.
  command(*page, "CLIENT_TEACHER_OPEN_COMPLETE_PROCESS", Json::array({1, 2}));
  EXPECT_EQ(nav->topViewController(), page.get());
  command(*page, "CLIENT_TEACHER_OPEN_COMPLETE_PROCESS", {{"courseid", "c"}, {"totalstu", 3}});
  auto* lists = dynamic_cast<JobFinishedViewController*>(nav->topViewController());
  ASSERT_NE(lists, nullptr);
  EXPECT_EQ(lists->courseDic()["totalstu"], 3);
  nav->popToRootViewControllerAnimated(false);
  ui->advance(0.3);
  auto statistics = pushTeacher("/home", true);
  command(*statistics, "CLIENT_TEACHER_OPEN_WORKOREXAM", classes(2));
  EXPECT_EQ(statistics->moreArray().size(), 2u);
  // A statistics page keeps the classes it was sent but never builds the bar: the button is null
  // here, not merely hidden as on a page that is not heard.
  EXPECT_EQ(statistics->clazzNameBtn(), nullptr);
  command(*statistics, "CLIENT_OPEN_URL", {{"webUrl", service.url("/a")}});
  EXPECT_EQ(statistics->webView()->frame().origin.y, WebAppTitleBar::barHeight());
}

// The stranger serves the same path from another port. The trusted page at the end takes the same
// payload, which shows that the origin alone made the difference.
TEST_F(TeacherWebPageTest, APageOnAnotherPortCommandsNothing) {
  FakeService stranger;
  stranger.onText("/home", "<html><title>page</title></html>");
  auto page = pushTeacher("/home", false, &stranger);
  command(*page, "CLIENT_TEACHER_OPEN_WORKOREXAM", classes(2));
  EXPECT_TRUE(page->moreArray().empty()) << "a page off the trusted hosts is not heard";
  EXPECT_TRUE(page->clazzNameBtn()->isHidden());
  auto trusted = pushTeacher("/home");
  command(*trusted, "CLIENT_TEACHER_OPEN_WORKOREXAM", classes(2));
  EXPECT_EQ(trusted->moreArray().size(), 2u);
}
