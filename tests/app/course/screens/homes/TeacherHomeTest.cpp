// The teacher course home against the local service, the demo account (who teaches
// the sample reading courses) logged in with its course account: the class rows of
// courses with none, three and five classes, the function buttons that need classes,
// the lesson plans with their taps and deletions, the notices button, and the class
// chat list; the chat kit's counts come from a table of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/course/screens/homes/NewTeacherCourseDetailViewController.h"
#include "app/course/screens/homes/TeacherCourseCustomWeb.h"
#include "app/course/screens/homes/TeacherGroupChatListViewController.h"
#include "app/course/screens/homes/TeacherHomeScreens.h"
#include "app/course/screens/homes/classInfoTableViewCell.h"
#include "app/course/screens/homes/lessonPlanTableViewCell.h"
#include "app/course/screens/homes/teacherFuncBtnView.h"
#include "app/course/screens/homes/teacherWebViewController.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/LessonPlanModel.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Shutdown.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/course/data/CourseTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/HeldServiceAnswers.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Drives the teacher home inside a real navigation controller: taps and notifications go in, and
// the screen's rows, toasts, pushed pages and answer counters are read back. A test installs the
// screen makers, opens a course through open(), acts, waits on a counter with until() and then
// checks. The member order matters, because service takes planLists into its options and planLists
// must be built before it. The chat source and the screen makers are static, so they outlast a
// test and have to be undone.
class TeacherHomeScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    ASSERT_TRUE(service.ok()) << service.error();
    ASSERT_TRUE(service.logIn());
    RecordingScreenStub::clearRecords();
    // The source reads chats at the moment it is asked, so a test can change the table while the
    // home is open and the next sort works with the new numbers.
    NewTeacherCourseDetailViewController::setChatSummaries([this](const std::string& chatId) {
      Json summary{{"chatID", chatId}, {"unReadMsgCount", 0}};
      // An id that is not in the table answers with zero unread messages and no time. Tests that
      // leave chats empty therefore get a home whose first class is the current one.
      const auto found = chats.find(chatId);
      if (found != chats.end()) {
        summary["unReadMsgCount"] = found->second.first;
        // A time of 0 means no message yet, and the key is then left out instead of being sent as
        // 0. The entry {"cc513", {0, 0}} below gives a summary with an id and a count alone.
        if (found->second.second) summary["latestMessageTime"] = found->second.second;
      }
      return summary;
    });
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
  }
  void TearDown() override {
    navigation->popToRootViewControllerAnimated(false);
    // The loads a return or a tap started end here, against this test's service: a
    // reply that came in the next test would show its alert there, or take a
    // connection to this service, gone by then, from the shared client's pool.
    Shutdown::run();
    // The function set in SetUp holds this fixture's address. Left in place, it would read chats
    // after the fixture is destroyed.
    NewTeacherCourseDetailViewController::setChatSummaries({});
    while (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    ui.advance(0.5);
  }
  // Waits up to 60 seconds of real time for done, taking turns between the main run loop and the
  // UI driver in slices of 0.05 seconds. The predicate runs many times, so it must not change
  // anything. It is asked once more after the loop, so a condition met in the last slice still
  // counts; a timeout returns false, which callers turn into a failure.
  bool until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    return done();
  }
  // The home of a taught course of the demo account, pushed, its first loads answered.
  std::shared_ptr<NewTeacherCourseDetailViewController> open(const std::string& courseId, const std::string& title) {
    // Going through the maker table tests the route by which other screens reach the home. The
    // result is null when no maker is installed or when it makes another type.
    auto screen = std::dynamic_pointer_cast<NewTeacherCourseDetailViewController>(
        ScreenMakers::make(NewTeacherCourseDetailViewController::kScreen, Json{{"courseId", courseId}, {"title", title}}));
    if (!screen) return nullptr;
    navigation->pushViewController(screen, false);
    ui.advance(0.1);
    // This wait uses up the first lesson-plan answer, so later waits count on from it: one return
    // to the home makes two answers, two returns make three.
    if (!until([&] { return screen->lessonPlans().answers() >= 1; })) return nullptr;
    ui.advance(0.3);
    return screen;
  }
  // The cell belongs to the table, and the pointer is null when the table has no such cell or it
  // is of another type. Fetch the row again after a redraw instead of keeping the pointer.
  classInfoTableViewCell* classRow(NewTeacherCourseDetailViewController& screen, int64_t row) {
    return dynamic_cast<classInfoTableViewCell*>(screen.tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
  }
  // Row 0 of section 1 is the header, so the plan at index n of plans() sits at row n + 1, and the
  // add row comes after the last plan. With three plans the rows are 0 for the header, 1 to 3 for
  // the plans and 4 for the add row.
  lessonPlanTableViewCell* planRow(NewTeacherCourseDetailViewController& screen, int64_t row) {
    return dynamic_cast<lessonPlanTableViewCell*>(screen.tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 1)));
  }
  // Chat times are in milliseconds while the clock gives seconds: nowMs(30 * 60) lies 1,800,000 ms
  // before the present.
  int64_t nowMs(double secondsAgo) const { return static_cast<int64_t>((Clock::nowSeconds() - secondsAgo) * 1000); }
  void shot(const std::string& name) { ui.screenshot(screenshotPath(name, "qm-teacher-home")); }

  CourseTestHome home{Json::object(), {"images"}};
  // Holds back answers to the lesson-plan list alone, and not before a test arms it; in the other
  // tests the lists come through at once.
  std::shared_ptr<HeldServiceAnswers> planLists = std::make_shared<HeldServiceAnswers>(std::set<std::string>{"/teachingPlanAPI/list"});
  LocalServiceFixture service{"qm-teacher-home", HeldServiceAnswers::options(planLists)};
  UIDriver ui{DeviceProfile::iPhone6()};
  std::shared_ptr<UINavigationController> navigation;
  std::map<std::string, std::pair<int64_t, int64_t>> chats;  // chat id -> unread, newest message
};

}  // namespace

