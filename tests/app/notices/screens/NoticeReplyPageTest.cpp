// The notice page on the local service as the demo user: a received notice with a
// pinned reply and sub-replies, a quiet one, a sent one, a homework notice; loading,
// marking read, replies sent, answered, deleted (and refused), pinned (and refused),
// praise; the notice row's texts as tables; bad answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/group/screens/composer/NewTopicReplyView.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/notices/screens/NoticeScreens.h"
#include "app/notices/screens/list/NotificationsViewController.h"
#include "app/notices/screens/page/NoticeDetailTableViewCellNew.h"
#include "app/notices/screens/page/NoticeReplyListViewController.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/HeldServiceAnswers.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"
#include "app/notices/data/NotificationAPI.h"

namespace notice_reply_page_test {

// One cell and one notice serve the whole test: the notice is changed in place and handed to
// setNoticeInfo again each time. The order of the blocks matters, because the last check expects
// the title set here to be still on the cell.
TEST(NoticeDetailCellNewTest, ReadCountPraiseTextsAndPictureGaps) {
  UIDriver ui;  // 320 points at 2×: the small sizes
  auto notice = std::make_shared<NoticeInfo>();
  notice->createrId = "80002";
  notice->createrName = "韦佳丽";
  notice->title = "周五读书会";
  notice->textContent = "改到三楼";
  notice->insertTime = "1766000000000";
  notice->countRead = 3;
  notice->countAll = 10;
  // The sizes are pixels and the screen is at 2×, so the first picture is 300 by 200 points and
  // the second 25 points high. With 10 points after each entry, the box comes to 210 + 35 = 245
  // points, although only one image view is made.
  notice->imgData = std::make_shared<Json>(Json::array(
      {{{"litimg", "a"}, {"litWidth", 600}, {"litHeight", 400}}, {{"litimg", "b"}, {"litWidth", 0}, {"litHeight", 50}}}));
  auto cell = NoticeDetailTableViewCellNew::create(320);
  NoticeDetailTableViewCellNew::getTopicCellHeightWithTopicInfo(*notice, 320, true, true, false);
  cell->setNoticeInfo(notice, 320);
  EXPECT_EQ(cell->readLabel().text(), "已读：3/10");
  // The expected width is measured from the same text, at size 14 and the label's own height, plus
  // 20 points. A change of font metrics therefore moves both sides together.
  EXPECT_DOUBLE_EQ(cell->readButton().frame().size.width,
                   NotificationAPI::getStringWidth("已读：3/10", 14, false, cell->readLabel().frame().size.height) + 20);
  ASSERT_EQ(cell->imageViews().size(), 1u) << "an entry 0 wide shows no picture";
  EXPECT_DOUBLE_EQ(cell->imageBox().frame().size.height, (200 + 10) + (25 + 10)) << "but keeps its gap";

  // The total and the number of named users are separate inputs, because a notice can carry a
  // count that its user list does not match.
  struct Praise {
    int64_t count;
    int users;
    const char *text, *names;
    bool button;
  };
  // The names stop at three, joined with "、", and "等" comes in with a total of 4. The row with a
  // total of 3 and one name shows that "等" does not appear merely because the total exceeds the
  // names listed.
  for (const Praise& c : std::vector<Praise>{{0, 0, "", "", false},
                                             {2, 2, " 2人赞过", "甲、乙", true},
                                             {3, 1, " 3人赞过", "甲", true},
                                             {4, 5, " 等4人赞过", "甲、乙、丙", true}}) {
    notice->praiseCount = c.count;
    // The notice is shared by all the rows, so the users of the previous row have to go first, or
    // their names would run on into this one.
    notice->praiseUserArray.clear();
    for (int n = 0; n < c.users; ++n) {
      auto user = std::make_shared<User_Infor>();
      // The name table holds five entries and is indexed without a check, so a row may ask for
      // five users at most.
      user->realName = std::vector<std::string>{"甲", "乙", "丙", "丁", "戊"}[static_cast<size_t>(n)];
      notice->praiseUserArray.push_back(user);
    }
    cell->setNoticeInfo(notice, 320);
    EXPECT_EQ(cell->praiseCountLabel().text(), c.text) << c.count;
    EXPECT_EQ(cell->praiseNamesLabel().text(), c.names) << c.count;
    EXPECT_EQ(!cell->praiseButton().isHidden(), c.button) << c.count;
  }

  // The forwarded items: an object is one, an array as it is, text that is no JSON none.
  EXPECT_EQ(NoticeDetailTableViewCellNew::quoteItems("{\"attachmentType\":8}").size(), 1u);
  EXPECT_EQ(NoticeDetailTableViewCellNew::quoteItems("[{\"attachmentType\":8},{\"attachmentType\":3}]").size(), 2u);
  EXPECT_TRUE(NoticeDetailTableViewCellNew::quoteItems("no json [").empty());
  EXPECT_TRUE(NoticeDetailTableViewCellNew::quoteItems("[]").empty());
  // The same malformed text now goes through the whole cell: it leaves the forwarded card hidden
  // and does not stop the rest from being filled.
  notice->attachmentStr = "no json [";
  cell->setNoticeInfo(notice, 320);
  EXPECT_TRUE(cell->transmitView().isHidden());

  // The order switch: disabled without replies; a tap reports the state before it.
  struct OrderReports : NoticeDetailTableViewCellNewDelegate {
    // Each tap is appended, so the comparison at the end proves both the reported value and that
    // one tap gives exactly one report.
    std::vector<bool> taps;
    void orderbyBtnPressedInTopicDetailViewCell(bool was) override { taps.push_back(was); }
  };
  auto reports = std::make_shared<OrderReports>();
  cell->setDelegate(reports);
  EXPECT_FALSE(cell->orderButton().isEnabled());
  // Both fields are written before the notice is set again, and the button is looked at only after
  // that. A sortOrderType of 1 then shows as the selected state.
  cell->orderbyEnabled = true;
  cell->sortOrderType = 1;
  cell->setNoticeInfo(notice, 320);
  EXPECT_TRUE(cell->orderButton().isSelected());
  cell->orderButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_FALSE(cell->orderButton().isSelected());
  EXPECT_EQ(reports->taps, std::vector<bool>{true});

  // A notice without a sender id leaves the row as it was.
  auto bare = std::make_shared<NoticeInfo>();
  bare->title = "别的";
  cell->setNoticeInfo(bare, 320);
  EXPECT_EQ(cell->titleLabel().text(), "周五读书会");
}

// The rows follow from pages of ten. Ten loaded on page 1 lead to page 2, while 14 loaded on page
// 2 ask for page 2 again, since it was not full. Deletions step back by whole tens: 20 loaded
// would give page 3, ten deleted make it 2, three deleted leave it at 3. The result is held at 1
// or above, and a restart gives 1 whatever else is passed.
TEST(NoticeReplyPageLoaderTest, TheReplyPageAskedFor) {
  struct Case {
    const char* name;
    size_t loaded;
    int64_t current, deleted;
    bool restart;
    int64_t page;
  };
  for (const Case& c : std::vector<Case>{{"an empty list", 0, 3, 0, false, 1},
                                         {"a full page: the next", 10, 1, 0, false, 2},
                                         {"a short page: the same again", 14, 2, 0, false, 2},
                                         {"ten deleted: a page back", 20, 2, 10, false, 2},
                                         {"three deleted: no step back", 20, 2, 3, false, 3},
                                         {"twenty deleted, not below 1", 10, 1, 20, false, 1},
                                         {"a restart", 30, 3, 0, true, 1}})
    EXPECT_EQ(NoticeReplyListViewController::nextReplyPage(c.loaded, c.current, c.deleted, c.restart), c.page) << c.name;
}

// Runs the real page against a local service, inside a navigation controller in a driven window. A
// test opens a page with open(), waits with loaded() or hinted(), then calls the page's parts
// directly and reads their state back. Posts of the read notification are collected on the side in
// reads_.
class NoticeReplyPageTest : public ::testing::Test {
 protected:
  // The user is signed in and the service logged in before any screen is made. An ASSERT that
  // fails here skips the test body, but TearDown still runs.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(service_.ok()) << service_.error();
    ASSERT_TRUE(service_.logIn());
    // The reach is fixed at 1 so that the pages do not depend on the machine's network. It lives
    // in the shared AppState, which outlasts the test, so TearDown sets it back to null.
    AppState::shared().setInternetReach([] { return 1; });
    NoticeScreens::install();
    // A plain controller lies at the bottom of the stack, so that a page pushed by a test can be
    // popped again.
    root_ = std::make_shared<UIViewController>();
    nav_ = UINavigationController::withRootViewController(root_);
    nav_->setNavigationBarHidden(true);
    ui_.window().setRootViewController(nav_);
    ui_.advance(0.3);
    // The observer captures this, so it has to be removed before the fixture is destroyed. It is
    // added before any page is opened, so no post is missed.
    readObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
        NoticeReplyListViewController::kReadNoticeNotification, nullptr,
        [this](const NSNotification& note) { reads_.push_back(note.userInfo); });
  }
  // A held answer is released first, so that a test that stopped early leaves no request waiting
  // on it. The observer goes next, and only then is the main queue run, so nothing that runs there
  // can still add to reads_.
  void TearDown() override {
    heldDetail_->release();
    NSNotificationCenter::defaultCenter().removeObserver(readObserver_);
    bool drained = false;
    // The block is queued behind the work already waiting on the main queue, so once it has run,
    // that work has run too. It writes to a local by reference, which is why the run loop is
    // turned until the flag is set.
    DispatchQueue::main().async([&] { drained = true; });
    RunLoop::main().runUntil([&] { return drained; });
    AppState::shared().setInternetReach(nullptr);
  }
  // Turns the run loop and advances the driver in alternation, because some conditions need a
  // service answer and others an animation or a delay. It gives up after 300 steps, about 30
  // seconds of run loop at 0.1 each, and returns false for the caller to assert on. The condition
  // is evaluated many times, so it must have no side effects.
  bool waitFor(const std::function<bool()>& done) {
    for (int step = 0; step < 300; ++step) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.1);
      ui_.advance(0.05);
    }
    return done();
  }
  // Makes the page through ScreenMakers, from a request that holds only the notice id. The
  // callback runs before the push, which is the place for values the page must have when it starts
  // loading, such as isRead or the homework flag. The result is null when the request yields no
  // page of this class.
  std::shared_ptr<NoticeReplyListViewController> open(const std::string& noticeId,
                                                      const std::function<void(NoticeReplyListViewController&)>& set = {}) {
    auto page = std::dynamic_pointer_cast<NoticeReplyListViewController>(
        ScreenMakers::make(NoticeReplyListRequest{.noticeId = noticeId}));
    if (!page) return nullptr;
    if (set) set(*page);
    nav_->pushViewController(page, false);
    ui_.advance(0.3);
    return page;
  }
  // Not loading is no proof by itself, since it also holds before the first request starts. So the
  // sender id, which a bare notice lacks, and the footer label are asked for as well. A notice
  // that the service does not give never satisfies this.
  bool loaded(NoticeReplyListViewController& page) {
    return waitFor([&] {
      return page.noticeInfo && !page.noticeInfo->createrId.empty() && !page.replies().isLoadingReplyData() && page.footerLabel();
    });
  }
  // Searches the list of hints for the whole text and not just the latest one, so a hint that was
  // soon followed by another is still found. A text that is already in the list matches at once.
  bool hinted(NoticeReplyListViewController& page, const std::string& text) {
    return waitFor([&] {
      const auto& shown = page.pageHints().hints();
      return std::find(shown.begin(), shown.end(), text) != shown.end();
    });
  }
  // Gives the top-level replies in the order shown; sub-replies are left out.
  static std::vector<std::string> ids(const NoticeReplyListViewController& page) {
    std::vector<std::string> shown;
    for (const auto& reply : page.replyDataArray()) shown.push_back(reply->replyID);
    return shown;
  }

  // The notice's detail, held back where a test makes it cross the reading.
  std::shared_ptr<HeldServiceAnswers> heldDetail_ =
      std::make_shared<HeldServiceAnswers>(std::set<std::string>{NotificationAPI::kGetNotice});
  // Must stay below heldDetail_: members are initialized in the order they are declared, and the
  // options passed here take that pointer. Destruction runs the other way, so the window and the
  // screens go before the service.
  LocalServiceFixture service_{"qm-notice-reply-page", HeldServiceAnswers::options(heldDetail_)};
  StoreTestHome home_;
  UIDriver ui_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<UINavigationController> nav_;
  std::vector<Json> reads_;
  // Value-initialized because TearDown uses it even when SetUp stopped before the observer was
  // added.
  NSNotificationCenter::ObserverToken readObserver_{};
};

