// The praise and reader list on the local service as the demo user: a note's 45
// readers paged by 20, the praisers of a note, a notice (32 a page) and a topic,
// the topic's readers, an empty list, a failed one, and the friend button (added,
// a check message asked for, removed after the question, a refusal); the row's
// layout rules.
#include <gtest/gtest.h>

#include <functional>

#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupAPI.h"
#include "app/notes/screens/praise/NotePraiseListCell.h"
#include "app/notes/screens/praise/NotePraiseListViewController.h"
#include "app/group/data/records/NotePraiseListCellInfo.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/HeldServiceAnswers.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace note_praise_list_test {

constexpr const char* kPraiseBianCheng = "3C2B1A09-8F7E-4D6C-B5A4-93827160F001";  // praised by 80003
constexpr const char* kPraiseHulan = "3C2B1A09-8F7E-4D6C-B5A4-93827160F002";      // nobody
constexpr const char* kPraiseFunctions = "3C2B1A09-8F7E-4D6C-B5A4-93827160F003";  // 45 readers

// Each test gets a signed-in demo user, a running local service and a window whose navigation
// controller holds an empty root. Tests push the list with open(), drive it through the helpers
// below and read the screen's own rows, hints and load count.
class NotePraiseListTest : public ::testing::Test {
 protected:
  // The sign-in to the store comes before the service login, and the screen is registered before
  // any test asks ScreenMakers for it. A fatal failure here makes gtest skip the test body, though
  // TearDown still runs.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(service_.ok()) << service_.error();
    ASSERT_TRUE(service_.logIn());
    // AppState is shared by the whole process, so this override outlives the fixture unless
    // TearDown puts nullptr back.
    AppState::shared().setInternetReach([] { return 1; });
    NotePraiseListViewController::install();
    root_ = std::make_shared<UIViewController>();
    nav_ = UINavigationController::withRootViewController(root_);
    nav_->setNavigationBarHidden(true);
    ui_.window().setRootViewController(nav_);
    ui_.advance(0.3);
    // Records are cleared last, so that screenStubsNamed() counts screens opened by the test
    // itself and not by an earlier one.
    RecordingScreenStub::clearRecords();
  }
  void TearDown() override {
    ScreenMakers::removeMaker(NotePraiseListViewController::kScreen);
    // The main queue runs its blocks in order, so once this one has run, those queued before it
    // have run too, while the fixture's members still exist. The block writes to a local by
    // reference, so the wait has to finish before TearDown returns.
    bool drained = false;
    DispatchQueue::main().async([&] { drained = true; });
    RunLoop::main().runUntil([&] { return drained; });
    AppState::shared().setInternetReach(nullptr);
  }
  // Alternates between the run loop, which delivers answers, and the UI clock, which moves layout
  // and animations; a condition may need both. At most 300 steps of 0.05 give 15 seconds of UI
  // time, and the last check catches what the final step brought.
  bool waitFor(const std::function<bool()>& done) {
    for (int step = 0; step < 300; ++step) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.1);
      ui_.advance(0.05);
    }
    return done();
  }
  // Builds the screen by its registered name, as the app would, then waits for the first load to
  // finish. A failed load counts as finished too, which the failure test relies on. The result is
  // null when no such screen could be made, so callers assert on it before use.
  std::shared_ptr<NotePraiseListViewController> open(const Json& arguments) {
    auto screen = std::dynamic_pointer_cast<NotePraiseListViewController>(
        ScreenMakers::make(NotePraiseListViewController::kScreen, arguments));
    EXPECT_TRUE(screen);
    if (!screen) return nullptr;
    nav_->pushViewController(screen, false);
    ui_.advance(0.3);
    EXPECT_TRUE(waitFor([&] { return screen->finishedLoads() >= 1; }));
    return screen;
  }
  // The load count is taken before the pull-up is triggered, so an answer that comes at once is
  // still seen as a new load. Calling the table's delegate method directly spares the test a drag
  // gesture.
  bool nextPage(NotePraiseListViewController& screen) {
    const int64_t loads = screen.finishedLoads();
    screen.DidPullUpTriggerRefreshInTableView(screen.tableView().tableView());
    return waitFor([&] { return screen.finishedLoads() > loads; });
  }
  // The row is scrolled to the middle and given a moment of layout first, because a table has
  // cells just for rows near the visible area. The pointer belongs to the table and can go stale
  // when the row is redrawn, so fetch it again after each change. Null means no such person among
  // the loaded rows.
  NotePraiseListCell* rowCell(NotePraiseListViewController& screen, const std::string& uid) {
    UITableView& table = screen.tableView().tableView();
    for (size_t i = 0; i < screen.rows().size(); ++i) {
      if (screen.rows()[i]->ID != uid) continue;
      const NSIndexPath path = NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0);
      table.scrollToRowAtIndexPath(path, UITableViewScrollPositionMiddle, false);
      ui_.advance(0.1);
      return dynamic_cast<NotePraiseListCell*>(table.cellForRowAtIndexPath(path));
    }
    return nullptr;
  }
  // Returns the very record the screen holds, not a copy: a test sees later changes through it,
  // and what it writes there shows on the next reload.
  std::shared_ptr<NotePraiseListCellInfo> row(NotePraiseListViewController& screen, const std::string& uid) {
    for (const auto& entry : screen.rows())
      if (entry->ID == uid) return entry;
    return nullptr;
  }
  // Compares with the last hint shown, so a hint with the same text from an earlier step would
  // pass at once. Steps in one test should expect different texts in turn.
  bool hintShows(NotePraiseListViewController& screen, const std::string& text) {
    return waitFor([&] { return screen.lastHint() == text; });
  }

  // The badges' counts, held back while a test needs them out.
  std::shared_ptr<HeldServiceAnswers> petals_ =
      std::make_shared<HeldServiceAnswers>(std::set<std::string>{"/apis/user/getUsersTong"});
  // petals_ has to be declared above this member: members are built in declaration order, and the
  // service's options are made from it.
  LocalServiceFixture service_{"qm-note-praise-list", HeldServiceAnswers::options(petals_)};
  StoreTestHome home_;
  UIDriver ui_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<UINavigationController> nav_;
};