TEST_F(TeacherHomeScreensTest, ACourseWithoutClassesAsksForStudentsFirst) {
  ::TeacherHomeScreens::install();
  auto screen = open("c-914", "写作基础");
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->tableView().isHidden());
  EXPECT_FALSE(screen->hasClasses());
  // A course without classes still has one row in section 0, the one that leads to adding
  // students.
  ASSERT_EQ(screen->tableView().numberOfRowsInSection(0), 1);
  EXPECT_EQ(classRow(*screen, 0)->cellType(), classInfoTableViewCell::kNoClass);
  EXPECT_EQ(screen->tableView().numberOfRowsInSection(1), 2) << "the header and the add row";
  shot("teacher-home-0-classes.png");
  // The directory, discussion and notices buttons only say so; homework opens.
  for (size_t button : {0u, 3u, 4u}) {
    ui.tap(*screen->functionButtons()[button]);
    // The wait is kept short so that the toast of the last button is still fully visible when its
    // alpha is read after the loop.
    ui.advance(0.3);
    EXPECT_EQ(navigation->topViewController(), screen.get()) << button;
    EXPECT_EQ(screen->lastToast(), "请先添加学生");
  }
  EXPECT_EQ(screen->toastBox().alpha(), 1);
  ui.tap(*classRow(*screen, 0));
  ui.advance(0.5);
  auto* management = dynamic_cast<teacherWebViewController*>(navigation->topViewController());
  ASSERT_NE(management, nullptr) << "the no-class row opens the student management page";
  // The search pins the path and the course id and leaves the host open. The id must be that of
  // the course opened above.
  EXPECT_NE(management->options().appHomeLink().find("/teachingClassPhoneManage/phone/stu-setting-tch?courseId=c-914&ut=t"),
            std::string::npos);
  EXPECT_EQ(management->options().appHomeTitle(), "");
  // Takes back what install() registered, since the maker table is static and would carry the home
  // over into later tests.
  ScreenMakers::removeMaker(NewTeacherCourseDetailViewController::kScreen);
}