TEST_F(NoticeReplyPageTest, AReceivedNoticeLoadsItsRepliesAndIsMarkedReadOnce) {
  // Looked at before the run loop turns, so before any reply page can have come.
  bool enabledAtFirst = true;
  // The flag starts as true, so the check for a disabled bar also fails if this callback never
  // runs or does not reach the bar.
  auto page = open("70001", [&](NoticeReplyListViewController& made) {
    made.loadViewIfNeeded();
    enabledAtFirst = made.bottomInputBar().enabled();
  });
  ASSERT_TRUE(page);
  EXPECT_EQ(page->titleBar().title(), "通知") << "a pushed id alone";
  EXPECT_FALSE(enabledAtFirst) << "disabled until the first reply page";
  ASSERT_TRUE(loaded(*page));
  EXPECT_TRUE(page->bottomInputBar().enabled());
  EXPECT_EQ(page->noticeInfo->title, "周五读书会改到图书馆三楼");
  EXPECT_EQ(ids(*page), (std::vector<std::string>{"71101", "71104"})) << "the pinned reply first";
  EXPECT_EQ(page->replyDataArray()[0]->subReplyListArray.size(), 2u);
  EXPECT_EQ(page->replyDataArray()[0]->subReplyListArray[1]->replyToName, "韦佳丽");
  EXPECT_EQ(page->footerLabel()->text(), "没有更多评论了");
  EXPECT_TRUE(page->orderbyEnabled());
  EXPECT_GT(page->topicCellHeight(), 0);
  UITableView& table = page->replyTable().tableView();
  // One row for the notice itself and one for each of the two top-level replies; the two
  // sub-replies add no rows of their own.
  EXPECT_EQ(table.numberOfRowsInSection(0), 3);
  // The post is waited for separately, because loaded() looks only at the detail and the replies
  // and can return before the reading has been answered.
  ASSERT_TRUE(waitFor([&] { return !reads_.empty(); }));
  EXPECT_EQ(reads_.size(), 1u);
  EXPECT_EQ(reads_[0].value("noticeId", ""), "70001");
  EXPECT_GE(reads_[0].value("countRead", 0), 1) << "the count of the notice the page holds when the answer comes";
  ui_.advance(1.5);  // the loading hint fades
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notices-page-received.png")));
  // Row 0 is the notice, so reply n of the list stands in row n + 1 and the pinned reply is in row
  // 1.
  table.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0), UITableViewScrollPositionTop, false);
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notices-page-pinned-and-sub-replies.png")));

  // Leaving and coming back reloads; the page's own read state posts nothing again.
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.3);
  auto again = open("70001", [](NoticeReplyListViewController& p) { p.isRead = 1; });
  ASSERT_TRUE(loaded(*again));
  EXPECT_EQ(again->noticeInfo->isRead, 1) << "the service counts it read";
  // An absent post cannot be waited for, so the page gets half a second in which a wrong one could
  // still arrive.
  ui_.advance(0.5);
  EXPECT_EQ(reads_.size(), 1u) << "opened as read: nothing posted";
}

