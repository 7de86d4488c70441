// The older teacher course home: its grid and what the cells open, the class
// handed back from the statistics pages, and the class group's discussion (pages,
// praise, delete) against the local service; bad topic and class replies from a
// fake service.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/course/screens/homes/teacherFuncBtnView.h"
#include "app/course/screens/homes/teacherWebViewController.h"
#include "app/course/screens/older/TeacherCourseDetailViewController.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "tests/app/course/screens/older/OlderCourseTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/HeldAnswers.h"
#include "tests/support/ScreenshotPath.h"

namespace older_teacher_home_test {

// Carries just what the screen before would hand over. The classes are not filled in, as the home
// loads them itself.
std::shared_ptr<Course> olderTeacherCourse(const std::string& id, const std::string& title) {
  auto course = std::make_shared<Course>();
  course->ID = id;
  course->title = title;
  return course;
}

class OlderTeacherHome : public OlderCourseScreenTest {
 protected:
  void SetUp() override {
    OlderCourseScreenTest::SetUp();
    // A stand-in of the statistics pages that keeps what it was opened with.
    ScreenMakers::registerMaker(TeacherCourseDetailViewController::kStatisticsScreen, [this](const Json& arguments) {
      // The arguments are copied into the fixture, so a test can read them however the stub is
      // handled afterwards.
      statisticsArguments = arguments;
      return std::static_pointer_cast<UIViewController>(
          std::make_shared<RecordingScreenStub>(TeacherCourseDetailViewController::kStatisticsScreen, arguments));
    });
  }
  // The maker holds a pointer to this fixture, so it is taken out before the fixture goes.
  void TearDown() override {
    ScreenMakers::removeMaker(TeacherCourseDetailViewController::kStatisticsScreen);
    OlderCourseScreenTest::TearDown();
  }
  // The home of the course, once its first topic page has been handled.
  TeacherCourseDetailViewController* open(const std::string& id, const std::string& title) {
    // The home loads its classes, then the group, then the topics. The first topic answer is
    // therefore the sign that the whole chain has run. Null is returned on a timeout, and callers
    // check for it.
    auto* home = push(TeacherCourseDetailViewController::initWithCourse(olderTeacherCourse(id, title)));
    if (!until([&] { return home->discussion().topicAnswers() >= 1 && !home->discussion().isBusy(); })) return nullptr;
    return home;
  }
  // Sends a real tap to the cell and returns whatever screen is on top afterwards. That is the
  // home itself when the cell opens nothing.
  UIViewController* tapCell(TeacherCourseDetailViewController& home, size_t index) {
    ui.tap(*home.functionCells().at(index));
    ui.advance(0.5);
    return navigation->topViewController();
  }
  void back() {
    navigation->popViewControllerAnimated(false);
    ui.advance(0.3);
  }
  // Waits for the exact number of topics, so a page that brings too many or too few fails here.
  bool pullUp(TeacherCourseDetailViewController& home, size_t expected) {
    home.discussion().DidPullUpTriggerRefreshInTableView(home.discussion().discussTable().tableView());
    return until([&] { return home.discussion().topicList().size() == expected && !home.discussion().isBusy(); });
  }