TEST_F(TeacherHomeScreensTest, FiveClassesShowTheTwoNewestChatsAndAllClassesWithTheSum) {
  ::TeacherHomeScreens::install();
  // By age the chats run cc514 (59 seconds), cc512 (30 minutes), cc515 (30 hours), cc511 (3 days),
  // with cc513 having no time at all. The first two get rows of their own, and the table is
  // written out of order so that a home that did not sort would fail.
  chats = {{"cc511", {2, nowMs(3 * 86400)}}, {"cc512", {9, nowMs(30 * 60)}}, {"cc513", {0, 0}},
           {"cc514", {120, nowMs(59)}}, {"cc515", {4, nowMs(30 * 3600)}}};
  auto screen = open("c-915", "文学鉴赏");
  ASSERT_NE(screen, nullptr);
  // Five classes do not make five rows: there are two class rows and one row standing for all of
  // them.
  ASSERT_EQ(screen->tableView().numberOfRowsInSection(0), 3);
  EXPECT_EQ(classRow(*screen, 0)->clazz()->name, "鉴赏四班");
  EXPECT_EQ(classRow(*screen, 0)->timeLabel().text(), "刚刚");
  EXPECT_EQ(classRow(*screen, 0)->unreadLabel().text(), "120");
  EXPECT_EQ(classRow(*screen, 1)->clazz()->name, "鉴赏二班");
  EXPECT_EQ(classRow(*screen, 1)->timeLabel().text(), "30分钟前");
  auto* all = classRow(*screen, 2);
  EXPECT_EQ(all->cellType(), classInfoTableViewCell::kAllClasses);
  EXPECT_EQ(all->rightButton().titleForState(UIControlStateNormal).value_or(""), "5");
  // The sum covers the classes without a row too: 2 + 9 + 0 + 120 + 4 = 135. The 5 on the button
  // counts classes, not messages.
  EXPECT_EQ(all->unreadLabel().text(), "135");
  EXPECT_EQ(screen->currentClazz()->name, "鉴赏四班") << "the newest chat's class is current";
  shot("teacher-home-5-classes.png");

  // An empty broadcast changes nothing; a list re-sorts and redraws the classes.
  chats["cc513"] = {1, nowMs(1)};
  // The table already has a newer message for cc513 here, so a home that re-sorted on an empty
  // list would put that class first and fail the next check.
  NSNotificationCenter::defaultCenter().postNotificationName(NewTeacherCourseDetailViewController::kUnreadNotification,
                                                             nullptr, Json::array());
  ui.advance(0.5);
  EXPECT_EQ(classRow(*screen, 0)->clazz()->name, "鉴赏四班");
  // The payload names the chat and its count but carries no time. The class can move to the front
  // only if the home asks the chat source again and finds the message from one second ago.
  NSNotificationCenter::defaultCenter().postNotificationName(
      NewTeacherCourseDetailViewController::kUnreadNotification, nullptr,
      Json::array({{{"chatID", "cc513"}, {"unReadMsgCount", 1}}}));
  ui.advance(0.5);
  EXPECT_EQ(classRow(*screen, 0)->clazz()->name, "鉴赏三班");
  // The total goes from 135 to 136, as cc513 went from 0 unread to 1.
  EXPECT_EQ(classRow(*screen, 2)->unreadLabel().text(), "136");
  // The newest chat picks the current class when the home opens, not on later sorts. Otherwise an
  // incoming message would switch the class the teacher is working with.
  EXPECT_EQ(screen->currentClazz()->name, "鉴赏四班") << "the current class stays";

  // All classes: the chat list gets the home's own list.
  ui.tap(classRow(*screen, 2)->rightButton());
  ui.advance(0.5);
  auto* list = dynamic_cast<TeacherGroupChatListViewController*>(navigation->topViewController());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->rows().size(), 5u);

  // A tap on a class's row opens its chat with the class as the course chat's: its
  // chat id under the key the chat reads, and its name, the conversation's subtitle.
  const auto& [clazz, conversation] = list->rows()[0];
  // Drops the stubs recorded so far, so that the last one found after the tap comes from this tap.
  RecordingScreenStub::clearRecords();
  UITableViewCell* first = list->tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
  ASSERT_NE(first, nullptr);
  ui.tap(*first);
  ui.advance(0.5);
  const auto stubs = RecordingScreenStub::madeStubs();
  ASSERT_FALSE(stubs.empty());
  const auto chat = stubs.back();
  EXPECT_EQ(chat.screenName, "SimpleChatViewController");
  EXPECT_EQ(chat.arguments.value("chatter", ""), clazz->chatID);
  // The fallback of -1 cannot match, so a missing key fails here just as a wrong value does. The
  // false given for isTeacher below works the same way.
  EXPECT_EQ(chat.arguments.value("conversationType", -1), 1);
  const Json course = chat.arguments.value("chatCourse", Json::object());
  EXPECT_EQ(course.value("chatid", ""), clazz->chatID);
  EXPECT_EQ(course.value("classname", ""), clazz->name);
  EXPECT_EQ(course.value("coursename", ""), "文学鉴赏");
  EXPECT_EQ(course.value("isTeacher", false), true);
  ScreenMakers::removeMaker(NewTeacherCourseDetailViewController::kScreen);
}