// A tap on a notice's row in the notices list opens the notice's page by its
// request, and the page shows that notice and its replies.
TEST_F(NoticeReplyPageTest, ATapOnANoticesRowShowsThatNoticeAndItsReplies) {
  auto list = std::dynamic_pointer_cast<NotificationsViewController>(ScreenMakers::make(NotificationsRequest{}));
  ASSERT_TRUE(list);
  nav_->pushViewController(list, false);
  ui_.advance(0.3);
  ASSERT_TRUE(waitFor([&] { return list->finishedLoads() >= 1; }));
  UITableView& rows = list->tableView().tableView();
  // The row is looked up by notice id, so the test does not rest on the order in which the service
  // lists the notices. A row still at -1 means that the notice was not found.
  int64_t row = -1;
  for (size_t i = 0; i < list->data().size(); ++i)
    if (list->data()[i]->noticeId == "70001") row = static_cast<int64_t>(i);
  ASSERT_GE(row, 0);
  // A table hands out cells only for rows on screen, so the row is scrolled into view before its
  // cell is asked for.
  rows.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPositionTop, false);
  ui_.advance(0.3);
  UITableViewCell* cell = rows.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
  ASSERT_NE(cell, nullptr);
  ui_.tap(*cell);
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<NoticeReplyListViewController*>(nav_->topViewController()) != nullptr; }));
  // A plain pointer to a controller owned by the navigation stack. It must not be used after the
  // pop further down.
  auto* page = dynamic_cast<NoticeReplyListViewController*>(nav_->topViewController());
  ASSERT_TRUE(loaded(*page));
  EXPECT_EQ(page->titleBar().title(), "通知");
  UITableView& table = page->replyTable().tableView();
  auto* detail = dynamic_cast<NoticeDetailTableViewCellNew*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->titleLabel().text(), "周五读书会改到图书馆三楼");
  EXPECT_EQ(ids(*page), (std::vector<std::string>{"71101", "71104"}));

  // A notice the user sent is titled for its sender.
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.3);
  // The loop runs on past a match and so keeps the last sent notice; any one of them will do for
  // the title.
  int64_t sentRow = -1;
  for (size_t i = 0; i < list->data().size(); ++i)
    if (list->data()[i]->sendSign == 1) sentRow = static_cast<int64_t>(i);
  ASSERT_GE(sentRow, 0) << "the list holds a sent notice";
  rows.scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(sentRow, 0), UITableViewScrollPositionTop, false);
  ui_.advance(0.3);
  UITableViewCell* sentCell = rows.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(sentRow, 0));
  ASSERT_NE(sentCell, nullptr);
  ui_.tap(*sentCell);
  ASSERT_TRUE(waitFor([&] { return dynamic_cast<NoticeReplyListViewController*>(nav_->topViewController()) != nullptr; }));
  auto* sent = dynamic_cast<NoticeReplyListViewController*>(nav_->topViewController());
  EXPECT_EQ(sent->titleBar().title(), "发通知");
  ASSERT_TRUE(loaded(*sent));
}

