// The note page on the local service as the demo user: a note with a reply and a
// praiser, a note without replies, 24 replies paged by ten and sorted, a jump to a
// floor, a failed floor lookup; and the target's page and row as a table.
#include <gtest/gtest.h>

#include <functional>

#include "app/foundation/state/AppState.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/screens/composer/NewTopicReplyView.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/page/NoteReplyViewController.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/widgets/LinkedTextView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/system/MediaAccess.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace note_reply_page_test {

constexpr const char* kPageReplied = "3C2B1A09-8F7E-4D6C-B5A4-93827160F001";  // one reply, praised by 80003
constexpr const char* kPageQuiet = "3C2B1A09-8F7E-4D6C-B5A4-93827160F002";    // no replies

// Floors reach these helpers as strings counted from 1, while rows are counted from 0 within one
// page of ten. Each case checks the page and both row results for the same floor, and the failure
// text names the floor and the loaded count.
TEST(NoteReplyFloorsTest, TheTargetsPageAndRow) {
  struct Case {
    const char* floor;
    // The number of rows already loaded. It limits the row results, so that a floor beyond the
    // loaded rows still gives an index inside the list.
    size_t loaded;
    int64_t page, ascending, descending;
  };
  // The expected pages fit (floor - 1) / 10 + 1 and the ascending rows (floor - 1) % 10: floor 23
  // gives 22 / 10 + 1 = 3 and row 2. The descending rows fit 9 - floor % 10, so floor 23 gives row
  // 6. Floor 30 would be row 9, but with 4 rows loaded it is held to 3, and with none loaded the
  // result is 0. An empty floor gives page 0.
  for (const Case& c : std::vector<Case>{{"", 10, 0, 0, 0},
                                         {"1", 10, 1, 0, 8},
                                         {"10", 10, 1, 9, 9},
                                         {"11", 10, 2, 0, 8},
                                         {"23", 10, 3, 2, 6},
                                         {"30", 10, 3, 9, 9},
                                         {"30", 4, 3, 3, 3},
                                         {"23", 0, 3, 0, 0}}) {
    EXPECT_EQ(NoteReplyFloors::orderReplyPageNum(c.floor), c.page) << c.floor;
    EXPECT_EQ(NoteReplyFloors::orderReplyFloorAsce(c.floor, c.loaded), c.ascending) << c.floor << "/" << c.loaded;
    EXPECT_EQ(NoteReplyFloors::orderReplyFloorDesc(c.floor, c.loaded), c.descending) << c.floor << "/" << c.loaded;
  }
  // The wording changes between three and four: up to three praisers the count stands alone, from
  // four on "等" goes before it. Zero gives an empty string, and the leading space is part of the
  // other texts.
  EXPECT_EQ(NotePraiseHeader::praiseCountText(0), "");
  EXPECT_EQ(NotePraiseHeader::praiseCountText(3), " 3人赞过");
  EXPECT_EQ(NotePraiseHeader::praiseCountText(4), " 等4人赞过");
}

class NoteReplyPageTest : public ::testing::Test {
 protected:
  // The order matters: the user is signed in and the service session opened before any page
  // exists, and the note tables are created before a page or the reply cache can use them. The
  // ASSERT lines end the set-up at the first failure.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(service_.ok()) << service_.error();
    ASSERT_TRUE(service_.logIn());
    NoteSqlite store;
    ASSERT_TRUE(store.createNoteSqlite());
    ASSERT_TRUE(store.createNoteTables());
    // The reach function is set on the shared AppState, so it outlives this fixture unless it is
    // taken off again in TearDown.
    AppState::shared().setInternetReach([] { return 1; });
    // An empty root controller lies under the note pages, so that a test can pop its page and push
    // another on the same navigation controller.
    root_ = std::make_shared<UIViewController>();
    nav_ = UINavigationController::withRootViewController(root_);
    nav_->setNavigationBarHidden(true);
    ui_.window().setRootViewController(nav_);
    ui_.advance(0.3);
  }
  // Work that a test left on the main queue may still refer to the page or the service. The main
  // queue runs its blocks in order, so once this last block has run, the ones queued before it
  // have run too. This happens before the fixture's members are destroyed.
  void TearDown() override {
    bool drained = false;
    DispatchQueue::main().async([&] { drained = true; });
    RunLoop::main().runUntil([&] { return drained; });
    AppState::shared().setInternetReach(nullptr);
  }
  // Turns the run loop and the UI clock by turns, because replies arrive through the first and
  // animations move with the second. It gives up after 300 rounds and returns false, which the
  // callers turn into a failure with ASSERT_TRUE.
  bool waitFor(const std::function<bool()>& done) {
    for (int step = 0; step < 300; ++step) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.1);
      ui_.advance(0.05);
    }
    // Asked once more, since the last advance may have made the condition true.
    return done();
  }
  // Builds the page for a note as user 80001 and pushes it without animation. The set function
  // runs after the defaults and before the push, so a jump target is in place before the page
  // comes on screen and starts to load.
  std::shared_ptr<NoteReplyViewController> open(const std::string& noteCid,
                                                const std::function<void(NoteReplyViewController&)>& set = {}) {
    auto page = std::make_shared<NoteReplyViewController>();
    page->noteCid = noteCid;
    page->uid = "80001";
    if (set) set(*page);
    nav_->pushViewController(page, false);
    ui_.advance(0.3);
    return page;
  }
  // Waits for three things together. The loading flag alone is not enough, because it can also be
  // false before the replies are asked for; the note and the footer label show that the page got
  // that far.
  bool loaded(NoteReplyViewController& page) {
    return waitFor([&] { return page.noteInfor && !page.replies().isLoadingReplyData() && page.footerLabel(); });
  }
  // Collects the text of the top-level replies in list order. Answers under a reply are not
  // included, as they sit in that reply's own subReplyListArray.
  static std::vector<std::string> contents(const NoteReplyViewController& page) {
    std::vector<std::string> shown;
    for (const auto& reply : page.replyDataArray()) shown.push_back(reply->replyContent);
    return shown;
  }

  // Members are destroyed in reverse order, so the controllers go before the UI driver and the
  // service goes last.
  LocalServiceFixture service_{"qm-note-reply-page"};
  StoreTestHome home_;
  UIDriver ui_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<UINavigationController> nav_;
};