  Json statisticsArguments;
};

// The links and arguments are built from the course and the current class, which is the first one
// after loading. The test opens the cells one by one and goes back after each, so that the home is
// on top for the next tap.
TEST_F(OlderTeacherHome, TheGridOpensTheCoursePagesOfTheCurrentClass) {
  auto* home = open("c-903", "阅读与写作");
  ASSERT_NE(home, nullptr);
  ASSERT_EQ(home->moreArray().size(), 5u);
  EXPECT_EQ(home->curSelectedClazzID(), "k-301") << "the first class is current";
  ASSERT_EQ(home->functionCells().size(), 8u);
  // The eighth label is empty: the grid is filled up with a blank cell, which must have no action
  // behind it.
  const std::vector<std::string> labels = {"课堂", "教材", "通知", "管理", "作业", "考试", "统计", ""};
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(home->functionCells()[i]->nameLabel().text(), labels[i]);
  EXPECT_FALSE(home->functionCells()[7]->hasBlock()) << "the blank cell does nothing";
  ui.screenshot(screenshotPath("older-teacher-home.png", "qm-older-course"));

  // The web pages of the course and of the current class.
  struct PageCase {
    size_t cell;  // 8: the portal link
    const char* title;
    const char* link;
  };
  // The portal and the classroom depend on the course alone. Homework and exams also carry the
  // class id, and the next test checks that this part changes with the class.
  const PageCase pages[] = {
      {8, "课程门户", "http://mooc.client.test/phone/courseindex?courseid=c-903"},
      {0, "课堂", "http://learning.client.test/login/index?type=1&app=4&courseId=c-903"},
      {4, "已发放", "http://mooc.client.test/work/phone/work-tch?courseId=c-903&classId=k-301"},
      {5, "已发放", "http://mooc.client.test/exam/phone/exam-tch?courseId=c-903&classId=k-301"},
  };
  for (const PageCase& c : pages) {
    SCOPED_TRACE(c.title);
    if (c.cell == 8) {
      ui.tap(home->portalLink());
      ui.advance(0.5);
    } else {
      tapCell(*home, c.cell);
    }
    // The cast gives null for any other screen, so a cell wired to the wrong page stops the test
    // before its options are read.
    auto* page = dynamic_cast<teacherWebViewController*>(navigation->topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->options().appHomeTitle(), c.title);
    EXPECT_EQ(page->options().appHomeLink(), c.link);
    EXPECT_EQ(page->options().toolbarType(), 2);
    back();
  }
  UIViewController* directory = tapCell(*home, 1);
  EXPECT_EQ(ScreenMakers::nameOf(*directory), TeacherCourseDetailViewController::kDirectoryScreen);
  EXPECT_EQ(ScreenMakers::argumentsOf(*directory)["courseId"], "c-903");
  back();
  // The notice is addressed by the class's board, b-301, and not by its class id k-301.
  UIViewController* notice = tapCell(*home, 2);
  EXPECT_EQ(ScreenMakers::nameOf(*notice), TeacherCourseDetailViewController::kNoticeComposer);
  EXPECT_EQ(ScreenMakers::argumentsOf(*notice)["bbsId"], "b-301");
  back();
  // No screen is pushed, so tapCell returns the home. The alert is closed before the next tap so
  // that it does not stay over the grid.
  EXPECT_EQ(tapCell(*home, 3), home) << "management opens nothing";
  EXPECT_EQ(alertMessage(), "暂时无法使用该服务");
  closeAlert();

  // The statistics pages get every class with the first one current.
  tapCell(*home, 6);
  // All five classes are passed on along with the current one, so the statistics pages can switch
  // class themselves and hand the choice back.
  ASSERT_EQ(statisticsArguments["clazzArray"].size(), 5u);
  EXPECT_EQ(statisticsArguments["clazzArray"][0]["ID"], "k-301");
  EXPECT_EQ(statisticsArguments["curClazzId"], "k-301");
  EXPECT_EQ(statisticsArguments["courseId"], "c-903");
  back();
}

// The current class and the loaded discussion group are separate state. Handing back a class
// changes the first, which the cells read when tapped, and leaves the second alone.
TEST_F(OlderTeacherHome, AClassHandedBackMovesTheLinksButNotTheDiscussion) {
  auto* home = open("c-903", "阅读与写作");
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home->discussion().groupInfo(), nullptr);
  EXPECT_EQ(home->discussion().groupInfo()->groupId, "g-540");
  // Keeps the object itself. The comparison below is between pointers, so a second object with the
  // same id k-301 must not take its place.
  const auto first = home->clazz();
  // The same class again, or none: nothing changes.
  home->sendBackClazzInfo(nullptr);
  auto same = std::make_shared<Clazz>();
  same->ID = "k-301";
  home->sendBackClazzInfo(same);
  EXPECT_EQ(home->clazz(), first);