// The 45 readers arrive as 20, 20 and 5, so the row count goes 20, 40, 45. The third page is the
// one that must set hasAll() and switch the pull-up off.
TEST_F(NotePraiseListTest, ANotesFortyFiveReadersComeInPagesOfTwentyAndTheListEnds) {
  auto screen = open(Json{{"toShowNoteReadMemberList", true},
                          {"noteCid", kPraiseFunctions},
                          {"createrId", "80001"},
                          {"toolbarTitle", "阅读详情"}});
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->titleBar().title(), "阅读详情");
  ASSERT_EQ(screen->rows().size(), 20u);
  EXPECT_FALSE(screen->hasAll());
  EXPECT_TRUE(screen->tableView().pullUpRefreshEnabled());
  EXPECT_EQ(screen->rows()[0]->name, "林雨桐");
  EXPECT_EQ(screen->rows()[0]->unit, "青川大学");
  // Two readers on the first page differ in the friend mark, which shows that it is set for each
  // person and not for the page as a whole.
  ASSERT_TRUE(row(*screen, "810003"));
  EXPECT_TRUE(row(*screen, "810003")->attentioned) << "a friend of the demo user";
  EXPECT_FALSE(row(*screen, "810001")->attentioned);
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-praise-readers.png")));

  ASSERT_TRUE(nextPage(*screen));
  EXPECT_EQ(screen->rows().size(), 40u);
  ASSERT_TRUE(nextPage(*screen));
  EXPECT_EQ(screen->rows().size(), 45u);
  EXPECT_TRUE(screen->hasAll());
  EXPECT_FALSE(screen->tableView().pullUpRefreshEnabled());
  UITableView& table = screen->tableView().tableView();
  // The natural bottom is the content height less the full frame height; taking off just half
  // leaves the table half a frame past its end, as if pulled up. The max keeps the offset from
  // going negative when the content is short.
  table.setContentOffset(CGPointMake(0, std::max(0.0, table.contentSize().height - table.frame().size.height / 2)),
                         false);
  EXPECT_TRUE(screen->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table));
  ASSERT_NE(screen->hints().endFooter(), nullptr);
  EXPECT_EQ(screen->hints().endFooter()->text(), "亲，已经到底啦~(>_<)~~");

  // A pull-down starts again from the first page.
  const int64_t loads = screen->finishedLoads();
  screen->DidPullDownTriggerRefreshInTableView(table);
  ASSERT_TRUE(waitFor([&] { return screen->finishedLoads() > loads; }));
  // Back from 45 to 20 shows that the first page replaced the rows; had it been appended there
  // would be 65.
  EXPECT_EQ(screen->rows().size(), 20u);
  EXPECT_FALSE(screen->hasAll());
}