TEST_F(NoteReplyPageTest, ANoteWithAReplyAndAPraiserAndOneWithout) {
  auto page = open(kPageReplied);
  ASSERT_TRUE(loaded(*page));
  EXPECT_EQ(page->titleBar().title(), "笔记");
  EXPECT_EQ(page->noteInfor->title, "边城");
  EXPECT_EQ(contents(*page), std::vector<std::string>{"我也喜欢这本"});
  EXPECT_EQ(page->footerLabel()->text(), "没有更多评论了");
  // The order row and the sort button follow different rules: this note has a praiser, so the row
  // is needed, yet the button in it stays hidden with a single reply.
  EXPECT_TRUE(page->needShowOrderBy()) << "the note has a praiser";
  EXPECT_EQ(page->header().praiseCountLabel().text(), " 1人赞过");
  EXPECT_FALSE(page->header().praiseNamesLabel().text().empty());
  EXPECT_TRUE(page->header().sortButton().isHidden()) << "one reply: no sort";
  UITableView& table = page->replyTable().tableView();
  // Section 0 holds the note itself as one row and section 1 the replies, so row numbers of
  // replies count from 0 in section 1.
  EXPECT_EQ(table.numberOfRowsInSection(0), 1);
  EXPECT_EQ(table.numberOfRowsInSection(1), 1);
  EXPECT_GT(page->topicCellHeight(), 0);
  ui_.advance(1.5);  // the loading hint fades
  EXPECT_TRUE(ui_.screenshot(screenshotPath("note-page-replied.png")));

  // The first page leaves the stack before the next one is pushed. The local pointer still keeps
  // its controller alive until the test ends.
  nav_->popViewControllerAnimated(false);
  auto quiet = open(kPageQuiet);
  ASSERT_TRUE(loaded(*quiet));
  EXPECT_TRUE(quiet->replyDataArray().empty());
  EXPECT_EQ(quiet->footerLabel()->text(), "暂无评论");
  EXPECT_FALSE(quiet->needShowOrderBy());
  EXPECT_TRUE(quiet->header().sortButton().isHidden());
}

TEST_F(NoteReplyPageTest, RepliesPageInByTenSortAndJumpToAFloor) {
  // The replies are stored before the page opens, so the first load already sees all 24. They go
  // in one by one, which makes reply n stand on floor n.
  for (int n = 1; n <= 24; ++n)
    ASSERT_TRUE(NoteApi::submitReply("第" + std::to_string(n) + "条", kPageQuiet, "80001", "", {}, 0)) << n;
  auto page = open(kPageQuiet);
  ASSERT_TRUE(loaded(*page));
  // 24 replies make pages of 10, 10 and 4. The first load brings 10 rows, while the total of 24
  // and the 3 pages are known at once.
  EXPECT_EQ(page->replyDataArray().size(), 10u);
  EXPECT_EQ(page->replies().totalPage(), 3);
  EXPECT_EQ(page->replies().totalResult(), 24);
  EXPECT_FALSE(page->header().sortButton().isHidden());
  // Two pulls at the bottom bring the rest: 10 + 10 = 20, then 20 + 4 = 24. Each pull waits for
  // its own load to end, so that the next one does not meet a load in progress.
  for (size_t loadedCount : {20u, 24u}) {
    page->replyTable().delegate()->DidPullUpTriggerRefreshInTableView(page->replyTable().tableView());
    ASSERT_TRUE(waitFor([&] { return !page->replies().isLoadingReplyData() && page->replyDataArray().size() == loadedCount; }))
        << loadedCount;
  }
  EXPECT_EQ(page->footerLabel()->text(), "没有更多评论了");
  EXPECT_EQ(contents(*page).front(), "第1条");
  const size_t asks = page->replyDataArray().size();
  page->replyTable().delegate()->DidPullUpTriggerRefreshInTableView(page->replyTable().tableView());
  // Checked right after the pull without turning the run loop, so the page must decide during the
  // call itself that page 3 of 3 is the last.
  EXPECT_FALSE(page->replies().isLoadingReplyData()) << "nothing beyond the last page";
  EXPECT_EQ(page->replyDataArray().size(), asks);

  // The switch: newest first from the first page.
  page->sortButtonAction();
  // The list shrinks from 24 rows to 10, so the size shows that the switch threw away the loaded
  // pages and began again with the first one.
  ASSERT_TRUE(waitFor([&] { return !page->replies().isLoadingReplyData() && page->replyDataArray().size() == 10; }));
  EXPECT_EQ(page->sortOrderType, 1);
  EXPECT_TRUE(page->header().sortButton().isSelected());
  EXPECT_EQ(contents(*page).front(), "第24条");
  ui_.advance(1.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("note-page-replies.png")));

  // A jump to floor 23 loads page 3 first.
  nav_->popViewControllerAnimated(false);
  // The floor is given here, so the page can work out its page number from "23" directly and the
  // reply id does not have to exist.
  auto jump = open(kPageQuiet, [](NoteReplyViewController& p) {
    p.showOrderReply = true;
    p.orderReplyId = "any";
    p.orderReplyFloor = "23";
  });
  ASSERT_TRUE(loaded(*jump));
  EXPECT_EQ(jump->replies().currPageNum(), 3);
  // Page 3 holds floors 21 to 24 and is the one page loaded. Floor 23 is therefore row (23 - 1) %
  // 10 = 2 of these four, which the last check confirms.
  EXPECT_EQ(contents(*jump), (std::vector<std::string>{"第21条", "第22条", "第23条", "第24条"}));
  EXPECT_EQ(NoteReplyFloors::orderReplyFloorAsce(jump->orderReplyFloor, jump->replyDataArray().size()), 2);
}