  // The second of the loaded classes, handed over as the statistics pages would do it. No load
  // follows; the cells below simply use the new class.
  home->sendBackClazzInfo(home->moreArray()[1]);
  EXPECT_EQ(home->curSelectedClazzID(), "k-302");
  tapCell(*home, 4);
  auto* homework = dynamic_cast<teacherWebViewController*>(navigation->topViewController());
  ASSERT_NE(homework, nullptr);
  EXPECT_EQ(homework->options().appHomeLink(), "http://mooc.client.test/work/phone/work-tch?courseId=c-903&classId=k-302");
  back();
  // The notice follows the class too: b-302 takes the place of b-301.
  EXPECT_EQ(ScreenMakers::argumentsOf(*tapCell(*home, 2))["bbsId"], "b-302");
  back();
  tapCell(*home, 6);
  EXPECT_EQ(statisticsArguments["curClazzId"], "k-302");
  back();
  // A reload asks the loaded group again, not the second class's.
  const int64_t groups = home->discussion().groupAnswers();
  // Both counts are taken before the reload. Afterwards the topic count must have grown while the
  // group count has not, which shows that the reload skips the group request.
  const int64_t topics = home->discussion().topicAnswers();
  home->discussion().refreshTableView();
  ASSERT_TRUE(until([&] { return home->discussion().topicAnswers() > topics && !home->discussion().isBusy(); }));
  EXPECT_EQ(home->discussion().groupAnswers(), groups);
  EXPECT_EQ(home->discussion().groupInfo()->groupId, "g-540");
  // The group id on the topics shows whose discussion was really loaded, beyond what the screen
  // says its group is.
  EXPECT_EQ(home->discussion().topicList().front()->circleID, "g-540");
}