TEST_F(TeacherHomeScreensTest, LessonPlansOpenEditAndDeleteOnlyTheTeachersOwn) {
  ::TeacherHomeScreens::install();
  // One chat with a time is enough to make its class, k-302, the current one, ahead of k-301,
  // which the tests without chats get. The plan link checked below carries that id.
  chats = {{"cc302", {3, nowMs(61 * 60)}}};
  auto screen = open("c-903", "阅读与写作");
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->lessonPlans().plans().size(), 3u);
  ASSERT_EQ(screen->tableView().numberOfRowsInSection(1), 5);
  EXPECT_EQ(planRow(*screen, 0)->nameLabel().text(), "教案");
  EXPECT_EQ(planRow(*screen, 1)->nameLabel().text(), "第一单元 记叙文阅读");
  // Asks the screen for the cell instead of the table, so the check does not depend on the last
  // row being scrolled into view. The shared pointer keeps the new cell alive.
  auto addRow = std::dynamic_pointer_cast<lessonPlanTableViewCell>(
      screen->cellForRowAtIndexPath(screen->tableView(), NSIndexPath::indexPathForRow(4, 1)));
  ASSERT_NE(addRow, nullptr);
  EXPECT_EQ(addRow->curType(), lessonPlanTableViewCell::kAddRow);
  EXPECT_EQ(screen->currentClazzId(), "k-302");
  // 61 minutes read as one hour: the rest is cut off, not rounded up.
  EXPECT_EQ(classRow(*screen, 0)->timeLabel().text(), "1小时前");
  shot("teacher-home-3-classes.png");

  // An open row: a tap on another only closes it.
  planRow(*screen, 2)->swipeEventBeTriggered(true);
  ui.advance(0.5);
  shot("teacher-home-open-plan.png");
  ui.tap(planRow(*screen, 1)->nameLabel());
  ui.advance(0.5);
  EXPECT_EQ(navigation->topViewController(), screen.get());
  EXPECT_FALSE(planRow(*screen, 2)->canReset());
  ui.tap(planRow(*screen, 1)->nameLabel());
  ui.advance(0.5);
  // Stops here if nothing was pushed; otherwise the arguments read next would be those of the home
  // itself.
  ASSERT_NE(navigation->topViewController(), screen.get());
  EXPECT_EQ(ScreenMakers::argumentsOf(*navigation->topViewController())["link"],
            "http://lessonplan.client.test/plans/lp-31?p=1&clazzid=k-302");
  navigation->popViewControllerAnimated(false);
  ui.advance(0.5);
  // The number is a table row, not an index into plans(): row 2 is the second plan, lp-32, as the
  // tpid in the link shows.
  screen->lessonPlans().cellDidEdit(2);
  const Json edit = ScreenMakers::argumentsOf(*navigation->topViewController());
  EXPECT_EQ(edit["title"], "编辑教案");
  EXPECT_EQ(edit["link"],
            "http://lessonplan.client.test/teachingPlanAPI/jumptp?courseId=c-903&uid=v-80001&fid=20001&tpid=lp-32");
  navigation->popViewControllerAnimated(false);
  ui.advance(0.5);
  // Both returns reloaded the plans: a reload still on its way would bring back
  // the plan deleted below.
  ASSERT_TRUE(until([&] { return screen->lessonPlans().answers() >= 3; }));

  // A colleague's plan is refused with the service's words; the teacher's own goes.
  planRow(*screen, 3)->deleteBtnPressed();
  // The counter goes up for a refused deletion as well, so it says that an answer came, not that a
  // plan went. The alert and the unchanged three plans tell the two apart.
  ASSERT_TRUE(until([&] { return screen->lessonPlans().deleteAnswers() == 1; }));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "只能删除自己创建的教案");
  EXPECT_EQ(screen->lessonPlans().plans().size(), 3u);
  // The alert has to go before the second deletion, or the check that this one raises none would
  // find the old one.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
  planRow(*screen, 1)->deleteBtnPressed();
  ASSERT_TRUE(until([&] { return screen->lessonPlans().deleteAnswers() == 2; }));
  // The message is read only when the check fails, which is when an alert exists, so a null alert
  // is not dereferenced.
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr) << UIAlertView::visibleAlert()->message();
  ASSERT_EQ(screen->lessonPlans().plans().size(), 2u);
  EXPECT_EQ(screen->lessonPlans().plans().front()->lessonPlanID, "lp-32");
  // Row 1 now shows the plan that was at row 2, so the table was redrawn and not just the list
  // behind it shortened.
  EXPECT_EQ(planRow(*screen, 1)->nameLabel().text(), "第二单元 议论文写作");
  ScreenMakers::removeMaker(NewTeacherCourseDetailViewController::kScreen);
}