TEST_F(NoteReplyPageTest, AFloorLookupThatFailsShowsItsTextAndLoadsNoNote) {
  // With the floor "-100" the page first asks the service where the reply stands. An unknown reply
  // id makes that request fail.
  auto page = open(kPageReplied, [](NoteReplyViewController& p) {
    p.showOrderReply = true;
    p.orderReplyId = "no-such-reply";
    p.orderReplyFloor = "-100";
  });
  // Waits for the hint instead of using loaded(), which needs a note and would run through all its
  // rounds here.
  ASSERT_TRUE(waitFor([&] { return !page->pageHints().lastHint().empty(); }));
  EXPECT_EQ(page->pageHints().lastHint(), "回复不存在") << "the service's text";
  // Gives a note request time to show itself, so that the null note below means that none was
  // loaded and not just that it is early.
  ui_.advance(0.5);
  EXPECT_EQ(page->noteInfor, nullptr);

  // A known reply: its position comes first, then the note.
  nav_->popViewControllerAnimated(false);
  auto found = open(kPageReplied, [](NoteReplyViewController& p) {
    p.showOrderReply = true;
    p.orderReplyId = "r-1";
    p.orderReplyFloor = "-100";
  });
  ASSERT_TRUE(loaded(*found));
  // The floor found by the service replaces "-100" in the page. Floor 1 lies on page 1, so the
  // page counts as the first one.
  EXPECT_EQ(found->orderReplyFloor, "1");
  EXPECT_TRUE(found->isFirstPage());
}