// The pages bring 20, 20 and 5 topics. The pull-up stays on while fewer topics are held than the
// service reports, and goes off at 45.
TEST_F(OlderTeacherHome, FortyFiveTopicsComeInThreePagesThenTheEndFooter) {
  auto* home = open("c-903", "阅读与写作");
  ASSERT_NE(home, nullptr);
  EXPECT_FALSE(home->discussion().discussTable().isHidden());
  EXPECT_EQ(home->discussion().topTopicList().size(), 2u);
  EXPECT_EQ(home->discussion().topicList().size(), 20u);
  // Despite its name this value holds the number of topics, 45, not a number of pages.
  EXPECT_EQ(home->discussion().totalResultPages(), 45);
  EXPECT_TRUE(home->discussion().discussTable().pullUpRefreshEnabled());
  ASSERT_TRUE(pullUp(*home, 40));
  EXPECT_TRUE(home->discussion().discussTable().pullUpRefreshEnabled());
  ASSERT_TRUE(pullUp(*home, 45));
  EXPECT_EQ(home->discussion().pagesAsked(), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_FALSE(home->discussion().discussTable().pullUpRefreshEnabled());
  // Compares addresses: the table's footer must be the very view that the bars own, not one that
  // looks like it.
  EXPECT_EQ(home->discussion().discussTable().tableView().tableFooterView().get(), &home->discussion().bars().footerView());
  // The ids are gathered in a set, so 45 of them prove that no topic was loaded twice across the
  // three pages.
  std::set<std::string> ids;
  for (const auto& topic : home->discussion().topicList()) ids.insert(topic->ID);
  EXPECT_EQ(ids.size(), 45u);
  // A full list asks for nothing more.
  home->discussion().DidPullUpTriggerRefreshInTableView(home->discussion().discussTable().tableView());
  // Read straight after the pull, without waiting, because a request that had been started would
  // show as busy at once.
  EXPECT_FALSE(home->discussion().isBusy());
  EXPECT_EQ(home->discussion().pagesAsked().size(), 3u);
  // Scrolled down to the topics: the floating bar takes the section bar's place.
  UITableView& table = home->discussion().discussTable().tableView();
  // Section 0 holds the pinned topics and section 1 the others. The offset puts the start of
  // section 1 at the top edge, and the scroll handler is then called by hand.
  table.setContentOffset(CGPointMake(0, table.rectForSection(1).origin.y), false);
  home->discussion().TableViewDidScroll(table);
  ui.advance(0.3);
  EXPECT_FALSE(home->discussion().bars().topHeaderView().isHidden());
  ui.screenshot(screenshotPath("older-teacher-discussion.png", "qm-older-course"));
  // A pull-down asks page 1 again and replaces the list.
  home->discussion().DidPullDownTriggerRefreshInTableView(table);
  // The fourth entry of pagesAsked is the pull-down. The count of 20 afterwards shows that the 45
  // topics were replaced and not added to.
  ASSERT_TRUE(until([&] { return home->discussion().pagesAsked().size() == 4 && !home->discussion().isBusy(); }));
  EXPECT_EQ(home->discussion().pagesAsked().back(), 1);
  EXPECT_EQ(home->discussion().topicList().size(), 20u);
}

// A praise is a toggle, so a second request sent in haste would take back or repeat the first. The
// discussion drops taps while it is busy.
TEST_F(OlderTeacherHome, ASecondPraiseTapWhileOneRunsIsDropped) {
  auto* home = open("c-903", "阅读与写作");
  ASSERT_NE(home, nullptr);
  // The topic is held as a shared object that the list changes in place, so its fields can be read
  // again after each answer.
  const auto topic = home->discussion().topicList().at(3);
  const int64_t count = topic->praiseCount;
  ASSERT_FALSE(topic->isPraise);
  home->discussion().pariseButtionAction(topic);
  home->discussion().pariseButtionAction(topic);  // dropped: the first praise still runs
  ASSERT_TRUE(until([&] { return home->discussion().praiseAnswers() >= 1 && !home->discussion().isBusy(); }));
  // Leaves time for a wrongly sent second request to be answered before the count is checked.
  ui.advance(0.3);
  EXPECT_EQ(home->discussion().praiseAnswers(), 1);
  EXPECT_TRUE(topic->isPraise);
  EXPECT_EQ(topic->praiseCount, count + 1);
  EXPECT_EQ(home->lastToast(), "") << "no second praise was refused";
  // The next tap withdraws it.
  home->discussion().pariseButtionAction(topic);
  ASSERT_TRUE(until([&] { return home->discussion().praiseAnswers() == 2 && !home->discussion().isBusy(); }));
  EXPECT_FALSE(topic->isPraise);
  EXPECT_EQ(topic->praiseCount, count);
}

// The same steps run in two courses. The list changes only after the service agrees, so a refused
// delete must leave the topic where it was.
TEST_F(OlderTeacherHome, DeletingAsCreatorAndAsAPlainMember) {
  struct DeleteCase {
    const char* courseId;
    const char* title;
    bool deleted;
    const char* toast;
  };
  const DeleteCase cases[] = {
      {"c-903", "阅读与写作", true, "删除话题成功！"},
      {"c-915", "文学鉴赏", false, "删除话题失败！"},  // the service refuses a member's delete of another's topic
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.courseId);
    auto* home = open(c.courseId, c.title);
    ASSERT_NE(home, nullptr);
    const size_t before = home->discussion().topicList().size();
    ASSERT_GE(before, 2u);
    const std::string id = home->discussion().topicList()[1]->ID;
    // Section 1 is the topic list, and row 1 matches index 1 of topicList, whose id was noted
    // above.
    home->discussion().sectionCellLabelDeleteTopicWithIndexPath(NSIndexPath::indexPathForRow(1, 1));
    ui.advance(0.3);
    ASSERT_EQ(alertMessage(), "真的要删除话题吗？");
    // Button 1 confirms the question. Nothing is sent before that, which is why the answer is
    // awaited only now.
    UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(1, false);
    ASSERT_TRUE(until([&] { return home->discussion().deleteAnswers() == 1; }));
    EXPECT_EQ(home->lastToast(), c.toast);
    // Both the size and the id at the old place are compared, so a delete of some other topic does
    // not pass for a kept list.
    const bool listed = home->discussion().topicList().size() == before && home->discussion().topicList()[1]->ID == id;
    EXPECT_EQ(listed, !c.deleted);
    if (c.deleted) {
      EXPECT_EQ(home->discussion().topicList().size(), before - 1);
    }
    // The next case opens a home of its own; the old one is taken off the stack first.
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.3);
  }
}