TEST_F(TeacherHomeScreensTest, AListAskedForBeforeADeletionsAnswerDoesNotBringThePlanBack) {
  ::TeacherHomeScreens::install();
  auto screen = open("c-903", "阅读与写作");
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->lessonPlans().plans().size(), 3u);
  // Coming back to the home asks for the list again; its answer waits at the service
  // while the teacher deletes a plan.
  planLists->arm();
  // The count is taken before the reload starts, so that listed + 1 below means exactly the held
  // answer.
  const int64_t listed = screen->lessonPlans().answers();
  // Called directly, this starts the reload that a return to the home would start, without a push
  // and a pop.
  screen->viewWillAppear(false);
  // The deletion must not start until the list request has reached the service; otherwise the two
  // could go out in the other order and the case would not arise.
  ASSERT_TRUE(until([&] { return planLists->held() == 1; }));
  planRow(*screen, 1)->deleteBtnPressed();
  ASSERT_TRUE(until([&] { return screen->lessonPlans().deleteAnswers() == 1; }));
  ASSERT_EQ(screen->lessonPlans().plans().size(), 2u);
  planLists->release();
  // Waits for the late list to be taken in, not just sent. Checking the plans earlier would pass
  // before the list had a chance to bring lp-31 back.
  ASSERT_TRUE(until([&] { return screen->lessonPlans().answers() == listed + 1; }));
  ASSERT_EQ(screen->lessonPlans().plans().size(), 2u);
  EXPECT_EQ(screen->lessonPlans().plans().front()->lessonPlanID, "lp-32");
  ScreenMakers::removeMaker(NewTeacherCourseDetailViewController::kScreen);
}

TEST_F(TeacherHomeScreensTest, NoticesOpenTheComposerAndSayWhenNoListCame) {
  ::TeacherHomeScreens::install();
  auto screen = open("c-903", "阅读与写作");
  ASSERT_NE(screen, nullptr);
  ui.tap(*screen->functionButtons()[4]);
  ASSERT_TRUE(until([&] { return screen->noticeAnswers() == 1; }));
  ui.advance(0.5);
  ASSERT_NE(navigation->topViewController(), screen.get());
  EXPECT_EQ(ScreenMakers::nameOf(*navigation->topViewController()), "SendNotificationViewController");
  EXPECT_EQ(ScreenMakers::argumentsOf(*navigation->topViewController())["courseID"], "courseIdc-903");
  EXPECT_EQ(ScreenMakers::argumentsOf(*navigation->topViewController())["clazzList"].size(), 5u);
  EXPECT_EQ(screen->lastToast(), "") << "an empty list is no failure";
  navigation->popViewControllerAnimated(false);
  ui.advance(0.5);
  // The return started a reload of the plans. It has to finish before the hosts are redirected, or
  // it could fail too and put an alert over the home.
  ASSERT_TRUE(until([&] { return screen->lessonPlans().answers() >= 2; }));

  // The notices service out of reach: the composer still opens, with the toast.
  ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:1"));
  ui.tap(*screen->functionButtons()[4]);
  // There is no advance between the taps, so the second arrives while the first request is under
  // way. The counter then stands at 2, one answer from the first part and one from here.
  ui.tap(*screen->functionButtons()[4]);
  ASSERT_TRUE(until([&] { return screen->noticeAnswers() == 2; }));
  ui.advance(0.5);
  EXPECT_EQ(ScreenMakers::nameOf(*navigation->topViewController()), "SendNotificationViewController");
  EXPECT_EQ(screen->lastToast(), "网络请求出错");
  // The three are the root, the home and one composer; a second composer would make four.
  EXPECT_EQ(navigation->viewControllers().size(), 3u) << "the second tap during the request opened nothing";
  // The redirection is static, so it has to point at this test's service before TearDown and
  // whatever runs after it.
  ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port())));
  ScreenMakers::removeMaker(NewTeacherCourseDetailViewController::kScreen);
}