TEST_F(NoteReplyPageTest, RepliesAreSentDeletedAndPraisedInPlace) {
  std::vector<std::string> refreshed;
  // A null object takes the notification from any sender. One without a "noteCid" would be
  // recorded as an empty string and fail the comparison below.
  const auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      NoteSyncManage::NOTIFICATION_REFRESH_SINGLE_NOTE, nullptr,
      [&](const NSNotification& note) { refreshed.push_back(note.userInfo.value("noteCid", std::string())); });
  auto page = open(kPageReplied);
  ASSERT_TRUE(loaded(*page));
  ASSERT_EQ(page->replyDataArray().size(), 1u);

  // A reply to the note on the last page, in ascending order: appended at once.
  page->changes().submitReplyWords("我也在读", "", {});
  EXPECT_EQ(page->pageHints().lastHint(), "正在发表，请稍候！");
  ASSERT_TRUE(waitFor([&] { return page->replyDataArray().size() == 2; }));
  EXPECT_EQ(page->replyDataArray().back()->replyContent, "我也在读");
  // The note had one reply, so the new one gets floor 2. With two replies there is something to
  // sort, and the sort button appears.
  EXPECT_EQ(page->replyDataArray().back()->replyFloor, "2");
  EXPECT_EQ(page->replies().totalResult(), 2);
  EXPECT_FALSE(page->header().sortButton().isHidden());
  EXPECT_EQ(refreshed, std::vector<std::string>{kPageReplied}) << "the note's id in the user info";

  // An answer to the first reply goes under it.
  page->addSubReplyInTopicReplyTableViewCell(page->replyDataArray().front(), 0);
  EXPECT_EQ(page->composing().replyPlaceholder, "回复 周以宁");
  EXPECT_EQ(page->composing().replyLevel, 1);
  page->changes().submitReplyWords("同感", page->composing().replyID, {});
  // The reply object in the list is changed in place, so the answer is found under the same front
  // entry and the number of top-level rows stays 2.
  ASSERT_TRUE(waitFor([&] { return page->replyDataArray().front()->subReplyListArray.size() == 1; }));
  EXPECT_EQ(page->replyDataArray().front()->subReplyListArray.front()->replyContent, "同感");
  EXPECT_TRUE(page->composing().replyID.empty()) << "the target is cleared after a send";

  // Praise of the note: counted at once; a second tap meanwhile sends nothing.
  const int64_t before = page->noteInfor->praiseCount;
  page->didTriggerPariseEventInReplyBar();
  EXPECT_TRUE(page->reactions().isPraising());
  page->didTriggerPariseEventInReplyBar();
  ASSERT_TRUE(waitFor([&] { return !page->reactions().isPraising(); }));
  EXPECT_EQ(page->noteInfor->praiseCount, before + 1);
  EXPECT_TRUE(page->noteInfor->isPraise);
  EXPECT_EQ(page->header().praiseCountLabel().text(), " 2人赞过");

  // Praise of a reply.
  const auto first = page->replyDataArray().front();
  page->didTopicReplyTableViewCellPraisePressedWithReplyInfo(first, 0);
  EXPECT_TRUE(page->reactions().isReplyPraising());
  ASSERT_TRUE(waitFor([&] { return !page->reactions().isReplyPraising(); }));
  EXPECT_TRUE(first->isPraise);
  EXPECT_EQ(first->praiseCount, 1);

  // The user's own reply deleted after the question; an unknown one refused with the service's text.
  const std::string own = page->replyDataArray().back()->replyID;
  // This call just puts the question; the reply is deleted after button 1 of the alert is tapped.
  page->cancelReplyInTopicReplyTableViewCell(own, kPageReplied);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "确定删除此回复吗？");
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ui_.advance(0.5);  // the alert goes
  ASSERT_TRUE(waitFor([&] { return page->replyDataArray().size() == 1; }));
  EXPECT_EQ(page->replies().deleteTopReplyNum, 1);
  // The total falls from 2 to 1, although the first reply has an answer under it: answers are not
  // counted in totalResult. With one reply left the sort button is hidden again.
  EXPECT_EQ(page->replies().totalResult(), 1);
  EXPECT_TRUE(page->header().sortButton().isHidden());
  // Calling cancelReply directly goes past the question. The service refuses the id, and the
  // remaining row must stay in the list.
  page->changes().cancelReply("no-such-reply");
  ASSERT_TRUE(waitFor([&] { return page->pageHints().lastHint() == "回复不存在"; }));
  EXPECT_EQ(page->replyDataArray().size(), 1u);
  NSNotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(NoteReplyPageTest, ANewReplyShowsFirstWhenNewestFirstAndWaitsForTheLastPageOtherwise) {
  // Twelve replies make two pages, of which the page loads the first ten. A new reply gets floor
  // 13 and belongs on page 2, which is not loaded.
  for (int n = 1; n <= 12; ++n) ASSERT_TRUE(NoteApi::submitReply("旧" + std::to_string(n), kPageQuiet, "80001", "", {}, 0));
  auto page = open(kPageQuiet);
  ASSERT_TRUE(loaded(*page));
  ASSERT_EQ(page->replyDataArray().size(), 10u);
  page->changes().submitReplyWords("新的", "", {});
  // Waits on the total, as the row count is not meant to change. Putting the new reply behind
  // floor 10 would leave floors 11 and 12 out of the list.
  ASSERT_TRUE(waitFor([&] { return page->replies().totalResult() == 13; }));
  EXPECT_EQ(page->replyDataArray().size(), 10u) << "the last page is not loaded: nothing inserted";
  page->sortButtonAction();
  ASSERT_TRUE(waitFor([&] { return !page->replies().isLoadingReplyData() && page->sortOrderType == 1; }));
  // Newest first, a new reply belongs at the top whichever pages are loaded, so it goes in at the
  // front at once.
  page->changes().submitReplyWords("最新的", "", {});
  ASSERT_TRUE(waitFor([&] { return page->replies().totalResult() == 14; }));
  EXPECT_EQ(page->replyDataArray().front()->replyContent, "最新的");
}