// A pinned topic is listed in both sections, and one confirmed delete must clear both: the pinned
// list goes from 2 to 1 and the topics from 20 to 19. A row left in either would point to a topic
// that is gone.
TEST_F(OlderTeacherHome, ThePinnedTopicDeletedGoesFromBothLists) {
  auto* home = open("c-903", "阅读与写作");
  ASSERT_NE(home, nullptr);
  ASSERT_EQ(home->discussion().topTopicList().size(), 2u);
  const std::string id = home->discussion().topTopicList()[0]->ID;
  ASSERT_EQ(home->discussion().topicList()[0]->ID, id) << "the pinned topic is on the first page too";
  // Row 0 of section 0, through the handler of the pinned rows. It asks the same question as the
  // topic rows do.
  home->discussion().TopTopicCellLabelDeleteTopicWithIndexPath(NSIndexPath::indexPathForRow(0, 0));
  ui.advance(0.3);
  ASSERT_EQ(alertMessage(), "真的要删除话题吗？");
  UIAlertView::visibleAlert()->dismissWithClickedButtonIndex(1, false);
  ASSERT_TRUE(until([&] { return home->discussion().deleteAnswers() == 1; }));
  EXPECT_EQ(home->lastToast(), "删除话题成功！");
  ASSERT_EQ(home->discussion().topTopicList().size(), 1u);
  EXPECT_NE(home->discussion().topTopicList()[0]->ID, id);
  EXPECT_EQ(home->discussion().topicList().size(), 19u);
  EXPECT_NE(home->discussion().topicList()[0]->ID, id);
}

// A pin the service takes reloads the pinned topics, as one made on the topic page
// does; the unpin takes it out again.
TEST_F(OlderTeacherHome, APinAndAnUnpinReloadThePinnedTopics) {
  auto* home = open("c-903", "阅读与写作");
  ASSERT_NE(home, nullptr);
  ASSERT_EQ(home->discussion().topTopicList().size(), 2u);
  // Index 4 lies outside the pinned topics, as the check below confirms, so the pin really adds
  // one.
  const std::string id = home->discussion().topicList().at(4)->ID;
  // Looks the topic up by id on each call, because a reload may put it at any place among the
  // pinned ones. Absent is -1, which pinned turns into false.
  const auto pinnedAt = [&]() -> int64_t {
    for (size_t i = 0; i < home->discussion().topTopicList().size(); ++i)
      if (home->discussion().topTopicList()[i]->ID == id) return static_cast<int64_t>(i);
    return -1;
  };
  const auto pinned = [&] { return pinnedAt() >= 0; };
  ASSERT_FALSE(pinned());
  struct PinCase {
    bool top;
    const char* toast;
    size_t pinnedCount;
  };
  // The toasts are the service's own texts.
  for (const PinCase& c : {PinCase{true, "置顶成功", 3u}, PinCase{false, "已取消置顶", 2u}}) {
    SCOPED_TRACE(c.toast);
    // Taken before the request, so that the reload it causes can be told from the answers already
    // counted.
    const int64_t answers = home->discussion().topicAnswers();
    if (c.top) {
      // Pinning goes through the topic row in section 1. Unpinning goes through the pinned row in
      // section 0, at the place found just now.
      home->discussion().sectionCellLabelSetTopicTopState(true, NSIndexPath::indexPathForRow(4, 1));
    } else {
      ASSERT_TRUE(pinned());
      home->discussion().TopTopicCellLabelSetTopicTopState(false, NSIndexPath::indexPathForRow(pinnedAt(), 0));
    }
    // Waits for the reload and not for the pin's own answer, since the pinned list changes only
    // with it.
    ASSERT_TRUE(until([&] { return home->discussion().topicAnswers() > answers && !home->discussion().isBusy(); }));
    EXPECT_EQ(home->lastToast(), c.toast);
    EXPECT_EQ(home->discussion().topTopicList().size(), c.pinnedCount);
    EXPECT_EQ(pinned(), c.top);
  }
}