// The counts arrive after the page and redraw some rows. A redraw of the whole table would swap
// the cell under a resting finger and lose its tap, so this test pins down that unchanged rows are
// left alone.
TEST_F(NotePraiseListTest, BadgesThatArriveUnderARestingFingerRedrawTheirRowsAndKeepTheTap) {
  // Arming comes before the screen opens, or the counts could arrive before the finger is down.
  // The page's own request is not held, so open() still finishes.
  petals_->arm();
  auto screen = open(Json{{"toShowNoteReadMemberList", true}, {"noteCid", kPraiseFunctions}, {"createrId", "80001"}});
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return petals_->held() >= 1; })) << "the counts are asked once the page is shown";
  // A person not in the list gives row -1, which the ASSERT_GE checks below turn into a failure
  // before the path reaches the table.
  const auto rowOf = [&](const std::string& uid) {
    for (size_t i = 0; i < screen->rows().size(); ++i)
      if (screen->rows()[i]->ID == uid) return NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0);
    return NSIndexPath::indexPathForRow(-1, 0);
  };
  // 810011 has no counts in the sample data, so its row does not change; the rows
  // under it (810012 …) have. The finger rests on the top row shown.
  UITableView& table = screen->tableView().tableView();
  const NSIndexPath restedRow = rowOf("810011"), countedRow = rowOf("810012");
  ASSERT_GE(restedRow.row, 0);
  ASSERT_GE(countedRow.row, 0);
  table.scrollToRowAtIndexPath(restedRow, UITableViewScrollPositionTop, false);
  ui_.advance(0.1);
  auto* rested = dynamic_cast<NotePraiseListCell*>(table.cellForRowAtIndexPath(restedRow));
  ASSERT_NE(rested, nullptr);
  // The counted row has to be on screen as well, since its redraw is checked through its cell.
  ASSERT_NE(table.cellForRowAtIndexPath(countedRow), nullptr);
  EXPECT_FALSE(row(*screen, "810012")->petalInfo);
  const CGPoint point = UIDriver::screenCenterOf(rested->nameLabel());
  auto& touches = UITouchInjector::shared();
  const int finger = touches.touchDown(point);
  ASSERT_GE(finger, 0);
  // The highlight comes only after the table's delay, so the clock is moved just past it. Without
  // this the test could not tell a lost highlight from one that had not started.
  ui_.advance(UITableView::kHighlightDelay + 0.05);
  ASSERT_TRUE(rested->isHighlighted());

  petals_->release();
  // waitFor() is not used here because it also advances the UI. This way the records are checked
  // as soon as the counts are in, and the single 0.05 step after it gives the rows their chance to
  // redraw.
  RunLoop::main().runUntil([&] { return row(*screen, "810012")->petalInfo != nullptr; }, 30);
  ASSERT_TRUE(row(*screen, "810012")->petalInfo);
  EXPECT_FALSE(row(*screen, "810011")->petalInfo);
  ui_.advance(0.05);
  // This compares pointers: an equal-looking new cell would fail, because the touch belongs to the
  // old one.
  EXPECT_EQ(table.cellForRowAtIndexPath(restedRow), rested) << "the unchanged row keeps its cell";
  EXPECT_TRUE(rested->isHighlighted()) << "and the finger's highlight";
  auto* redrawn = dynamic_cast<NotePraiseListCell*>(table.cellForRowAtIndexPath(countedRow));
  ASSERT_NE(redrawn, nullptr);
  EXPECT_EQ(redrawn->info(), row(*screen, "810012")) << "the row with counts is drawn with its record";
  // The finger lifts where it went down, so the whole sequence is one tap. Exactly one person
  // screen shows that the tap was neither lost nor doubled by the redraw.
  touches.touchUp(finger, point);
  ui_.advance(0.3);
  const auto opened = screenStubsNamed(NotePraiseListViewController::kPersonScreen);
  ASSERT_EQ(opened.size(), 1u) << "the tap under the answer opens the person";
  EXPECT_EQ(opened[0].arguments["userUUID"], "810011");
}