TEST_F(TeacherHomeScreensTest, TheMenuAndTheButtonsOpenTheCoursePages) {
  ::TeacherHomeScreens::install();
  auto screen = open("c-903", "阅读与写作");
  ASSERT_NE(screen, nullptr);
  // The sheet has to be opened first, as its items are tapped like any other view. Choosing one
  // also closes it, which is checked once the page is up.
  ui.tap(screen->menuButton());
  ui.advance(0.2);
  EXPECT_FALSE(screen->menuSheet().isHidden());
  shot("teacher-home-menu.png");
  ui.tap(*screen->menuSheet().items()[3]);
  ui.advance(0.5);
  auto* info = dynamic_cast<teacherWebViewController*>(navigation->topViewController());
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(screen->menuSheet().isHidden());
  EXPECT_EQ(info->options().appHomeTitle(), "课程信息");
  EXPECT_EQ(info->options().appHomeLink(), "http://mooc.client.test/phone/coursecontroller/editcourseinfo?courseId=c-903");
  navigation->popViewControllerAnimated(false);
  ui.advance(0.5);
  ui.tap(*screen->functionButtons()[2]);
  ui.advance(0.5);
  auto* exams = dynamic_cast<teacherWebViewController*>(navigation->topViewController());
  ASSERT_NE(exams, nullptr);
  EXPECT_EQ(exams->options().appHomeTitle(), "已发放");
  // With no chats in the table the first class, k-301, is current, and the exam link names it.
  EXPECT_EQ(exams->options().appHomeLink(), "http://mooc.client.test/exam/phone/exam-tch?courseId=c-903&classId=k-301");
  navigation->popViewControllerAnimated(false);
  ui.advance(0.5);
  ui.tap(*screen->functionButtons()[3]);
  ui.advance(0.5);
  // The same button only shows a toast in a course without classes. Here it opens the discussion,
  // with the group id b-301.
  EXPECT_EQ(ScreenMakers::argumentsOf(*navigation->topViewController())["groupbbsid"], "b-301");
  ScreenMakers::removeMaker(NewTeacherCourseDetailViewController::kScreen);
}

// "统计分析" opens the class statistics pages on the home's own class list with
// the home's current class; the class chosen there is the home's when it is back,
// and the exam page then opens for it.
TEST_F(TeacherHomeScreensTest, TheStatisticsItemOpensThePagesAndTakesTheClassBack) {
  ::TeacherHomeScreens::install();
  auto screen = open("c-903", "阅读与写作");
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->currentClazzId(), "k-301");
  ui.tap(screen->menuButton());
  ui.advance(0.2);
  ui.tap(*screen->menuSheet().items()[2]);
  ui.advance(0.5);
  auto* statistics = dynamic_cast<TeacherCourseCustomWeb*>(navigation->topViewController());
  ASSERT_NE(statistics, nullptr);
  // Addresses are compared because equal contents would also pass for a copy.
  EXPECT_EQ(&statistics->moreArray(), &screen->classList()) << "the home's own list, not a copy";
  EXPECT_EQ(statistics->course(), screen->course());
  EXPECT_EQ(statistics->curSelectedClazzID(), "k-301");
  // The cast matters: a base part of an object can have another address than the object, so the
  // delegate is compared with the home seen as that base.
  EXPECT_EQ(statistics->delegate().get(), static_cast<sendClazzInfo*>(screen.get()));
  EXPECT_EQ(statistics->itemAddress(0),
            "http://mooc.client.test/phone/moocAnalysis/analysisScore_new?courseId=c-903&classId=k-301");
  // A copy of the entry, not a reference into the list, because the return to the home loads the
  // classes again and may replace what the list holds.
  const auto third = screen->classList()[2];
  // Stands in for choosing a class on the page. The choice travels back to the home through the
  // delegate checked above.
  statistics->selectedClazz(third);
  ui.advance(0.5);
  navigation->popViewControllerAnimated(false);
  ui.advance(0.5);
  EXPECT_EQ(screen->currentClazzId(), third->ID);
  // Both counters are awaited because the return reloads classes and plans. Without the wait, the
  // check below could run before the new class list had a chance to reset the choice.
  ASSERT_TRUE(until([&] { return screen->classAnswers() >= 2 && screen->lessonPlans().answers() >= 2; }));
  EXPECT_EQ(screen->currentClazzId(), third->ID) << "the next load of the classes keeps it";
  ui.tap(*screen->functionButtons()[2]);
  ui.advance(0.5);
  auto* exams = dynamic_cast<teacherWebViewController*>(navigation->topViewController());
  ASSERT_NE(exams, nullptr);
  EXPECT_EQ(exams->options().appHomeLink(), "http://mooc.client.test/exam/phone/exam-tch?courseId=c-903&classId=" + third->ID);
  ScreenMakers::removeMaker(NewTeacherCourseDetailViewController::kScreen);
  ScreenMakers::removeMaker(TeacherStatisticsRequest::kScreen);
}