// What the topic page sends back changes the row opened last; without such a row
// nothing changes; a topic deleted there leaves the list.
TEST_F(OlderTeacherHome, TheTopicPagesNoticesChangeTheRowOpenedLast) {
  auto* home = open("c-903", "阅读与写作");
  ASSERT_NE(home, nullptr);
  auto& center = NSNotificationCenter::defaultCenter();
  // Held across the notices: they change this same object, so the fields show the effect directly.
  // The two counts are kept to compare against.
  const auto topic = home->discussion().topicList().at(2);
  const int64_t praises = topic->praiseCount, replies = topic->relplyCount;
  center.postNotification(NSNotification{TeacherCourseDetailViewController::kCancelTopReplyFinished, nullptr, Json()});
  EXPECT_EQ(topic->relplyCount, replies) << "no row opened yet";

  // Opens the topic page and makes row 2 the one that later notices apply to.
  home->discussion().didSelectRowAtIndexPath(home->discussion().discussTable().tableView(), NSIndexPath::indexPathForRow(2, 1));
  ui.advance(0.5);
  ASSERT_EQ(ScreenMakers::nameOf(*navigation->topViewController()), TeacherCourseDetailViewController::kTopicPage);
  const Json page = ScreenMakers::argumentsOf(*navigation->topViewController());
  EXPECT_EQ(page["topicId"], topic->ID);
  EXPECT_EQ(page["groupBBSID"], "b-301");
  EXPECT_EQ(page["isReply"], false);
  // One notice can carry a praise and a reply together, and each raises its own count by one. The
  // result is read without waiting, as the observers run during the post.
  center.postNotification(NSNotification{TeacherCourseDetailViewController::kPraiseOrReplyFinished, nullptr,
                                         Json{{"isPraise", true}, {"isAddPraise", true}, {"isReply", true},
                                              {"lastReplyInfo", {{"replyId", "r-1"}, {"content", "同意"}}}}});
  EXPECT_TRUE(topic->isPraise);
  EXPECT_EQ(topic->praiseCount, praises + 1);
  EXPECT_EQ(topic->relplyCount, replies + 1);
  // The same notice that did nothing before now takes one reply away, back to the count at the
  // start.
  center.postNotification(NSNotification{TeacherCourseDetailViewController::kCancelTopReplyFinished, nullptr, Json()});
  EXPECT_EQ(topic->relplyCount, replies);
  back();

  // A deleted topic is found by the id in the notice and not by the row opened last: row 5 goes
  // although row 2 was opened.
  const std::string gone = home->discussion().topicList().at(5)->ID;
  center.postNotification(NSNotification{TeacherCourseDetailViewController::kCancelTopicFinished, nullptr,
                                         Json{{"topicID", gone}, {"groupID", "g-540"}}});
  EXPECT_EQ(home->discussion().topicList().size(), 19u);
  for (const auto& listed : home->discussion().topicList()) EXPECT_NE(listed->ID, gone);
}

// ---- Bad replies from a fake service ----