// One table runs through the four kinds of list, each picked by its arguments alone. The topic is
// praised first so that its list has somebody in it.
TEST_F(NotePraiseListTest, TitlesAndPagesOfThePraiseLists) {
  ASSERT_TRUE(GroupAPI::praiseTopic("80001", "2001"));
  struct Case {
    // A firstPage of 0 means the exact count is not checked, just that the list is not empty.
    // lastPage tells whether the first load already holds everyone.
    const char* what;
    Json arguments;
    std::string title;
    size_t firstPage;
    bool lastPage;
  };
  const std::vector<Case> cases{
      {"a note's praise", Json{{"relationId", kPraiseBianCheng}, {"praiseCount", 1}}, "1人觉得这个笔记很赞", 1, true},
      {"a notice's praise, 32 a page",
       Json{{"type", 1}, {"from", 1}, {"noticeId", "70002"}, {"praiseCount", 33}}, "33人觉得这个通知很赞", 32, false},
      {"a topic's praise", Json{{"type", 1}, {"topicId", "2001"}, {"praiseCount", 1}}, "1人觉得这个话题很赞", 1, true},
      {"a topic's readers",
       Json{{"toShowTopicReadMemberList", true}, {"topicId", "2001"}, {"createrId", "80002"}, {"toolbarTitle", "阅读详情"}}, "阅读详情", 0,
       true},
  };
  for (const Case& c : cases) {
    auto screen = open(c.arguments);
    ASSERT_TRUE(screen) << c.what;
    EXPECT_EQ(screen->titleBar().title(), c.title) << c.what;
    if (c.firstPage > 0) {
      EXPECT_EQ(screen->rows().size(), c.firstPage) << c.what;
    }
    EXPECT_FALSE(screen->rows().empty()) << c.what;
    EXPECT_EQ(screen->hasAll(), c.lastPage) << c.what;
    // Reached by the notice case alone: 33 praisers at 32 a page leave one for the second page,
    // which brings the rows to 33 and ends the list.
    if (!c.lastPage) {
      ASSERT_TRUE(nextPage(*screen)) << c.what;
      EXPECT_EQ(screen->rows().size(), 33u) << c.what;
      EXPECT_TRUE(screen->hasAll()) << c.what;
      ui_.advance(0.5);
      EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-praise-praisers.png")));
    }
    // Each case starts again from the root, so screens do not pile up on the navigation stack.
    nav_->popViewControllerAnimated(false);
    ui_.advance(0.3);
  }
}

// The two outcomes use different placeholders: an empty answer shows a message with the reload
// view hidden, while a failed load shows the reload view. Rows are empty in both, so the hints are
// what tells them apart.
TEST_F(NotePraiseListTest, AnEmptyListAndAFailedOneSayWhatHappened) {
  auto empty = open(Json{{"relationId", kPraiseHulan}, {"praiseCount", 0}});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->rows().empty());
  ASSERT_NE(empty->hints().messageView(), nullptr);
  EXPECT_EQ(empty->hints().messageView()->message(), "数据为空");
  EXPECT_TRUE(empty->hints().refreshView()->isHidden());
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-praise-empty.png")));
  nav_->popViewControllerAnimated(false);

  // These arguments carry no id of anything to list, and the load ends as a failed one.
  auto failed = open(Json{{"type", 1}, {"from", 2}});
  ASSERT_TRUE(failed);
  EXPECT_TRUE(failed->rows().empty());
  EXPECT_FALSE(failed->hints().refreshView()->isHidden());
  EXPECT_FALSE(ui_.findViewsByText("点击屏幕 重新加载").empty());
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-praise-failed.png")));
  // A tap on the placeholder asks again.
  const int64_t loads = failed->finishedLoads();
  // The second try fails as well, so the load count must rise while the placeholder stays up.
  // Checking the placeholder alone would not show that the tap did anything.
  ui_.tap(*failed->hints().refreshView());
  ASSERT_TRUE(waitFor([&] { return failed->finishedLoads() > loads; }));
  EXPECT_FALSE(failed->hints().refreshView()->isHidden());
}