// A reply just sent carries the user's petal counts for its badge, and a new,
// answered or edited row off screen is scrolled into view.
TEST_F(NoteReplyPageTest, ASentReplyHasItsPetalBadgeComesIntoViewAndNamesWhomItAnswers) {
  // Nine replies leave one place on the first page. The reply sent below becomes the tenth, still
  // on the loaded page, and so is appended as row 9.
  for (int n = 1; n <= 9; ++n) ASSERT_TRUE(NoteApi::submitReply("旧" + std::to_string(n), kPageQuiet, "80001", "", {}, 0));
  auto page = open(kPageQuiet);
  ASSERT_TRUE(loaded(*page));
  ASSERT_EQ(page->replyDataArray().size(), 9u);
  UITableView& table = page->replyTable().tableView();
  // Looks among the visible rows of section 1, the replies. A path with the same row number in
  // section 0 must not count.
  const auto rowShown = [&](int64_t row) {
    for (const NSIndexPath& path : table.indexPathsForVisibleRows())
      if (path.section == 1 && path.row == row) return true;
    return false;
  };
  // Moves the list without animation and lets the layout follow, so that the visible rows are up
  // to date when they are asked for.
  const auto atTheTop = [&] {
    table.setContentOffset(CGPointMake(0, 0));
    ui_.advance(0.1);
  };
  atTheTop();
  // A precondition for the whole test: if the last row were visible from the top, the later checks
  // would pass without any scrolling.
  ASSERT_FALSE(rowShown(8)) << "the list is longer than the screen";

  page->changes().submitReplyWords("新的", "", {});
  ASSERT_TRUE(waitFor([&] { return page->replyDataArray().size() == 10; }));
  // This shared pointer is used to the end of the test. Answers and the edit must therefore change
  // this object and not put a new one in the list.
  const auto sent = page->replyDataArray().back();
  ASSERT_TRUE(sent->petalInfo) << "the badge needs no reload";
  EXPECT_EQ(sent->petalInfo->uid, "80001");
  ui_.advance(0.5);
  EXPECT_TRUE(rowShown(9)) << "the appended row";

  // An answer to the last reply, the list scrolled away meanwhile.
  page->addSubReplyInTopicReplyTableViewCell(sent, 9);
  // Scrolled to the top after the target is chosen, so that row 9 is out of view when the answer
  // arrives.
  atTheTop();
  page->changes().submitReplyWords("回复自己", page->composing().replyID, {});
  ASSERT_TRUE(waitFor([&] { return sent->subReplyListArray.size() == 1; }));
  ui_.advance(0.5);
  EXPECT_TRUE(rowShown(9)) << "the answered row";

  // An answer to that answer and one to the answer's answer each name whom they answer.
  for (const int64_t level : {2, 3}) {
    const auto answered = sent->subReplyListArray.back();
    page->addSubReplyInTopicReplyTableViewCell(answered, 9);
    page->changes().submitReplyWords("再回一句", page->composing().replyID, {});
    ASSERT_TRUE(waitFor([&] { return sent->subReplyListArray.size() == static_cast<size_t>(level); })) << level;
    const auto answer = sent->subReplyListArray.back();
    EXPECT_EQ(answer->replyLevel, level);
    EXPECT_EQ(answer->replyToUid, answered->createrID) << level;
  }

  // An edit of the last reply, the list scrolled away meanwhile.
  page->editReplyInTopicReplyTableViewCell(sent, 9);
  atTheTop();
  // The edit sends the new text with the id that editReplyInTopicReplyTableViewCell put into
  // composing(). The content changes once the service has accepted it.
  page->changes().submitUpdateReplyWords("改过的", page->composing().replyID, {}, {});
  ASSERT_TRUE(waitFor([&] { return sent->replyContent == "改过的"; }));
  ui_.advance(0.5);
  EXPECT_TRUE(rowShown(9)) << "the edited row";
}

TEST_F(NoteReplyPageTest, AnEditedReplyChangesInPlaceAndAnotherUsersIsRefused) {
  // Sent before the page opens, so the page loads two rows: row 0 by another user and row 1 by the
  // signed-in user.
  ASSERT_TRUE(NoteApi::submitReply("初稿", kPageReplied, "80001", "", {}, 0));
  auto page = open(kPageReplied);
  ASSERT_TRUE(loaded(*page));
  ASSERT_EQ(page->replyDataArray().size(), 2u);
  struct Case {
    size_t row;
    const char* text;
    const char* content;  // what the row shows afterwards
    const char* hint;
  };
  // The refused edit comes first, so the checks after the loop see the state left by the accepted
  // one: published, and no longer in edit mode.
  for (const Case& c : std::vector<Case>{{0, "改别人的", "我也喜欢这本", "不能修改其他人的回复"},
                                         {1, "改过了", "改过了", "修改成功"}}) {
    const auto reply = page->replyDataArray()[c.row];
    page->editReplyInTopicReplyTableViewCell(reply, static_cast<int64_t>(c.row));
    EXPECT_TRUE(page->composing().isEditReplyMode) << c.text;
    EXPECT_EQ(page->composing().replyLevel, 1) << c.text;
    page->changes().submitUpdateReplyWords(c.text, page->composing().replyID, {}, {});
    // Waits for the hint, because a refused edit leaves the row unchanged and so gives nothing
    // else to wait for.
    ASSERT_TRUE(waitFor([&] { return page->pageHints().lastHint() == c.hint; })) << c.text << ": " << page->pageHints().lastHint();
    EXPECT_EQ(page->replyDataArray()[c.row]->replyContent, c.content) << c.text;
  }
  EXPECT_TRUE(page->changes().isPublisSucc);
  EXPECT_FALSE(page->composing().isEditReplyMode);
}