class OlderTeacherHomeBadReplies : public ::testing::Test {
 protected:
  // Sends the app's requests to the fake service whatever host they name, which has to be in place
  // before a screen loads. No login is needed here.
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(service.port())));
    navigation = UINavigationController::withRootViewController(std::make_shared<UIViewController>());
    navigation->setNavigationBarHidden(true);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    // The least that lets the home reach its topics: one class with a board, its group, and an
    // empty pinned list. The topic list itself is left to each test.
    service.onJson("/gas/course", Json{{"data", Json::array({{{"clazz",
                                                               {{"data", Json::array({{{"id", "k-1"},
                                                                                       {"name", "一班"},
                                                                                       {"bbsid", "b-1"}}})}}}}})}});
    service.onJson("/apis/circle/getCircle",
                   Json{{"result", 1}, {"data", {{"id", "g-1"}, {"bbsid", "b-1"}, {"name", "一班"}}}});
    service.onJson("/apis/topic/getTopTopicList",
                   Json{{"result", 1}, {"data", {{"allCount", 0}, {"list", Json::array()}}}});
  }
  // The screens leave before the host routing is changed back. Idle connections are then closed so
  // that a later request cannot reuse one to this service.
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.5);
    HttpConnectTo::setEveryHost("");
    HttpClient::closeIdleConnections();
  }
  bool until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < end) {
      RunLoop::main().runUntil(done, 0.05);
      ui.advance(0.05);
    }
    return done();
  }
  // Makes a page with the ids from to from + count - 1; topicPage(20, 10, 30) holds "20" to "29".
  // The total is given separately, so a page can announce more topics than it carries.
  static Json topicPage(int from, int count, int64_t total) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i)
      list.push_back({{"id", std::to_string(i)}, {"title", "话题" + std::to_string(i)}, {"createrId", "80002"}});
    return Json{{"result", 1}, {"data", {{"allCount", total}, {"list", list}}}};
  }
  // Returns without waiting for an answer, because the tests wait for different ones: topics in
  // some, the class list in others. The fixture shares ownership, so the screen outlives its
  // removal from the stack.
  TeacherCourseDetailViewController* open() {
    screen = TeacherCourseDetailViewController::initWithCourse(olderTeacherCourse("c-1", "课程"));
    navigation->pushViewController(screen, false);
    ui.advance(0.3);
    return screen.get();
  }

  UIDriver ui{DeviceProfile::iPhone6()};
  OlderCourseTestHome home;
  FakeService service;
  std::shared_ptr<UINavigationController> navigation;
  std::shared_ptr<TeacherCourseDetailViewController> screen;
};

TEST_F(OlderTeacherHomeBadReplies, NoTopicsShowThePromptAsTheFooter) {
  // The reply is valid and simply has no topics, so the table is shown with the prompt in it,
  // unlike the failure cases below, where it stays hidden.
  service.onJson("/apis/topic/getTopicList", topicPage(0, 0, 0));
  auto* home = open();
  ASSERT_TRUE(until([&] { return home->discussion().topicAnswers() == 1 && !home->discussion().isBusy(); }));
  EXPECT_FALSE(home->discussion().discussTable().isHidden());
  EXPECT_FALSE(home->discussion().bars().promptView().isHidden());
  EXPECT_EQ(home->discussion().discussTable().tableView().tableFooterView().get(), &home->discussion().bars().promptView());
  // Pulling down on an empty list only ends the refresh.
  home->discussion().DidPullDownTriggerRefreshInTableView(home->discussion().discussTable().tableView());
  // Neither busy nor a further answer: the pull started no request.
  EXPECT_FALSE(home->discussion().isBusy());
  EXPECT_EQ(home->discussion().topicAnswers(), 1);
}

// First a page fails, then the same page succeeds. The failed one must give back the page number
// and end the busy state, or the next pull would skip a page or be ignored.
TEST_F(OlderTeacherHomeBadReplies, APageWithoutItsListKeepsTheRowsAndNothingHangs) {
  service.onJson("/apis/topic/getTopicList", topicPage(0, 20, 30));
  auto* home = open();
  ASSERT_TRUE(until([&] { return home->discussion().topicAnswers() == 1 && !home->discussion().isBusy(); }));
  ASSERT_EQ(home->discussion().topicList().size(), 20u);
  // The result says success but the list is missing. This is treated as a failed page, not as an
  // empty one, which would wrongly look like the end of the topics.
  service.onJson("/apis/topic/getTopicList", Json{{"result", 1}, {"data", {{"allCount", 30}}}});
  home->discussion().DidPullUpTriggerRefreshInTableView(home->discussion().discussTable().tableView());
  ASSERT_TRUE(until([&] { return home->discussion().topicAnswers() == 2; }));
  EXPECT_FALSE(home->discussion().isBusy());
  EXPECT_EQ(home->discussion().topicList().size(), 20u);
  EXPECT_EQ(home->discussion().currentResultPageIndex(), 1) << "the page steps back, so the same page is asked again";
  EXPECT_EQ(home->lastToast(), "数据获取失败啦O__O，稍后再试试吧");
  // The table has its own updating state besides the discussion's; left on, it would keep the
  // loading row and block the next pull.
  EXPECT_FALSE(home->discussion().discussTable().isUpdating());
  // A topic that moved from page 1 to page 2 meanwhile is listed once, at its new place.
  Json page = topicPage(20, 10, 30);
  // The first of the ten new topics takes the id "5", which page 1 already held. The old row is
  // removed and the new one kept: 20 - 1 + 10 = 29.
  page["data"]["list"][0]["id"] = "5";
  service.onJson("/apis/topic/getTopicList", page);
  home->discussion().DidPullUpTriggerRefreshInTableView(home->discussion().discussTable().tableView());
  ASSERT_TRUE(until([&] { return home->discussion().topicAnswers() == 3 && !home->discussion().isBusy(); }));
  ASSERT_EQ(home->discussion().topicList().size(), 29u);
  std::set<std::string> ids;
  for (const auto& topic : home->discussion().topicList()) ids.insert(topic->ID);
  EXPECT_EQ(ids.size(), 29u);
  // After the removal 19 old rows fill the places 0 to 18, so the new page starts at 19 with the
  // moved topic.
  EXPECT_EQ(home->discussion().topicList()[19]->ID, "5");
}