// The steps build on each other: 810001 is added first and is the friend removed later, so their
// order matters.
TEST_F(NotePraiseListTest, TheFriendButtonAddsAsksForACheckMessageAndRemovesAfterTheQuestion) {
  auto screen = open(Json{{"type", 1}, {"from", 1}, {"noticeId", "70002"}, {"praiseCount", 33}});
  ASSERT_TRUE(screen);
  // The badges' counts redraw the rows they change, and a redrawn row's cell is a
  // new one: a tap under them would be lost. They come once, after the page.
  ASSERT_TRUE(waitFor([&] { return row(*screen, "810001") && row(*screen, "810001")->petalInfo; }));

  // A directory person becomes a friend at once.
  NotePraiseListCell* cell = rowCell(*screen, "810001");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->friendButton().currentTitle(), "+好友");
  ui_.tap(cell->friendButton());
  ASSERT_TRUE(hintShows(*screen, "添加好友成功")) << "the last hint: \"" << screen->lastHint() << "\"";
  EXPECT_TRUE(row(*screen, "810001")->attentioned);
  EXPECT_FALSE(screen->isAddorCancelFriend());
  // The cell is fetched again because adding a friend changes the row, and the old pointer may no
  // longer be the one on screen.
  cell = rowCell(*screen, "810001");
  EXPECT_EQ(cell->friendButton().currentTitle(), "已是好友");

  // A user who checks requests: the check message opens, the row stays.
  cell = rowCell(*screen, "80002");
  ASSERT_NE(cell, nullptr);
  ui_.tap(cell->friendButton());
  ASSERT_TRUE(waitFor([&] { return !screenStubsNamed("SendCheckMessageViewController").empty(); }));
  EXPECT_EQ(screenStubsNamed("SendCheckMessageViewController")[0].arguments["friendid"], "80002");
  EXPECT_FALSE(row(*screen, "80002")->attentioned);
  // The check message screen covers the list, so it is popped before the next row can be tapped.
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.3);

  // Removing asks first; "取消" keeps the friend, "确定" removes.
  cell = rowCell(*screen, "810001");
  ui_.tap(cell->friendButton());
  ui_.advance(0.3);
  ASSERT_NE(screen->deleteAlert(), nullptr);
  EXPECT_EQ(screen->deleteAlert()->title(), "提示");
  EXPECT_EQ(screen->deleteAlert()->message(), "您确定要删除好友？");
  screen->deleteAlert()->tapButtonAtIndex(0);
  // The first question must be gone before the button is tapped again, or the tap would meet the
  // alert and not the row.
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() == nullptr; }));
  EXPECT_TRUE(row(*screen, "810001")->attentioned);
  cell = rowCell(*screen, "810001");
  ui_.tap(cell->friendButton());
  ui_.advance(0.3);
  ASSERT_NE(screen->deleteAlert(), nullptr);
  screen->deleteAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(hintShows(*screen, "删除好友成功"));
  EXPECT_FALSE(row(*screen, "810001")->attentioned);

  // A refused removal shows the service's text and changes nothing.
  auto stranger = row(*screen, "810002");
  ASSERT_TRUE(stranger);
  // The service does not count 810002 as a friend. Marking the record by hand and reloading makes
  // the button offer removal, which the service then refuses; the mark must still be set
  // afterwards, as a refusal leaves the record untouched.
  stranger->attentioned = true;
  screen->tableView().reloadData();
  cell = rowCell(*screen, "810002");
  ui_.tap(cell->friendButton());
  ui_.advance(0.3);
  ASSERT_NE(screen->deleteAlert(), nullptr);
  screen->deleteAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(hintShows(*screen, "对方还不是您的好友"));
  EXPECT_TRUE(stranger->attentioned);
  EXPECT_TRUE(waitFor([] { return UIAlertView::visibleAlert() == nullptr; }));
  EXPECT_EQ(screen->deleteAlert(), nullptr) << "an answered question is let go";
}

// The cell is tested alone, with no table or service. The sign-in is still needed, because the row
// compares its person with the signed-in user to hide the friend button.
TEST(NotePraiseListCellTest, TheRowPlacesItsPartsByWhatTheRecordHolds) {
  StoreTestHome home;
  StoreTestHome::signIn("80001", "20001");
  // nameY is 10 when a second line stands under the name and 18 when unit and time are both empty
  // and the name sits lower on its own.
  struct Case {
    const char* what;
    std::string id, unit;
    double time;
    bool friendShown;
    double nameY;
  };
  for (const Case& c : std::vector<Case>{{"another person", "810001", "青川大学", 1766000000000.0, true, 10},
                                         {"the user's own row", "80001", "青川大学", 1766000000000.0, false, 10},
                                         {"no unit and no time", "810002", "", 0, true, 18}}) {
    auto info = std::make_shared<NotePraiseListCellInfo>();
    info->ID = c.id;
    info->name = "某人";
    info->unit = c.unit;
    info->time = c.time;
    NotePraiseListCell cell;
    cell.setFrame(CGRectMake(0, 0, 375, 60));
    cell.configCell(info);
    // Layout is called by hand because the cell is in no window that would do it.
    cell.layoutSubviews();
    EXPECT_EQ(!cell.friendButton().isHidden(), c.friendShown) << c.what;
    EXPECT_EQ(cell.nameLabel().frame().origin.y, c.nameY) << c.what;
    EXPECT_EQ(cell.timeLabel().text().empty(), c.time == 0) << c.what;
    if (c.unit.empty()) {
      EXPECT_EQ(cell.timeLabel().frame().size.width, 0) << c.what;
    }
    // The button ends 20 points from the right edge (295 + 60 = 355 of 375) and is centred in the
    // 60-point row. Its frame is the same when it is hidden.
    EXPECT_EQ(cell.friendButton().frame(), CGRectMake(375 - 80, 15, 60, 30)) << c.what;
  }
  EXPECT_EQ(NotePraiseListCell::getTimeForm(0), "");
}

}  // namespace note_praise_list_test