TEST_F(NoteReplyPageTest, TheInlineInputGrowsSendsRetriesAndKeepsTheUnsentReply) {
  auto page = open(kPageReplied);
  ASSERT_TRUE(loaded(*page));
  ASSERT_EQ(page->replyDataArray().size(), 1u);
  EXPECT_EQ(page->bottomInputBar().frame().size.height, 44);
  EXPECT_EQ(page->composing().replyInput().replyInputPlaceholder().text(), "回复笔记");
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-reply-bar.png")));

  // The text bar grows with its text from 44 to 93 points, then scrolls.
  page->composing().replyInput().showReplyInputView();
  EXPECT_EQ(page->composing().replyInput().maskControlView().alpha(), 1);
  EXPECT_EQ(page->composing().replyInput().replyInputBar().frame().size.height, 44);
  std::string lines = "一";
  // Thirteen lines in all, enough to go past the greatest height, so the bar must stop at 93
  // points.
  for (int n = 0; n < 12; ++n) lines += "\n第" + std::to_string(n) + "行";
  page->composing().replyInput().replyInputTextView().setText(lines);
  // Called by hand because setting the text from code does not notify a text view's delegate. The
  // placeholder and the height of the bar are brought up to date in this method.
  page->composing().replyInput().textViewDidChange(page->composing().replyInput().replyInputTextView());
  EXPECT_TRUE(page->composing().replyInput().replyInputPlaceholder().isHidden());
  EXPECT_EQ(page->composing().replyInput().replyInputBar().frame().size.height, 93);
  EXPECT_GT(page->composing().replyInput().keyboardSize.height, 0) << "the input rides on the keyboard";
  // The top of the bar plus its 93 points plus the keyboard makes the full height of the mask, so
  // the bar's lower edge rests on the keyboard.
  EXPECT_EQ(page->composing().replyInput().replyInputBar().frame().origin.y + 93 + page->composing().replyInput().keyboardSize.height,
            page->composing().replyInput().maskControlView().bounds().size.height);

  // Only spaces: "提交" does nothing and the input stays open.
  page->composing().replyInput().replyInputTextView().setText("    ");
  page->composing().replyInput().textViewDidChange(page->composing().replyInput().replyInputTextView());
  EXPECT_EQ(page->composing().replyInput().replyInputBar().frame().size.height, 44);
  // An alpha of 1 on the mask means the input is open and 0 that it is closed. The sending hint
  // appears during the call when a send starts, so its absence can be checked at once.
  page->composing().replyInput().submitButtonBepressed();
  EXPECT_EQ(page->composing().replyInput().maskControlView().alpha(), 1);
  EXPECT_NE(page->pageHints().lastHint(), "正在发表，请稍候！");

  // A send that fails brings the input back with the failed text.
  const std::string realCid = page->noteCid;
  // An unknown note id makes the service refuse the reply. The real id is kept for the retry.
  page->noteCid = "no-such-note";
  // The spaces around the text are cut off before the send, so the text that comes back after the
  // failure is the trimmed one.
  page->composing().replyInput().replyInputTextView().setText("  先试一次 ");
  page->composing().replyInput().submitButtonBepressed();
  EXPECT_EQ(page->composing().replyInput().maskControlView().alpha(), 0) << "the input closes while sending";
  ASSERT_TRUE(waitFor([&] { return page->pageHints().lastHint() == "笔记不存在或未共享"; }));
  EXPECT_EQ(page->composing().replyInput().maskControlView().alpha(), 1);
  EXPECT_EQ(page->composing().replyInput().replyInputTextView().text(), "先试一次");
  EXPECT_EQ(page->composing().replyInput().getCurrentReplyString(), "先试一次");

  // The retry goes through; the bar then reads "回复主帖" and nothing is kept.
  page->noteCid = realCid;
  // The text is not set again: the retry sends what the failure put back into the input. After the
  // success the kept string must be empty, or the next opening would offer a reply already sent.
  page->composing().replyInput().submitButtonBepressed();
  ASSERT_TRUE(waitFor([&] { return page->replyDataArray().size() == 2; }));
  EXPECT_EQ(page->replyDataArray().back()->replyContent, "先试一次");
  EXPECT_TRUE(page->changes().isPublisSucc);
  EXPECT_EQ(page->composing().replyInput().getCurrentReplyString(), "");

  // The composer's cache: an unsent answer to a reply keeps its target; only
  // pictures keep no text and no target; the page restores it on opening.
  page->addSubReplyInTopicReplyTableViewCell(page->replyDataArray().front(), 0);
  ASSERT_NE(page->composing().composer(), nullptr) << "an answer to a reply opens the composer";
  // Copied before didCancelReply clears the id on the page. It is compared with the target that
  // the next page restores.
  const std::string answered = page->composing().replyID;
  page->composing().didSaveReplyCache("还没写完", {});
  std::string cachedText;
  std::vector<std::string> cachedImages;
  // The values are checked right after the call, so the callback has to run before the call
  // returns.
  page->composing().replyCacheInReplyView([&](const std::string& t, const std::vector<std::string>& i) {
    cachedText = t;
    cachedImages = i;
  });
  EXPECT_EQ(cachedText, "还没写完");
  // Cancelling clears the target on this page but leaves the saved cache, from which the next page
  // takes the reply id and level 1.
  page->composing().didCancelReply();
  EXPECT_TRUE(page->composing().replyID.empty());
  EXPECT_EQ(page->composing().replyLevel, 0);
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.3);
  auto again = open(kPageReplied);
  ASSERT_TRUE(loaded(*again));
  EXPECT_EQ(again->composing().replyID, answered) << "the unsent reply's target comes back";
  EXPECT_EQ(again->composing().replyLevel, 1);

  again->composing().didSaveInfoCacheInNewTopicReplyView("");
  again->composing().toggleNormalReplyViewWithContentPlaceholder("回复笔记", true);
  again->composing().didSaveReplyCache("", {"assets-library://asset/asset.JPG?id=1"});
  // Starts with a value, so that an empty optional afterwards proves that the callback ran and
  // reported no target.
  std::optional<std::string> cachedTarget = "unset";
  // The cache answers through two callbacks, one for text and pictures and one for the target.
  // Missing text or pictures come as empty optionals and are turned into empty values here.
  NoteTool::getReplyCacheWithID(
      kPageReplied, 0,
      [&](std::optional<std::string> t, std::optional<std::vector<std::string>> i) {
        cachedText = t.value_or("");
        cachedImages = i.value_or(std::vector<std::string>{});
      },
      [&](std::optional<std::string> id, int64_t) { cachedTarget = id; });
  EXPECT_FALSE(cachedTarget.has_value()) << "pictures alone clear the target";
  EXPECT_EQ(cachedText, "");
  EXPECT_EQ(cachedImages, std::vector<std::string>{"assets-library://asset/asset.JPG?id=1"});
}