TEST_F(OlderTeacherHomeBadReplies, AClassListErrorSaysSoAndTheListStaysHidden) {
  // The class list fails with status 500, at the first step of the chain. The later steps depend
  // on a class, so none of them may run.
  service.onJson("/gas/course", Json{{"result", 0}, {"msg", "课程不存在"}}, 500);
  auto* home = open();
  ASSERT_TRUE(until([&] { return home->classAnswers() == 1; }));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  const std::string message = UIAlertView::visibleAlert()->message();
  // Only the beginning is compared, since the text goes on after the bracket. Finding the prefix
  // at position 0 means that the message starts with it.
  EXPECT_EQ(message.rfind("连接课程服务失败（", 0), 0u) << message;
  EXPECT_TRUE(home->discussion().discussTable().isHidden());
  // The spinner has to stop on the failure path too, as no later step is left to stop it.
  EXPECT_FALSE(home->activityIndicator().isAnimating());
  EXPECT_EQ(home->discussion().groupAnswers(), 0);
}

// A captcha demand for the class list opens its page only while the home is the top
// screen; either way the home stays without discussion.
TEST_F(OlderTeacherHomeBadReplies, ACaptchaDemandOpensItsPageOnlyOnTop) {
  // A reply of this form is taken as a demand for a code, although it arrives in the place of the
  // class list.
  const Json demand = {{"unlock_form_path", "http://mooc.client.test/verify/unlock"},
                       {"verify_png_path", "http://mooc.client.test/verify/image"},
                       {"unlock_form_ucodename", "ucode"}};
  for (const bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "another screen on top" : "on top");
    // The answer is held back so that the other screen can be pushed while the request is still
    // open. Otherwise the reply might arrive first and the covered case would not be tested.
    HeldAnswers held;
    service.on("/gas/course", held.answeringJson(demand));
    auto* home = open();
    if (covered) {
      navigation->pushViewController(std::make_shared<UIViewController>(), false);
      ui.advance(0.3);
    }
    held.release();
    // The demand counts as an answer to the class list in both cases, so the wait does not depend
    // on whether a page opens.
    ASSERT_TRUE(until([&] { return home->classAnswers() == 1; }));
    ui.advance(0.5);
    // With nothing presented the cast yields null, so one comparison covers both cases.
    auto* page = dynamic_cast<VerificationCodeViewController*>(home->presentedViewController());
    EXPECT_EQ(page != nullptr, !covered);
    EXPECT_TRUE(home->discussion().discussTable().isHidden());
    EXPECT_FALSE(home->activityIndicator().isAnimating());
    if (page) {
      // The page is closed before the stack is emptied, so that the next round starts without a
      // presented screen.
      page->goBack();
      ASSERT_TRUE(until([&] { return home->presentedViewController() == nullptr; }));
    }
    navigation->popToRootViewControllerAnimated(false);
    ui.advance(0.3);
  }
}

}  // namespace older_teacher_home_test