// The detail and the reading cross: the service makes the detail before it counts
// the reading and answers it after. The page still shows the reading counted, as the
// service tells it afterwards.
TEST_F(NoticeReplyPageTest, ADetailMadeBeforeTheReadingCountsTheReadingStill) {
  // The hold has to be armed before the page opens, because open() already advances the screen and
  // lets the first requests go out.
  heldDetail_->arm();
  auto page = open("70001");
  ASSERT_TRUE(page);
  // Both halves are needed to produce the crossing. One held answer means that the detail was made
  // with the old count, and the confirmed reading means that the service has counted since.
  // Releasing earlier would let the two arrive in the ordinary order.
  ASSERT_TRUE(waitFor([&] { return heldDetail_->held() == 1 && page->detail().readConfirmed(); }));
  heldDetail_->release();
  ASSERT_TRUE(loaded(*page));
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.3);
  // A second page fetches the detail afresh and supplies the expected count, so no fixed number of
  // readers is written here. The first page stays alive after the pop through its shared pointer.
  auto again = open("70001");
  ASSERT_TRUE(loaded(*again));
  EXPECT_EQ(page->noticeInfo->isRead, 1);
  EXPECT_EQ(page->noticeInfo->countRead, again->noticeInfo->countRead);
}

TEST_F(NoticeReplyPageTest, AQuietNoticeASentOneAndBadAnswers) {
  // Opened as read so that this page posts nothing; the empty reads_ checked further down depends
  // on it.
  auto quiet = open("70004", [](NoticeReplyListViewController& p) { p.isRead = 1; });
  ASSERT_TRUE(loaded(*quiet));
  EXPECT_TRUE(quiet->replyDataArray().empty());
  EXPECT_EQ(quiet->footerLabel()->text(), "暂无评论");
  EXPECT_FALSE(quiet->orderbyEnabled()) << "no replies: the order switch is off";
  ui_.advance(1.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notices-page-empty.png")));
  nav_->popViewControllerAnimated(false);

  // A sent notice handed over as sent is titled for the sender; it is never marked.
  auto sent = open("70002", [](NoticeReplyListViewController& p) { p.noticeInfo->sendSign = 1; });
  // Read before the load is awaited: the title comes from the sendSign handed over in the
  // callback, since the request itself names only the id. The check after the load shows that the
  // detail keeps the mark.
  EXPECT_EQ(sent->titleBar().title(), "发通知");
  ASSERT_TRUE(loaded(*sent));
  EXPECT_EQ(sent->noticeInfo->sendSign, 1);
  EXPECT_EQ(ids(*sent), std::vector<std::string>{"71001"});
  // The sender pins: "置顶成功！" (the answer has no message) and the replies again from page 1.
  sent->reactions().addTopicTopState(sent->replyDataArray()[0]);
  sent->reactions().addTopicTopState(sent->replyDataArray()[0]);  // while the first runs: nothing
  ASSERT_TRUE(hinted(*sent, "置顶成功！"));
  // The hint is awaited before this, because the page was already loaded when the pin was asked
  // for and loaded() alone could return at once with the old replies.
  ASSERT_TRUE(loaded(*sent));
  EXPECT_EQ(sent->replies().currPageNum(), 1);
  // Still one reply and not two: the reload from page 1 replaces the list and does not append to
  // it.
  ASSERT_EQ(sent->replyDataArray().size(), 1u);
  EXPECT_EQ(sent->replyDataArray()[0]->replyTop, 1);
  EXPECT_TRUE(sent->isTopTopic);
  ui_.advance(2.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notices-page-sent.png")));
  EXPECT_TRUE(reads_.empty()) << "a sent notice posts nothing";
  nav_->popViewControllerAnimated(false);

  // A notice the service does not give: no rows, the bar stays disabled, no hint left.
  auto missing = open("79999");
  // loaded() cannot serve here, as no sender id ever arrives. The end of the attempt shows instead
  // in the empty last hint and the finished reply loading.
  ASSERT_TRUE(waitFor([&] { return missing->pageHints().lastHint().empty() && !missing->replies().isLoadingReplyData(); }));
  ui_.advance(1.5);
  EXPECT_EQ(missing->replyTable().tableView().numberOfRowsInSection(0), 1) << "only the bare notice's row";
  EXPECT_DOUBLE_EQ(missing->topicCellHeight(), 0);
  EXPECT_FALSE(missing->bottomInputBar().enabled());
}

// The steps build on one another and cannot be reordered freely. The page starts with 71101 and
// 71104, the new reply goes in between them at index 1, is edited there and later deleted, after
// which 71104 is at index 1 again for the pin and the praise.
TEST_F(NoticeReplyPageTest, RepliesAreSentAnsweredDeletedPinnedAndPraised) {
  auto page = open("70001");
  ASSERT_TRUE(loaded(*page));

  // A new top-level reply in descending order goes after the pinned one; the list
  // that opened the page (a group's or a course's) takes it as its row's last reply.
  TopicInfo opener;
  // The local TopicInfo plays the part of the opening list's row: it applies what the page posts.
  // The observer refers to it by reference and is removed as soon as the reply has arrived, so the
  // later steps do not change it.
  auto heard = NSNotificationCenter::defaultCenter().addObserverForName(
      "PraiseOrReplyFinished", nullptr, [&](const NSNotification& note) { opener.applyTopicPageChange(note.userInfo); });
  // An empty target id makes this a reply to the notice itself. The same call with a sub-reply's
  // id, further down, answers that sub-reply.
  page->changes().submitReplyWords("我会准时到", "", {});
  ASSERT_TRUE(waitFor([&] { return page->replyDataArray().size() == 3; }));
  NSNotificationCenter::defaultCenter().removeObserver(heard);
  EXPECT_EQ(page->replyDataArray()[1]->replyContent, "我会准时到");
  EXPECT_EQ(page->replyDataArray()[1]->createrID, "80001");
  EXPECT_FALSE(page->replyDataArray()[1]->replyID.empty());
  EXPECT_EQ(page->noticeInfo->relplyCount, 1);
  // The id is kept because the deletion near the end names the reply by id.
  const std::string mine = page->replyDataArray()[1]->replyID;
  EXPECT_EQ(opener.relplyCount, 1);
  ASSERT_NE(opener.lastReplyInfo, nullptr) << "the row's last reply";
  EXPECT_EQ(opener.lastReplyInfo->replyContent, "我会准时到");
  EXPECT_EQ(opener.lastReplyInfo->createrID, "80001");
  EXPECT_EQ(opener.lastReplyInfo->replyID, mine);

  // An answer to a sub-reply: "回复 %@" in the composer, the answered author kept.
  const auto sub = page->replyDataArray()[0]->subReplyListArray[1];
  // The index 0 is that of the top-level reply the sub-reply belongs to, and the answer is added
  // to that reply's list. Level 3 marks an answer to a sub-reply.
  page->addSubReplyInTopicReplyTableViewCell(sub, 0);
  EXPECT_EQ(page->composing().replyPlaceholder, "回复 周以宁");
  ASSERT_NE(page->composing().composer(), nullptr);
  EXPECT_EQ(page->composing().replyLevel, 3);
  // The words are submitted directly and not through the composer, so the composer it opened is
  // taken away by hand.
  page->composing().composer()->removeFromSuperview();
  page->changes().submitReplyWords("三楼见", sub->replyID, {});
  ASSERT_TRUE(waitFor([&] { return page->replyDataArray()[0]->subReplyListArray.size() == 3; }));
  EXPECT_EQ(page->replyDataArray()[0]->subReplyListArray[2]->replyToName, "周以宁");
  EXPECT_EQ(page->replyDataArray()[0]->subReplyListArray[2]->replyToUid, "80003");
  // A reply that went through clears its target, so the next one goes to the notice again. After a
  // failure the target is kept, as the inline input test shows.
  EXPECT_TRUE(page->composing().replyID.empty());
  EXPECT_EQ(page->composing().replyLevel, 0);

  // An edit of a reply with four pictures asks and sends nothing.
  page->editReplyInTopicReplyTableViewCell(page->replyDataArray()[1], 1);
  // Opening the edit also puts the reply's id into composing().replyID, which was empty just
  // before; both submits below pass it on.
  ASSERT_NE(page->composing().composer(), nullptr);
  page->composing().composer()->removeFromSuperview();
  PhotoLibraryFixture::addSample();
  // Builds ids such as IMG_0001 from a single digit; a number of 10 or more would make the id one
  // character longer.
  auto asset = [](int n) { return "assets-library://asset/asset.JPG?id=IMG_000" + std::to_string(n) + "&ext=JPG"; };
  // Four pictures are one more than the three allowed, the smallest number that brings up the
  // question.
  page->composing().replyInput().setSelectedImgBarView({asset(1), asset(2), asset(3), asset(4)});
  ASSERT_EQ(page->composing().replyInput().replyAssetURLs().size(), 4u);
  page->changes().submitUpdateReplyWords("改", page->composing().replyID, true, {}, std::nullopt);
  ASSERT_NE(page->changes().alert(), nullptr);
  EXPECT_EQ(page->changes().alert()->message(), "抱歉，评论中最多添加3张图片哦！");
  EXPECT_EQ(page->changes().alert()->buttonTitleAtIndex(1), "编辑图片");
  page->changes().alert()->tapButtonAtIndex(1);
  ui_.advance(0.5);
  EXPECT_EQ(page->replyDataArray()[1]->replyContent, "我会准时到");
  // The pictures have to go before the second attempt, or the same question would come up again.
  // With none selected, the same call sends the edit.
  page->composing().replyInput().removeAllSelectedImageUrl();
  page->changes().submitUpdateReplyWords("我会准时到，带朋友一起", page->composing().replyID, true, {}, std::nullopt);
  ASSERT_TRUE(waitFor([&] { return page->replyDataArray()[1]->replyContent == "我会准时到，带朋友一起"; }));
  EXPECT_EQ(page->replyDataArray()[1]->replyEditHint, "已编辑");

  // Another user's reply: asked, refused, the row stays.
  page->cancelReplyInTopicReplyTableViewCell("71104", "70001");
  ASSERT_NE(page->changes().alert(), nullptr);
  EXPECT_EQ(page->changes().alert()->message(), "确定删除此回复吗？");
  page->changes().alert()->tapButtonAtIndex(1);
  ASSERT_TRUE(hinted(*page, "删除回复失败！"));
  // The row is still there because a reply leaves the list only after the service has agreed, not
  // when the question is confirmed.
  EXPECT_EQ(page->replyDataArray().size(), 3u);
  // A reply with sub-replies asks the longer question; "取消" keeps it.
  page->cancelReplyInTopicReplyTableViewCell("71101", "70001");
  ASSERT_NE(page->changes().alert(), nullptr);
  EXPECT_EQ(page->changes().alert()->message(), "亲，删除回复后评论也会被删除哦，真的要删除回复吗？");
  page->changes().alert()->tapButtonAtIndex(0);
  ui_.advance(0.5);
  // The own reply goes.
  page->cancelReplyInTopicReplyTableViewCell(mine, "70001");
  // Button 1 confirms and button 0 cancels, in this question as in the two before it.
  page->changes().alert()->tapButtonAtIndex(1);
  ASSERT_TRUE(hinted(*page, "删除回复成功！"));
  EXPECT_EQ(ids(*page), (std::vector<std::string>{"71101", "71104"}));
  // Three deletions were asked for, one refused, one cancelled and one done; only the last is
  // counted.
  EXPECT_EQ(page->replies().deleteTopReplyNum, 1);

  // Pinning a received notice's reply is refused with the service's text.
  page->reactions().addTopicTopState(page->replyDataArray()[1]);
  // The page does send the request, and the refusal comes from the service, so its message is
  // waited for like any other answer.
  ASSERT_TRUE(hinted(*page, "只有发送人可以置顶回复"));

  // Praise: a second tap while the first runs changes nothing; withdrawing removes
  // the user though the stored uid differs in letter case.
  const int64_t before = page->noticeInfo->praiseCount;
  page->reactions().triggerPariseEvent();
  // Both calls come before the run loop turns, so the first request is still open. If the second
  // one counted, the total would end at before or before + 2 and not at before + 1.
  page->reactions().triggerPariseEvent();
  ASSERT_TRUE(waitFor([&] { return !page->reactions().isPraising(); }));
  EXPECT_EQ(page->noticeInfo->praiseCount, before + 1);
  EXPECT_TRUE(page->noticeInfo->isPraise);
  ASSERT_FALSE(page->noticeInfo->praiseUserArray.empty());
  page->reactions().triggerPariseEvent();
  // Both conditions are awaited, so a request that ended without withdrawing the praise does not
  // pass for success.
  ASSERT_TRUE(waitFor([&] { return !page->reactions().isPraising() && !page->noticeInfo->isPraise; }));
  EXPECT_EQ(page->noticeInfo->praiseCount, before);
  for (const auto& user : page->noticeInfo->praiseUserArray) EXPECT_NE(user->uuid, "80001");
  std::vector<std::shared_ptr<User_Infor>> praisers(2, std::make_shared<User_Infor>());
  // The vector was filled with two copies of one pointer. The first entry needs an object of its
  // own, or setting the second uuid would overwrite the first.
  praisers[0] = std::make_shared<User_Infor>();
  praisers[0]->uuid = "Ab80001";
  praisers[1]->uuid = "x";
  NoticePageReactions::removePraiserWithUid(praisers, "aB80001");
  ASSERT_EQ(praisers.size(), 1u) << "a uid differing only in case is the same praiser";
  EXPECT_EQ(praisers[0]->uuid, "x");

  // A reply's praise, and one asked for a row beyond the list.
  page->didTopicReplyTableViewCellPraisePressedWithReplyInfo(page->replyDataArray()[1], 1);
  ASSERT_TRUE(waitFor([&] { return !page->reactions().isReplyPraising() && page->replyDataArray()[1]->isPraise; }));
  EXPECT_EQ(page->replyDataArray()[1]->praiseCount, 1);
  // Only two replies are left, so index 9 points at no row and no request is started, even though
  // the reply passed along is a valid one.
  page->didTopicReplyTableViewCellPraisePressedWithReplyInfo(page->replyDataArray()[1], 9);
  EXPECT_FALSE(page->reactions().isReplyPraising());
}

// Goes through the page's own input panel, where the test before called the submit methods
// directly. Blank text, a failed send and a successful send follow each other on the same panel.
TEST_F(NoticeReplyPageTest, TheInlineInputSendsAndReopensEmptyAfterAFailure) {
  auto page = open("70001", [](NoticeReplyListViewController& p) { p.isRead = 1; });
  ASSERT_TRUE(loaded(*page));
  ReplyInputPanel& input = page->composing().replyInput();
  EXPECT_EQ(input.replyInputPlaceholder().text(), "回复通知");
  // Only blanks: nothing is sent.
  input.showReplyInputView();
  // Blank text counts as empty: the submit neither closes the input nor adds to the two replies on
  // the page.
  input.replyInputTextView().setText("   ");
  input.submitButtonBepressed();
  EXPECT_TRUE(input.isShown());
  EXPECT_EQ(page->replyDataArray().size(), 2u);
  // A reply to a reply that is gone fails: the service's text, then the input again, empty.
  page->composing().replyID = "79999";
  // The target is set by hand, as if a reply had been chosen that has since gone. Level 1 stands
  // for a reply and level 0 for the notice itself.
  page->composing().replyLevel = 1;
  input.replyInputTextView().setText("这条会失败");
  input.submitButtonBepressed();
  // Checked right after the submit, before the run loop turns: the input closes on sending and
  // does not wait for the answer.
  EXPECT_FALSE(input.isShown()) << "the input closes while the reply goes";
  ASSERT_TRUE(hinted(*page, "回复不存在"));
  ASSERT_TRUE(waitFor([&] { return input.isShown(); })) << "reopened a second later";
  EXPECT_EQ(input.replyInputTextView().text(), "");
  EXPECT_EQ(page->composing().replyID, "79999") << "the target stays for the retry";
  input.dismissReplyInputView();
  // A reply typed inline to the notice goes in after the pinned one.
  page->composing().replyID.clear();
  // The failed send left its target in place. Without clearing both the id and the level, this
  // text would go to the missing reply again.
  page->composing().replyLevel = 0;
  input.showReplyInputView();
  input.replyInputTextView().setText("收到，谢谢");
  input.submitButtonBepressed();
  ASSERT_TRUE(waitFor([&] { return page->replyDataArray().size() == 3; }));
  EXPECT_EQ(page->replyDataArray()[1]->replyContent, "收到，谢谢");
  // The button has to be usable again after a send, or the next reply could not be submitted.
  EXPECT_TRUE(input.submitButton().isEnabled());
}

TEST_F(NoticeReplyPageTest, AHomeworkNoticeStacksItsCards) {
  auto page = open("70005", [](NoticeReplyListViewController& p) {
    p.isHomeWorkNotice = true;
    p.toolbarTitle = "作业通知";
    p.isRead = 1;
  });
  EXPECT_EQ(page->titleBar().title(), "作业通知");
  ASSERT_TRUE(loaded(*page));
  ui_.advance(1.5);
  UITableView& table = page->replyTable().tableView();
  auto* row = dynamic_cast<NoticeDetailTableViewCellNew*>(table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_TRUE(row);
  // A homework notice uses the container for several cards, and the view for a single forwarded
  // card stays hidden; the two are not shown together.
  EXPECT_FALSE(row->transmitViews().isHidden());
  EXPECT_TRUE(row->transmitView().isHidden());
  // Children are counted by type, so that other views in the container are not taken for cards.
  int cards = 0;
  for (const auto& child : row->transmitViews().subviews())
    if (dynamic_cast<TransmitInfoView*>(child.get())) ++cards;
  EXPECT_EQ(cards, 3);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notices-page-homework.png")));
}

// Every screen the page opens, by name, with what it hands over; the page stays
// underneath each one.
TEST_F(NoticeReplyPageTest, TheRowsAndTheBarOpenTheirScreensByName) {
  auto page = open("70001", [](NoticeReplyListViewController& p) { p.classId = "c-7"; });
  ASSERT_TRUE(page);
  ASSERT_TRUE(loaded(*page));
  // The actions below capture this reference and the one to the openings, so the page must stay
  // alive until the last case has run.
  NoticeReplyListViewController& p = *page;
  NoticePageOpenings& o = p.openings();  // the notice row's delegate
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* screen;  // "" when nothing opens
    Json handed;         // the arguments that must be among those handed over
  };
  const std::string sender = p.noticeInfo->createrId;
  // The expected values are read from the notice while the table is built, which is why the page
  // has to be loaded first. A uid may come as a number or as text and is handed over as text
  // either way; an array, or something that is not a map, opens nothing. The last two rows cover
  // an index equal to the number of pictures and a cleared flag.
  const std::vector<Case> cases{
      {"read count", [&] { o.showReadCountView(); }, "NoticeReadCountViewController",
       {{"noticeId", "70001"}, {"countAll", p.noticeInfo->countAll}}},
      {"praisers", [&] { o.praiseViewTapActionWithIndex(3); }, "NotePraiseListViewController",
       {{"type", 1}, {"from", 1}, {"noticeId", "70001"}, {"praiseCount", p.noticeInfo->praiseCount}}},
      {"sender", [&] { o.showUserInfoView(); }, "UserInforViewController",
       {{"userUUID", sender}, {"isSelfInfo", false}, {"editBtnHidden", true}, {"quiteBtnHidden", true}}},
      {"reply author", [&] { p.toShowUserDetailInfoWithUid("80001", "演示", "http://127.0.0.1/h.png"); },
       "UserInforViewController", {{"userUUID", "80001"}, {"isSelfInfo", true}, {"userHeadUrl", "http://127.0.0.1/h.png"}}},
      {"mention by number", [&] { p.didTopicReplyTableViewCellSelectAddressWithComponents({{"uid", 80003}, {"name", "林"}}); },
       "UserInforViewController", {{"userUUID", "80003"}, {"userName", "林"}}},
      {"mention by text", [&] { p.didTopicReplyTableViewCellSelectAddressWithComponents({{"uid", "80003"}}); },
       "UserInforViewController", {{"userUUID", "80003"}}},
      {"mention without uid", [&] { p.didTopicReplyTableViewCellSelectAddressWithComponents({{"uid", Json::array()}}); },
       "", {}},
      {"mention not a map", [&] { p.didTopicReplyTableViewCellSelectAddressWithComponents(Json("80003")); }, "", {}},
      {"link in the notice", [&] { o.didTopicDetailViewCellSelectLinkWithURL("http://127.0.0.1/a", 0); },
       "WebAppViewController", {{"link", "http://127.0.0.1/a"}, {"toolbarType", 1}, {"title", ""}}},
      {"link in a reply", [&] { p.didTopicReplyTableViewCellSelectLinkWithURL("http://127.0.0.1/b", 2); },
       "WebAppViewController", {{"link", "http://127.0.0.1/b"}}},
      {"course chat naming the class",
       [&] { o.didTransmitInfoTapContentWithQuoteInfo({{"url", "http://127.0.0.1/c?classId="}, {"title", "课堂"}}, 15); },
       "WebAppViewController", {{"title", "课堂"}}},
      {"forwarded notice", [&] { o.didTransmitInfoTapContentWithQuoteInfo({{"id", "70004"}, {"isread", 1}}, 8); },
       "NoticeReplyListViewController", {{"noticeId", "70004"}, {"isRead", 1}, {"isReplyMode", true}}},
      {"forwarded notice the user sent",
       [&] { o.didTransmitInfoTapContentWithQuoteInfo({{"id", "70002"}, {"isread", 1}, {"send_sign", 1}}, 8); },
       "NoticeReplyListViewController", {{"noticeId", "70002"}}},
      {"forwarded note's source", [&] { o.didTransmitInfoTapSourceWithQuoteInfo({{"creatorId", "80003"}}, 2); },
       "UserInforViewController", {{"userUUID", "80003"}}},
      {"forwarded kind without a screen", [&] { o.didTransmitInfoTapContentWithQuoteInfo({{"id", "1"}}, 4); }, "", {}},
      {"forwarding", [&] { p.didTriggerTransmitEventInReplyBar(); }, "TransmitCenterViewController",
       {{"userUID", "80001"}, {"notice", {{"noticeId", "70001"}}}}},
      {"a picture", [&] { o.topicDetailTableViewCellSendTagToView(1, {"a.png", "b.png"}, true); },
       "ImagePreviewViewController", {{"curIndex", 1}}},
      {"a picture past the list", [&] { p.topicReplyTableViewCellSendTagToView(2, {"a.png", "b.png"}, true); }, "", {}},
      {"a picture without the flag", [&] { p.topicReplyTableViewCellSendTagToView(0, {"a.png"}, false); }, "", {}},
  };
  for (const Case& c : cases) {
    // Measured afresh for each case. Every screen that opens is popped at the end of its round, so
    // each action starts with the page on top.
    const size_t below = nav_->viewControllers().size();
    c.act();
    ui_.advance(0.5);
    const auto& stack = nav_->viewControllers();
    if (!*c.screen) {
      // This leaves the round before the pop below: nothing was pushed, and popping here would
      // take the page itself off the stack.
      EXPECT_EQ(stack.size(), below) << c.name;
      continue;
    }
    // Fatal on failure, because everything after it looks at the top of the stack and would
    // otherwise examine the page and not a new screen.
    ASSERT_EQ(stack.size(), below + 1) << c.name;
    EXPECT_EQ(stack[below - 1].get(), page.get()) << c.name;
    EXPECT_EQ(ScreenMakers::nameOf(*stack.back()), c.screen) << c.name;
    const Json handed = ScreenMakers::argumentsOf(*stack.back());
    // Only the listed keys are compared, so a screen may receive more than the table names. A key
    // that was not handed over reads as null and fails against the expected value.
    for (const auto& [key, value] : c.handed.items()) EXPECT_EQ(handed.value(key, Json()), value) << c.name << " " << key;
    EXPECT_TRUE(stack.back()->hidesBottomBarWhenPushed()) << c.name;
    // The card's url ends in an open "classId=". The page completes it with its own classId, c-7
    // as set at opening, and adds the user's id after it.
    if (std::string(c.name) == "course chat naming the class") {
      EXPECT_EQ(handed.value("link", ""), "http://127.0.0.1/c?classId=c-7&uid=" + VeldoUserConfigInfo::getUserUID().value_or(""));
    }
    if (std::string(c.name) == "forwarded notice the user sent") {
      auto* nested = dynamic_cast<NoticeReplyListViewController*>(stack.back().get());
      ASSERT_NE(nested, nullptr);
      EXPECT_EQ(nested->titleBar().title(), "发通知") << "titled by the card's sender mark";
    }
    // The attachment is only checked to be present; its content is not compared.
    if (std::string(c.name) == "forwarding") {
      EXPECT_FALSE(handed.value("attachment", Json::array()).empty());
    }
    nav_->popViewControllerAnimated(false);
    ui_.advance(0.3);
  }
  EXPECT_FALSE(o.isShowSubViews) << "cleared once the viewer is open";
}

// Adding a reply author as a friend: refusals show the service's text; an account
// that checks requests opens the validation message with the friend's id.
TEST_F(NoticeReplyPageTest, AddingAReplyAuthorAsAFriend) {
  auto page = open("70001");
  ASSERT_TRUE(page);
  ASSERT_TRUE(loaded(*page));
  // 80001 is the signed-in user, so this asks to befriend oneself. The page shows the service's
  // text for this and for the unknown user.
  page->openings().addUserFriend("80001");
  EXPECT_TRUE(hinted(*page, "不能添加自己为好友"));
  page->openings().addUserFriend("no-such-user");
  EXPECT_TRUE(hinted(*page, "该用户不存在"));
  const size_t below = nav_->viewControllers().size();
  page->openings().addUserFriend("80002");
  // The screen is pushed only after the service has answered, so the stack is polled and not read
  // straight after the call.
  ASSERT_TRUE(waitFor([&] { return nav_->viewControllers().size() == below + 1; }));
  EXPECT_EQ(ScreenMakers::nameOf(*nav_->viewControllers().back()), "SendCheckMessageViewController");
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav_->viewControllers().back()).value("friendid", ""), "80002");
}

}  // namespace notice_reply_page_test