TEST_F(NoteReplyPageTest, AnUnsentAnswerComesBackOnTheBarAndInTheComposerItsButtonOpens) {
  std::string answered;
  {
    auto first = open(kPageReplied);
    ASSERT_TRUE(loaded(*first));
    ASSERT_FALSE(first->replyDataArray().empty());
    answered = first->replyDataArray().front()->replyID;
    nav_->popViewControllerAnimated(false);
    ui_.advance(0.3);
  }
  ASSERT_FALSE(answered.empty());
  // Written straight to the cache, without a composer. It must come before the page is opened, as
  // the page restores the unsent reply on opening.
  NoteTool::saveReplyCacheWithID(kPageReplied, 0, "abc", {}, answered, 1);

  auto page = open(kPageReplied);
  ASSERT_TRUE(loaded(*page));
  NewTopicReplyBar* bar = &page->bottomInputBar();
  // The bar shows the unsent text as its placeholder; the text itself is filled in by the composer
  // that the button opens.
  EXPECT_EQ(bar->replyField().placeholder(), "abc") << "the unsent text stands in the bar";
  ASSERT_TRUE(bar->enabled());
  ui_.tap(bar->replyButton());
  ASSERT_TRUE(waitFor([&] {
    NewTopicReplyView* composer = page->composing().composer();
    // The composer may not exist yet, hence the null check. The text may stand in either of its
    // two fields, and one of them is enough.
    return composer && (composer->panel().textArea().text() == "abc" || composer->panel().replyBox().text() == "abc");
  })) << "the composer opens with the unsent text";
  EXPECT_EQ(page->composing().replyID, answered) << "and answers the reply it was written for";
  EXPECT_EQ(page->composing().replyLevel, 1);
}

