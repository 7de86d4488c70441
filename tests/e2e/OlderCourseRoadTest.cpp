/*
 * Drives one long test through the older course screens, with the client running in the test's own
 * process against a service session started for it. Each screen is opened by its name through
 * StartScreen, then read from the top of the selected navigation stack by a cast to the expected
 * controller. Data is read only after the controller's answer counters and busy flags show that a
 * load has ended. The screens share one stack, so a stretch of the test goes back to the root
 * before the next one opens. The steps on the work list build on each other: the delete and the
 * captcha decide how many records the later checks expect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "app/account/screens/AccountScreens.h"
#include "app/course/screens/older/CourseDetailViewController.h"
#include "app/course/screens/older/CourseHomeBoards.h"
#include "app/course/screens/older/CourseHomeChapters.h"
#include "app/course/screens/older/CourseHomeHeader.h"
#include "app/course/screens/older/EditLessonPlanViewController.h"
#include "app/course/screens/older/OlderCourseScreens.h"
#include "app/course/screens/older/StudentClazzViewController.h"
#include "app/course/screens/older/StudentHomeWorkViewController.h"
#include "app/course/screens/older/TeacherCourseDetailViewController.h"
#include "app/course/screens/pages/CoursePageScreens.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/course/data/records/StudentHomeWorkModel.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/course/screens/homes/teacherFuncBtnView.h"
#include "app/course/screens/homes/teacherWebViewController.h"
#include "app/foundation/state/AppState.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/StartScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "platform/ui/UILabel.h"

namespace {

// The older course screens as `--open-screen` opens them after the demo login:
// the course list, whose tile opens the student's course home; the older course
// home of the first studied class; the work list paged, a delete, the rest, and a
// captcha demand in the middle of the list; the exams; the renaming of a lesson
// plan; the older teacher home with its class group's discussion.
class OlderCourseRoad : public ::testing::Test {
 protected:
  // The session comes first because a failed ASSERT leaves SetUp at once, before any screen is
  // registered. AppState and UIApplication are shared by the whole process, so what an earlier
  // test left in them is reset before the screens are installed.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-older-course");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    OlderCourseScreens::install();
    CoursePageScreens::install();
  }
  // The client quits while the session is still up, and the session goes last. The makers live in
  // a static registry that outlasts the fixture, so they are taken out by name.
  void TearDown() override {
    if (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    for (const char* name : {OlderCourseScreens::kClassDiscussions, OlderCourseScreens::kPublishNotice,
                             OlderCourseScreens::kCourseHome, OlderCourseScreens::kCourseList,
                             OlderCourseScreens::kWorkList, OlderCourseScreens::kRenameLessonPlan,
                             OlderCourseScreens::kTeacherCourseHome})
      ScreenMakers::removeMaker(name);
    client_.quit();
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Runs the main run loop until the condition holds and returns false when the limit of 60 runs
  // out, so callers wrap it in ASSERT_TRUE. The condition is asked again and again, which is why
  // the lambdas capture by reference and read the screen afresh.
  bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 60); }
  // Waits for the screens to be still before the picture, so that no half-finished transition is
  // caught. EXPECT lets the road go on when a picture can't be written.
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // The join makes this a blocking call: the service has dealt with the request before the next
  // step of the test begins. The answer itself is dropped.
  static void serviceGet(const std::string& url) {
    std::thread([url] { HttpClient::shared().send(HttpRequest(url)); }).join();
  }
  // The root is the one controller that a pop to root leaves on the stack, so the raw pointer
  // taken before the pop stays valid for the wait.
  void backToRoot() {
    UIViewController* root = stack()->viewControllers().front().get();
    stack()->popToRootViewControllerAnimated(false);
    awaitTopIs(*stack(), root);
  }

  // Declared before the client, so it is destroyed after it, the same order as in TearDown.
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

// The steps use ASSERT wherever a later line follows a pointer or needs a loaded list, since going
// on after a miss would crash rather than report.
TEST_F(OlderCourseRoad, CourseListHomeAndTheWorkListThroughACaptcha) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // The start view may or may not cover the first screen. If it does, its own try event closes it,
  // and the wait makes sure that it is gone before a screen is opened by name.
  if (client_.root().userStartView()) client_.root().triggerTryEventInStartView();
  ASSERT_TRUE(await([&] { return client_.root().userStartView() == nullptr; }));

  // The course list: the demo student's three classes; a tile opens the course home.
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), OlderCourseScreens::kCourseList));
  auto* list = dynamic_cast<StudentClazzViewController*>(stack()->topViewController());
  ASSERT_NE(list, nullptr) << "the list by its name";
  // Both halves are needed: before the first load starts the loading flag may be false as well,
  // and the list would be read while still empty.
  ASSERT_TRUE(await([&] { return list->loadsAnswered() >= 1 && !list->isLoadingData(); }));
  ASSERT_EQ(list->currentArray().size(), 3u);
  shot("course-list-road.png");
  // The first record is handed straight to the selection handler. The opened screen is known by
  // its maker's name and not by its class, and its classId must be that of the record, k-101.
  list->clazzItemSelected(list->currentArray().front());
  ASSERT_TRUE(await([&] { return ScreenMakers::nameOf(*stack()->topViewController()) ==
                                 StudentCourseDetailRequest::kScreen; }));
  EXPECT_EQ(ScreenMakers::argumentsOf(*stack()->topViewController())["classId"], "k-101");
  backToRoot();

  // The older course home of the first studied class, its progress and menu.
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), OlderCourseScreens::kCourseHome));
  auto* home = dynamic_cast<CourseDetailViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);
  // Progress and discussions are answered separately, so both counters are awaited before the
  // header and the picture are looked at.
  ASSERT_TRUE(await([&] { return home->chapters().progressAnswered() >= 1 && home->boards().discussAnswered(false) >= 1; }));
  EXPECT_EQ(home->clazz()->ID, "k-101");
  EXPECT_EQ(home->header().taskCountLabel().text(), "您有3个");
  shot("older-course-road-chapters.png");
  home->moreButtonPressed();
  shot("older-course-road-menu.png");
  home->closeMenu();
  backToRoot();

  // The work list: a page of 20, a delete, then the rest without a gap.
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), OlderCourseScreens::kWorkList));
  auto* work = dynamic_cast<StudentHomeWorkViewController*>(stack()->topViewController());
  ASSERT_NE(work, nullptr);
  ASSERT_TRUE(await([&] { return work->loadsAnswered() >= 1 && !work->isUpdating(); }));
  ASSERT_EQ(work->data().size(), 20u);
  shot("homework-road-work.png");
  // The ID is copied before the delete, because index 3 names another record afterwards. The
  // delete takes the record and its row, and the two must belong together.
  const std::string gone = work->data()[3]->ID;
  work->cellDidDelete(work->data()[3], 3);
  ASSERT_TRUE(await([&] { return work->updatesAnswered() == 1; }));
  ASSERT_EQ(work->data().size(), 19u);
  // A captcha demand mid-list: the records stay, the page opens; solved, the rest comes.
  serviceGet("http://mooc.client.test/verify/demand?for=tasks");
  work->DidPullUpTriggerRefreshInTableView(work->tableView().tableView());
  ASSERT_TRUE(await([&] { return work->presentedViewController() != nullptr; }));
  auto* page = dynamic_cast<VerificationCodeViewController*>(work->presentedViewController());
  ASSERT_NE(page, nullptr);
  // A load that ends in a captcha must not clear what was loaded: 20 less the deleted one is still
  // 19.
  EXPECT_EQ(work->data().size(), 19u);
  ASSERT_TRUE(await([&] { return page->picturesAnswered() >= 1; }));
  shot("homework-road-captcha.png");
  page->codeField().setText("k7p2");
  page->confirm();
  ASSERT_TRUE(await([&] { return work->presentedViewController() == nullptr; }));
  // No second pull is made here: the list itself goes on with the interrupted load once the code
  // is accepted, and grows from 19 to 20.
  ASSERT_TRUE(await([&] { return work->data().size() == 20u && !work->isUpdating(); }));
  // The set drops duplicates, so 20 ids for 20 records means none came twice. The delete makes
  // this delicate: with records 0 to 19 loaded and one removed, old record 20 moves to place 19,
  // and a next page asked from offset 20 would miss it.
  std::set<std::string> ids;
  for (const auto& record : work->data()) ids.insert(record->ID);
  EXPECT_EQ(ids.size(), 20u) << "nothing skipped, nothing twice";
  EXPECT_EQ(ids.count(gone), 0u);
  shot("homework-road-rest.png");
  backToRoot();

  // The exams by name with {"conType": 1}.
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), OlderCourseScreens::kWorkList, Json{{"conType", 1}}));
  auto* exams = dynamic_cast<StudentHomeWorkViewController*>(stack()->topViewController());
  ASSERT_NE(exams, nullptr);
  ASSERT_TRUE(await([&] { return exams->loadsAnswered() >= 1 && !exams->isUpdating(); }));
  EXPECT_EQ(exams->dataType(), "exam");
  EXPECT_EQ(exams->data().size(), 11u);
  shot("homework-road-exams.png");
  backToRoot();

  // The renaming of the first plan of the course the demo user teaches.
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), OlderCourseScreens::kRenameLessonPlan));
  auto* rename = dynamic_cast<EditLessonPlanViewController*>(stack()->topViewController());
  ASSERT_NE(rename, nullptr);
  // The present name must be in the field before the new one is typed, or a late answer could
  // overwrite the typed text.
  ASSERT_TRUE(await([&] { return rename->inputTextField().text() == "第一单元 记叙文阅读"; }));
  rename->inputTextField().setText("阅读方法（修订）");
  shot("older-teacher-road-rename.png");
  rename->triggerSaveEvent();
  // The pointer is only compared, never followed, because the controller may be destroyed once it
  // is off the stack.
  ASSERT_TRUE(await([&] { return stack()->topViewController() != rename; })) << "closed once renamed";
  backToRoot();

  // The older teacher home of the first taught course: the grid, the first class's
  // group discussion, a second page, and the statistics pages handing a class back.
  ASSERT_TRUE(StartScreen::open(*client_.delegate(), OlderCourseScreens::kTeacherCourseHome));
  auto* teacher = dynamic_cast<TeacherCourseDetailViewController*>(stack()->topViewController());
  ASSERT_NE(teacher, nullptr);
  ASSERT_TRUE(await([&] { return teacher->discussion().topicAnswers() >= 1 && !teacher->discussion().isBusy(); }));
  EXPECT_EQ(teacher->course()->ID, "c-903");
  // Nobody has picked a class yet: the home starts with k-301 and the discussion of that class's
  // group.
  EXPECT_EQ(teacher->curSelectedClazzID(), "k-301");
  EXPECT_EQ(teacher->discussion().groupInfo()->groupId, "g-540");
  EXPECT_EQ(teacher->discussion().topicList().size(), 20u);
  shot("older-teacher-road-home.png");
  // The pull adds a second page to the first, 20 + 20 = 40 topics.
  teacher->discussion().DidPullUpTriggerRefreshInTableView(teacher->discussion().discussTable().tableView());
  ASSERT_TRUE(await([&] { return teacher->discussion().topicList().size() == 40u && !teacher->discussion().isBusy(); }));
  teacher->functionCells()[6]->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return ScreenMakers::nameOf(*stack()->topViewController()) ==
                                 TeacherCourseDetailViewController::kStatisticsScreen; }));
  EXPECT_EQ(ScreenMakers::argumentsOf(*stack()->topViewController())["curClazzId"], "k-301");
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), teacher));
  // Plays the part of the statistics pages by handing back the second class directly. From here on
  // the links carry k-302, while the discussion stays with the group it was opened for.
  teacher->sendBackClazzInfo(teacher->moreArray()[1]);
  teacher->functionCells()[4]->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Read without a wait, so this cell has to push its page within the tap; the statistics cell
  // above is awaited instead.
  auto* homework = dynamic_cast<teacherWebViewController*>(stack()->topViewController());
  ASSERT_NE(homework, nullptr);
  EXPECT_EQ(homework->options().appHomeLink(), "http://mooc.client.test/work/phone/work-tch?courseId=c-903&classId=k-302");
  // A web view that hasn't begun to load isn't loading either, so the text in the body is looked
  // for too.
  ASSERT_TRUE(await([&] {
    return homework->webView() && !homework->webView()->isLoading() &&
           homework->webView()->document().body.find("读书笔记") != std::string::npos;
  })) << "the homework page of the class handed back";
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), teacher));
  EXPECT_EQ(teacher->discussion().groupInfo()->groupId, "g-540") << "the discussion keeps its group";
  UITableView& topics = teacher->discussion().discussTable().tableView();
  topics.setContentOffset(CGPointMake(0, topics.rectForSection(1).origin.y), false);
  // The scroll handler is called by hand after the offset is set, so the discussion has dealt with
  // the new position before the picture.
  teacher->discussion().TableViewDidScroll(topics);
  shot("older-teacher-road-discussion.png");
}