// Replies without their data, from a canned course service: no class list gives an
// empty class section and the lesson plans still load; a refused first lesson-plan
// load keeps the table hidden with the reply's words, and the next appearance shows it.
TEST(TeacherHomeBadReplies, MissingDataEndsEachLoadAndNothingHangs) {
  FakeService canned;
  CourseTestHome home{Json{{"courseService", {{"lessonPlanHost", canned.baseUrl()}}}}, {"images"}};
  ASSERT_TRUE(home.ok());
  home.setCourseSettings(CourseTestHome::hostsAt(canned.baseUrl()));
  // The course comes back with an id and no classes, which must count as an empty class list and
  // not stop the chain of loads.
  canned.onJson("/MoocDomain/gas/course", {{"data", Json::array({{{"id", "c-1"}}})}});
  int planLoads = 0;
  canned.on("/teachingPlanAPI/list", [&](const FakeService::Request&) {
    ++planLoads;
    // The first request is refused with a message; later ones succeed but carry a string where the
    // list should be.
    return FakeService::jsonAnswer(planLoads == 1 ? Json{{"status", false}, {"messages", "教案服务维护中"}}
                                                  : Json{{"status", true}, {"data", "none"}});
  });
  UIDriver ui{DeviceProfile::iPhone6()};
  auto navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
  ui.window().setRootViewController(navigation);
  ui.advance(0.1);
  auto course = std::make_shared<Course>();
  course->ID = "c-1";
  // Made directly from a course that has just an id, so no maker is installed and none has to be
  // removed.
  auto screen = NewTeacherCourseDetailViewController::initWithCourse(course);
  navigation->pushViewController(screen, false);
  const auto until = [&](const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    return done();
  };
  // By the time the first plan answer is in, the class answer is too, as the next check shows: the
  // reply without classes did not hold up the plans.
  ASSERT_TRUE(until([&] { return screen->lessonPlans().answers() == 1; }));
  EXPECT_EQ(screen->classAnswers(), 1);
  EXPECT_FALSE(screen->hasClasses());
  EXPECT_TRUE(screen->classList().empty());
  EXPECT_TRUE(screen->tableView().isHidden()) << "the first lesson-plan load failed";
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "教案服务维护中");
  EXPECT_FALSE(screen->spinner().isAnimating());
  // Dismissed so that the check for no alert at the end speaks for the second load alone.
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);

  // The next appearance: plans whose data is no list leave the plans as they were.
  navigation->pushViewController(std::make_shared<UIViewController>(), false);
  navigation->popViewControllerAnimated(false);
  ASSERT_TRUE(until([&] { return screen->lessonPlans().answers() == 2; }));
  // The table shows although the data was unusable: an accepted status is enough to reveal it,
  // while the refusal before kept it hidden.
  EXPECT_FALSE(screen->tableView().isHidden());
  EXPECT_TRUE(screen->lessonPlans().plans().empty());
  EXPECT_EQ(screen->tableView().numberOfRowsInSection(0), 1) << "the no-class row";
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);
  navigation->popToRootViewControllerAnimated(false);
  ui.advance(0.5);
}