TEST_F(NoteReplyPageTest, PicturesOfTheInlineInputKeepToTheirLimitsAndTravelWithTheReply) {
  // The sample pictures must be in the library before an asset address is picked or sent.
  PhotoLibraryFixture::addSample();
  auto page = open(kPageReplied);
  ASSERT_TRUE(loaded(*page));
  // Builds an address from a single digit: asset(2) names IMG_0002. The zeros are fixed, so n must
  // stay between 0 and 9.
  auto asset = [](int n) { return "assets-library://asset/asset.JPG?id=IMG_000" + std::to_string(n) + "&ext=JPG"; };

  // The add-image button shows the panel; the keyboard going does not close it.
  page->composing().replyInput().showReplyInputView();
  ui_.advance(0.5);  // the input rides up with the keyboard
  ui_.tap(*page->composing().replyInput().replyInputBar().viewWithTag(ReplyInputPanel::kAddImageButtonTag));
  ui_.advance(0.5);
  EXPECT_TRUE(page->composing().replyInput().needImagePanel);
  EXPECT_FALSE(page->composing().replyInput().albumButton().isHidden());
  EXPECT_EQ(page->composing().replyInput().maskControlView().alpha(), 1);
  // The lower edge of the text bar meets the upper edge of the image panel, which has taken the
  // keyboard's place.
  EXPECT_EQ(page->composing().replyInput().replyInputBar().frame().origin.y + page->composing().replyInput().replyInputBar().frame().size.height,
            page->composing().replyInput().replyImageBar().frame().origin.y);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-reply-panel.png")));

  // A picker answer over the limit keeps the first 9; the badge counts, the add item goes.
  std::vector<AssetPickerEntry> many;
  // The twelve entries go through five addresses again and again. Nine are kept, so a picture
  // picked twice counts twice and is not merged.
  for (int n = 0; n < 12; ++n) many.push_back(AssetPickerEntry::ofURL(asset(1 + n % 5)));
  many.push_back(AssetPickerEntry::ofURL("file:///not/an/asset.jpg"));
  AssetPickerController& picker = *AssetPickerController::create();
  page->composing().replyInput().didFinishPickingAssets(picker, many);
  EXPECT_EQ(page->composing().replyInput().replyAssetURLs().size(), 9u);
  EXPECT_EQ(page->composing().replyInput().countBadge().text(), "9");
  EXPECT_EQ(page->composing().replyInput().imaeBarview().buttons().size(), 9u) << "no add item at the limit";
  EXPECT_EQ(page->composing().replyInput().maskControlView().alpha(), 1);
  ui_.advance(0.3);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-reply-input-pictures.png")));
  // An answer to a reply takes 3; below it the add item offers album (and camera).
  page->composing().replyLevel = 1;
  // A new answer from the picker replaces the earlier choice: the count goes from 9 to 2 and not
  // to the limit of 3.
  page->composing().replyInput().didFinishPickingAssets(picker, {AssetPickerEntry::ofURL(asset(1)), AssetPickerEntry::ofURL(asset(2))});
  EXPECT_EQ(page->composing().replyInput().countBadge().text(), "2");
  EXPECT_EQ(page->composing().replyInput().imaeBarview().buttons().size(), 3u) << "two pictures and the add item";
  page->composing().replyInput().didChangeChannel(2, 2);
  ASSERT_NE(page->composing().replyInput().imageSheet(), nullptr);
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notes-reply-sheet.png")));
  std::vector<std::string> sheetTitles;
  for (long n = 0; n < page->composing().replyInput().imageSheet()->numberOfButtons(); ++n)
    sheetTitles.push_back(page->composing().replyInput().imageSheet()->buttonTitleAtIndex(n));
  // Searched by title and not by place, because the sheet may also have a camera button.
  EXPECT_NE(std::find(sheetTitles.begin(), sheetTitles.end(), "从相册选择"), sheetTitles.end());
  EXPECT_EQ(page->composing().replyInput().imageSheet()->buttonTitleAtIndex(page->composing().replyInput().imageSheet()->cancelButtonIndex()), "取消");
  // Closed through its cancel button, so that neither the album nor the camera opens.
  page->composing().replyInput().imageSheet()->dismissWithClickedButtonIndex(page->composing().replyInput().imageSheet()->cancelButtonIndex(), false);
  ui_.advance(0.5);
  page->composing().replyInput().replyInputTextView().setText("");

  // A refused camera says where to allow it.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::Denied);
  page->composing().replyInput().toggleAddImagePressed(ReplyInputPanel::kCameraButtonTag);
  ASSERT_NE(page->composing().replyInput().cameraAlert(), nullptr);
  EXPECT_EQ(page->composing().replyInput().cameraAlert()->message(), MediaAccess::cameraDeniedMessage());
  EXPECT_EQ(page->composing().replyInput().cameraAlert()->buttonTitleAtIndex(0), "确定");
  page->composing().replyInput().cameraAlert()->dismissWithClickedButtonIndex(0, false);
  // The status belongs to the whole process, so it is put back for the tests that follow.
  MediaAccess::setStatus(MediaService::Camera, MediaAuthorization::NotDetermined);

  // An edited reply's pictures: an entry without one address stays in both lists.
  auto edited = std::make_shared<ReplyInfo>();
  // The first entry has both addresses, the second has no "litimg" and the third has neither. The
  // second still fills a place in both lists and the third is dropped, which gives 2 and 2. The
  // lists are read by the same index, so their lengths must agree.
  edited->arrReplyImageList = std::make_shared<Json>(Json::array(
      {Json{{"imgUrl", "https://img.example.test/a.jpg"}, {"litimg", "https://img.example.test/a_s.jpg"}},
       Json{{"imgUrl", "https://img.example.test/b.jpg"}}, Json{{"width", 3}}}));
  // Set before resetOldSelectUrls, which takes the kept pictures from the reply being edited.
  page->composing().curEditReplyInfo = edited;
  page->composing().replyInput().resetOldSelectUrls();
  EXPECT_EQ(page->composing().replyInput().arrOldSelectedImgUrl.size(), 2u);
  EXPECT_EQ(page->composing().replyInput().arrOldSelectedLitUrl.size(), 2u);
  // The viewer's delete takes a kept picture by its place first, then a picked one.
  page->composing().replyInput().setSelectedImgBarView({asset(1)});
  EXPECT_EQ(page->composing().replyInput().countBadge().text(), "3");
  page->composing().replyInput().imagePreviewDidDeleteWithIndex(5);
  EXPECT_EQ(page->composing().replyInput().countBadge().text(), "3") << "an index beyond the pictures changes nothing";
  // Kept pictures come first in the viewer's order. Index 0 is below the 2 kept ones, so it
  // removes a.jpg from both lists and leaves b.jpg.
  page->composing().replyInput().imagePreviewDidDeleteWithIndex(0);
  EXPECT_EQ(page->composing().replyInput().arrOldSelectedImgUrl, std::vector<std::string>{"https://img.example.test/b.jpg"});
  EXPECT_EQ(page->composing().replyInput().arrOldSelectedLitUrl.size(), 1u);
  // One kept picture is left, so index 1 means picked picture 1 - 1 = 0. The kept one stays, and
  // the badge reads 1.
  page->composing().replyInput().imagePreviewDidDeleteWithIndex(1);
  EXPECT_TRUE(page->composing().replyInput().replyAssetURLs().empty());
  EXPECT_EQ(page->composing().replyInput().countBadge().text(), "1");
  // The edited reply is let go and both kinds of picture are cleared, so that the send below is a
  // new reply and carries just its own picture.
  page->composing().curEditReplyInfo.reset();
  page->composing().replyInput().removeAllSelectedImageUrl();
  EXPECT_TRUE(page->composing().replyInput().countBadge().isHidden());
  EXPECT_TRUE(page->composing().replyInput().arrOldSelectedImgUrl.empty());

  // A reply to the note with text and a library picture: the row shows the thumbnail.
  page->composing().replyLevel = 0;
  page->composing().replyID.clear();
  page->composing().replyInput().didFinishPickingAssets(picker, {AssetPickerEntry::ofURL(asset(2))});
  page->composing().replyInput().replyInputTextView().setText("带一张图");
  page->composing().replyInput().submitButtonBepressed();
  ASSERT_TRUE(waitFor([&] { return page->replyDataArray().size() == 2; }));
  const auto sent = page->replyDataArray().back();
  EXPECT_EQ(sent->replyContent, "带一张图");
  ASSERT_TRUE(sent->arrReplyImageList && sent->arrReplyImageList->size() == 1u);
  EXPECT_TRUE(page->composing().replyInput().replyAssetURLs().empty()) << "the picked pictures are forgotten after the send";
}

}  // namespace note_reply_page_test
