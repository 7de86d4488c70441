// The notice lists on the local service as the demo user: my notices paged by 20
// and a course's by its tag, a notice opened and marked read, the read-notice
// notification, deleting (a refused one comes back), the search over the loaded
// notices; a notice's read and unread receivers, their friend buttons and the
// receivers' search; bad answers, canned.
#include <gtest/gtest.h>

#include <functional>

#include "app/contacts/data/ContactsSqlite.h"
#include "app/foundation/state/AppState.h"
#include "app/notices/screens/NoticeScreens.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/screens/list/NoticeSearchView.h"
#include "app/notices/screens/list/NotificationsViewController.h"
#include "app/notices/screens/send/SendNotificationViewController.h"
#include "app/notices/screens/read/NoticeReadCountViewController.h"
#include "app/notices/screens/read/ReadCountTableCell.h"
#include "app/notices/screens/read/ReaderListSearchView.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScrollDriver.h"
#include "tests/support/UIDriver.h"

namespace notice_lists_test {

// Runs the screens against a local service that keeps real state, so a deletion or a read mark can
// be checked by loading again. A test opens a screen through its registered maker, acts on it by a
// tap or a direct delegate call, then waits on counters such as finishedLoads() or
// answeredDeletes(), because the answers come in through the main run loop.
class NoticeListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sign-in comes before the service login and the contacts tables. The same user id, 80001,
    // is the key by which the search tests clear their recent words.
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(service_.ok()) << service_.error();
    ASSERT_TRUE(service_.logIn());
    ContactsSqlite contacts;
    ASSERT_TRUE(contacts.createContactsSqlite());
    ASSERT_TRUE(contacts.createSearchRecordTable());
    AppState::shared().setInternetReach([] { return 1; });
    // The install has to come before the removal below, or it would register the notice page's
    // maker again and the tests would find no recorded page.
    NoticeScreens::install();
    // These tests are the list's: the notice page it opens is recorded, not built.
    ScreenMakers::removeMaker(NotificationsViewController::kNoticePage);
    root_ = std::make_shared<UIViewController>();
    nav_ = UINavigationController::withRootViewController(root_);
    nav_->setNavigationBarHidden(true);
    ui_.window().setRootViewController(nav_);
    ui_.advance(0.3);
    // Records are cleared last, so a test that expects exactly one notice page counts only what it
    // opened itself.
    RecordingScreenStub::clearRecords();
  }
  // Undoes the global state the tests touch: the screen makers and the reach override outlive the
  // fixture object, so leaving them would carry over into the next test.
  void TearDown() override {
    for (const char* name : {"NoticeReadViewController", NotificationsViewController::kScreen,
                             NoticeReadCountViewController::kScreen, NoticeComposerRequest::kScreen})
      ScreenMakers::removeMaker(name);
    // Blocks already waiting on the main queue run before this one, so once it has run they are
    // finished too, while the fixture's members still exist. The flag is captured by reference,
    // hence the wait before this function may return.
    bool drained = false;
    DispatchQueue::main().async([&] { drained = true; });
    RunLoop::main().runUntil([&] { return drained; });
    AppState::shared().setInternetReach(nullptr);
  }
  // Polls instead of sleeping, and returns as soon as the condition holds. The limit is 300
  // rounds, each with up to 0.1 s of run loop and 0.05 s of UI time, so a condition that never
  // comes true costs about 30 s of waiting and then gives false. The UI step is needed because
  // alerts and transitions move with the UI clock, not only with the run loop.
  bool waitFor(const std::function<bool()>& done) {
    for (int step = 0; step < 300; ++step) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.1);
      ui_.advance(0.05);
    }
    return done();
  }
  // Makes the screen by name, pushes it without animation and returns after its first load has
  // ended, whether that load succeeded or was refused. It uses EXPECT because ASSERT cannot be
  // used in a function that returns a value; a name that makes another type gives nullptr, so
  // callers assert the result before using it.
  template <class Screen>
  std::shared_ptr<Screen> open(const char* name, const Json& arguments) {
    auto screen = std::dynamic_pointer_cast<Screen>(ScreenMakers::make(name, arguments));
    EXPECT_TRUE(screen);
    if (!screen) return nullptr;
    nav_->pushViewController(screen, false);
    ui_.advance(0.3);
    EXPECT_TRUE(waitFor([&] { return screen->finishedLoads() >= 1; }));
    return screen;
  }
  // Looks a notice up by id, since its row moves as others are deleted or loaded. The answer is -1
  // when the notice is not listed, which the delete tests use as proof that a row is gone.
  static int64_t rowOf(const NotificationsViewController& list, const std::string& id) {
    for (size_t i = 0; i < list.data().size(); ++i)
      if (list.data()[i]->noticeId == id) return static_cast<int64_t>(i);
    return -1;
  }
  static std::vector<std::string> titles(const std::vector<std::shared_ptr<NoticeInfo>>& notices) {
    std::vector<std::string> shown;
    for (const auto& notice : notices) shown.push_back(notice->title);
    return shown;
  }
  // Returns the screen's own entry, not a copy, so a caller that keeps the pointer sees later
  // changes to it, such as attentioned after a friend is added. A uid that is not loaded gives
  // nullptr.
  static std::shared_ptr<NoticeReaderInfo> reader(const NoticeReadCountViewController& screen, const std::string& uid) {
    for (const auto& entry : screen.memData())
      if (entry->uid == uid) return entry;
    return nullptr;
  }
  // Asks for one more page and waits until the load counter passes its earlier value. Use it only
  // while a page is left: at the end no request is made, so the wait would run out. The ASSERT
  // leaves only this helper, and the calling test goes on after the failure.
  void pageOn(NotificationsViewController& list) {
    const int64_t loads = list.finishedLoads();
    list.DidPullUpTriggerRefreshInTableView(list.tableView().tableView());
    ASSERT_TRUE(waitFor([&] { return list.finishedLoads() > loads; }));
  }
  void toBottom(UITableView& table) {
    // Goes half a frame beyond the real end, as a finger pulling up would. With 2000 points of
    // content in a 600 point frame the last resting offset is 1400 and this sets 1700. Content of
    // 200 points would give -100, which the max turns into 0.
    table.setContentOffset(CGPointMake(0, std::max(0.0, table.contentSize().height - table.frame().size.height / 2)),
                           false);
  }

  // The members are built in this order before SetUp and destroyed in reverse after TearDown, so
  // the screens go first, then the UI driver, and the local service last.
  LocalServiceFixture service_{"qm-notice-lists"};
  StoreTestHome home_;
  UIDriver ui_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<UINavigationController> nav_;
};

// Walks three lists: the user's own with 27 notices, a course with 45 and a course with none. Page
// sizes show in the totals, 20 then 27 for the first and 20, 40, 45 for the second.
TEST_F(NoticeListsTest, MyNoticesPageByTwentyAndACoursesByItsTag) {
  auto list = open<NotificationsViewController>(NotificationsViewController::kScreen, Json::object());
  ASSERT_TRUE(list);
  // An empty argument object opens the user's own notices; the course lists further down differ
  // only by the arguments they pass.
  ASSERT_EQ(list->data().size(), 20u);
  EXPECT_EQ(list->data()[0]->noticeId, "70002") << "newest first";
  EXPECT_FALSE(list->searchHeader().isHidden());
  EXPECT_TRUE(list->tableView().pullUpRefreshEnabled());
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notices-list-sent-and-received.png")));
  pageOn(*list);
  EXPECT_EQ(list->data().size(), 27u);
  // The second page brought 7 of a possible 20 and was the last one, so pulling up is switched
  // off.
  EXPECT_FALSE(list->tableView().pullUpRefreshEnabled());
  // At the end: the footer, and no request.
  const int64_t loads = list->finishedLoads();
  UITableView& table = list->tableView().tableView();
  toBottom(table);
  EXPECT_TRUE(list->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table));
  ASSERT_NE(list->endFooterLabel(), nullptr);
  EXPECT_EQ(list->endFooterLabel()->text(), "亲，已经到底啦~(>_<)~~");
  list->DidPullUpTriggerRefreshInTableView(table);
  ui_.advance(0.5);
  // The counter can only show that no load ended, so the half second before it gives a wrongly
  // sent request time to be answered.
  EXPECT_EQ(list->finishedLoads(), loads) << "nothing beyond the last page is asked";
  nav_->popViewControllerAnimated(false);

  auto course = open<NotificationsViewController>(NotificationsViewController::kScreen,
                                                  Json{{"isOk", true}, {"CouseId", "courseIdc-901"}});
  ASSERT_TRUE(course);
  EXPECT_EQ(course->data().size(), 20u);
  pageOn(*course);
  EXPECT_EQ(course->data().size(), 40u);
  pageOn(*course);
  EXPECT_EQ(course->data().size(), 45u);
  // rfind with position 0 can match only at the very start, so this is a prefix test: it gives 0
  // when the title begins with the word and npos otherwise.
  for (const auto& notice : course->data()) EXPECT_EQ(notice->title.rfind("线性代数", 0), 0u) << notice->title;
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notices-list-course.png")));
  ui_.tap(course->sendButton());
  ui_.advance(0.3);
  auto* composer = dynamic_cast<SendNotificationViewController*>(nav_->topViewController());
  ASSERT_TRUE(composer) << "the list's send button opens the composer";
  // The composer gets the tag whole, with its courseId prefix, exactly as the list was given it.
  EXPECT_EQ(composer->courseID, "courseIdc-901");
  // Two screens are on the stack by now, the composer over the course list, so it takes two pops
  // to get back to the root.
  nav_->popViewControllerAnimated(false);
  nav_->popViewControllerAnimated(false);

  auto empty = open<NotificationsViewController>(NotificationsViewController::kScreen,
                                                 Json{{"isOk", true}, {"CouseId", "courseIdnone"}});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->data().empty());
  EXPECT_TRUE(empty->searchHeader().isHidden());
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notices-list-empty.png")));
}

TEST_F(NoticeListsTest, OpeningMarksReadTheNotificationUpdatesAndARefusedDeleteComesBack) {
  auto list = open<NotificationsViewController>(NotificationsViewController::kScreen, Json::object());
  ASSERT_TRUE(list);
  UITableView& table = list->tableView().tableView();
  // The row is kept as a number because the refused delete must bring the notice back to this same
  // index, not merely somewhere in the list.
  const int64_t received = rowOf(*list, "70001");
  ASSERT_GE(received, 0);
  ASSERT_EQ(list->data()[static_cast<size_t>(received)]->isRead, 0);
  list->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(received, 0));
  EXPECT_EQ(list->data()[static_cast<size_t>(received)]->isRead, 1) << "marked before the page loads";
  auto pages = screenStubsNamed(NotificationsViewController::kNoticePage);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].arguments["noticeId"], "70001");
  // The row already says 1, yet the page is handed 0: the arguments carry the state from before
  // the tap, so the page can still tell that this was a first reading.
  EXPECT_EQ(pages[0].arguments["isRead"], 0);
  nav_->popViewControllerAnimated(false);
  ui_.advance(0.3);

  NSNotificationCenter& centre = NSNotificationCenter::defaultCenter();
  // An id that is not in the list must pass without effect. The second post then shows that the
  // list still listens and updates the matching row.
  centre.postNotificationName(NotificationsViewController::kReadNoticeNotification, nullptr,
                              Json{{"noticeId", "99999"}, {"countRead", 7}});
  centre.postNotificationName(NotificationsViewController::kReadNoticeNotification, nullptr,
                              Json{{"noticeId", "70002"}, {"countRead", 2}});
  EXPECT_EQ(list->data()[static_cast<size_t>(rowOf(*list, "70002"))]->countRead, 2);

  // "取消" keeps the row; "确定" on a received notice: the service refuses it and
  // the row comes back where it was with the service's text.
  list->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(received, 0));
  ASSERT_NE(list->deleteAlert(), nullptr);
  EXPECT_EQ(list->deleteAlert()->title(), "提示");
  EXPECT_EQ(list->deleteAlert()->message(), "您确定要删除通知？");
  // deleteAlert() is set as soon as the deletion is asked for, but the alert becomes visible only
  // later, so the test waits before it taps a button.
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() != nullptr; }));
  list->deleteAlert()->tapButtonAtIndex(0);
  // The first question must be gone before the next one is raised, or the wait for a visible alert
  // would be met by the old one.
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() == nullptr; }));
  EXPECT_EQ(rowOf(*list, "70001"), received);
  list->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(received, 0));
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() != nullptr; }));
  list->deleteAlert()->tapButtonAtIndex(1);
  EXPECT_EQ(rowOf(*list, "70001"), -1) << "gone at once";
  // The row leaves before the service has answered. answeredDeletes() counts refusals as well as
  // successes, so it is 1 here and 2 after the accepted deletion below.
  ASSERT_TRUE(waitFor([&] { return list->answeredDeletes() == 1; }));
  EXPECT_EQ(rowOf(*list, "70001"), received) << "back in its place";
  EXPECT_EQ(list->lastHint(), "只能删除自己发送的通知");

  // One of the user's own goes for good.
  const int64_t own = rowOf(*list, "73001");
  ASSERT_GE(own, 0);
  ui_.advance(0.5);
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() == nullptr; }));
  list->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(own, 0));
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() != nullptr; }));
  list->deleteAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(waitFor([&] { return list->answeredDeletes() == 2; }));
  EXPECT_EQ(rowOf(*list, "73001"), -1);
  const int64_t loads = list->finishedLoads();
  // A missing row alone would only prove the local removal. The reload fetches the list again, so
  // 73001 staying away shows the service dropped it, and 70001 still being there shows the refusal
  // held.
  list->DidPullDownTriggerRefreshInTableView(table);
  ASSERT_TRUE(waitFor([&] { return list->finishedLoads() > loads; }));
  EXPECT_EQ(rowOf(*list, "73001"), -1) << "the service deleted it";
  EXPECT_GE(rowOf(*list, "70001"), 0);
  EXPECT_TRUE(waitFor([] { return UIAlertView::visibleAlert() == nullptr; }));
  EXPECT_EQ(list->deleteAlert(), nullptr) << "an answered question is let go";
}

// A notice by finger: the left swipe uncovers "删除", its tap asks, "确定" takes the
// row away, and the service no longer lists the notice.
TEST_F(NoticeListsTest, ASwipedOwnNoticeIsDeletedByItsButtonAndTheQuestion) {
  auto list = open<NotificationsViewController>(NotificationsViewController::kScreen, Json::object());
  ASSERT_TRUE(list);
  UITableView& table = list->tableView().tableView();
  const int64_t own = rowOf(*list, "73001");
  ASSERT_GE(own, 0);
  const auto path = NSIndexPath::indexPathForRow(own, 0);
  // A table has cells only for rows on screen, and cellForRowAtIndexPath returns null for the
  // others, so the row is brought into view before it is swiped.
  table.scrollToRowAtIndexPath(path, UITableViewScrollPositionMiddle, false);
  ui_.advance(0.3);
  TableDriver rows(table);
  rows.swipeRow(path);
  UITableViewCell* cell = table.cellForRowAtIndexPath(path);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->showingDeleteConfirmation());
  UIButton* button = cell->deleteConfirmationButton();
  EXPECT_EQ(button->displayedText(), NotificationsViewController::kDeleteTitle);
  rows.tapView(*button);
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() != nullptr; }));
  ui_.advance(0.5);  // the question fades in
  // Button 1 is the confirming one and button 0 the cancel; the text check below guards that
  // order, on which the other delete test relies when it taps by index.
  UIView* yes = UIAlertView::visibleAlert()->buttonAtIndex(1);
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->displayedText(), "确定");
  ui_.tap(*yes);
  ASSERT_TRUE(waitFor([&] { return list->answeredDeletes() == 1; }));
  EXPECT_EQ(rowOf(*list, "73001"), -1);
  const int64_t loads = list->finishedLoads();
  list->DidPullDownTriggerRefreshInTableView(table);
  ASSERT_TRUE(waitFor([&] { return list->finishedLoads() > loads; }));
  EXPECT_EQ(rowOf(*list, "73001"), -1) << "the service deleted it";
  EXPECT_TRUE(waitFor([] { return UIAlertView::visibleAlert() == nullptr; }));
}

TEST_F(NoticeListsTest, TheSearchFiltersTheLoadedNoticesAndKeepsTheRecentWords) {
  // Recent words are stored per channel type and user, and this search keeps its own under type 3.
  // Words left from before would upset the count of ten further down.
  ContactsSqlite().deleteSearchRecordWithChannelType(3, "80001");
  auto list = open<NotificationsViewController>(NotificationsViewController::kScreen, Json::object());
  ASSERT_TRUE(list);
  ui_.tap(list->searchButton());
  ui_.advance(0.5);
  NoticeSearchView* search = list->searchView();
  ASSERT_NE(search, nullptr);
  // The search works on what the list has loaded, here the first page of 20, and not on all 27
  // notices.
  EXPECT_EQ(search->mixData.size(), 20u);

  // An input method's composition runs no filter until it ends.
  search->searchBar().setMarkedText("shu");
  // The filter is driven by hand here: setting the text is followed by a direct call to the change
  // handler. With marked text that call must leave the results empty.
  search->textFieldChanged();
  EXPECT_TRUE(search->data().empty());
  search->searchBar().setText("");

  // "ABC" finds the title beginning "abc" (not coloured) and a text holding it.
  search->searchBar().setText("ABC");
  search->textFieldChanged();
  ui_.advance(0.3);
  // Letter case is ignored, and the hits keep the order of the list. They are there right after
  // the call because the filter runs over loaded notices and needs no answer from the service.
  EXPECT_EQ(titles(search->data()), (std::vector<std::string>{"读书会第5期提醒", "abc 书单共读"}));
  for (const auto& hit : search->data()) EXPECT_EQ(hit->attributedTitle, "") << hit->title;
  search->searchBar().setText("书单");
  EXPECT_TRUE(search->textFieldShouldReturn(search->searchBar()));
  ui_.advance(0.5);
  ASSERT_EQ(search->data().size(), 1u);
  EXPECT_EQ(search->data()[0]->attributedTitle, "abc 书单共读");
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notices-list-search.png")));

  search->searchBar().setText("没有这个词");
  search->textFieldShouldReturn(search->searchBar());
  EXPECT_TRUE(search->data().empty());
  EXPECT_EQ(search->lastHint(), "抱歉，没有找到相应结果");
  search->searchBar().setText("  ");
  // Blanks alone are refused: the return key reports false, an alert explains it, and the blank
  // text does not enter the recent words counted below.
  EXPECT_FALSE(search->textFieldShouldReturn(search->searchBar()));
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() != nullptr; }));
  ui_.advance(0.4);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "无效的检索词");
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() == nullptr; }));
  // Two words were searched with the return key before, one of them without a hit, and these eight
  // make ten, which is the limit. The newest stands first, so back() is the oldest. The next word,
  // 词9, pushes out 书单 and leaves 没有这个词 at the end.
  for (int n = 1; n <= 8; ++n) {
    search->searchBar().setText("词" + std::to_string(n));
    search->textFieldShouldReturn(search->searchBar());
  }
  ASSERT_EQ(search->searchRecordArray().size(), 10u);
  EXPECT_EQ(search->searchRecordArray().back(), "书单");
  search->searchBar().setText("词9");
  search->textFieldShouldReturn(search->searchBar());
  EXPECT_EQ(search->searchRecordArray().back(), "没有这个词") << "the eleventh word drops the oldest";

  // A hit opens its notice through the list; leaving lets the list take touches.
  search->searchBar().setText("书单");
  search->textFieldShouldReturn(search->searchBar());
  search->didSelectRowAtIndexPath(search->tableView().tableView(), NSIndexPath::indexPathForRow(0, 0));
  const auto pages = screenStubsNamed(NotificationsViewController::kNoticePage);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].arguments["noticeId"], "73007");
  nav_->popViewControllerAnimated(false);
  search->cancelSearch();
  // The list's table ignores touches while the search is open and takes them again some time after
  // cancelSearch(), hence the wait.
  ASSERT_TRUE(waitFor([&] { return list->tableView().isUserInteractionEnabled(); }));
}

// Follows one notice sent to 40 receivers, 25 of whom have read it, through both tabs and through
// a search from each. isread is 1 for the read tab and 0 for the unread tab, and the search view
// takes its value from the tab it was opened on.
TEST_F(NoticeListsTest, ReadAndUnreadReceiversTheirFriendsAndTheirSearch) {
  ContactsSqlite().deleteSearchRecordWithChannelType(10, "80001");
  auto screen = open<NoticeReadCountViewController>(NoticeReadCountViewController::kScreen,
                                                    Json{{"noticeId", "73002"}, {"countAll", 40}, {"countRead", 25}});
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->isread(), 1);
  ASSERT_EQ(screen->memData().size(), 25u);
  EXPECT_EQ(screen->leftButton().currentTitle(), "已读(25)");
  // Only the total and the read count are passed in; the unread number is their difference, 40 -
  // 25 = 15.
  EXPECT_EQ(screen->rightButton().currentTitle(), "未读(15)");
  EXPECT_TRUE(screen->hasLoadAll()) << "one page";
  ASSERT_TRUE(reader(*screen, "810003"));
  EXPECT_EQ(reader(*screen, "810003")->attentioned, 1) << "a friend";
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notices-readers-read.png")));
  UITableView& table = screen->memberListTable().tableView();
  toBottom(table);
  EXPECT_TRUE(screen->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table));

  // A friend added from a row.
  auto stranger = reader(*screen, "810001");
  ASSERT_TRUE(stranger);
  screen->didAddOrCancelFriend(stranger);
  ASSERT_TRUE(waitFor([&] { return screen->lastHint() == "添加好友成功"; }));
  // stranger points at the screen's own entry, so the new friend state is visible here without
  // looking the reader up again.
  EXPECT_EQ(stranger->attentioned, 1);

  ui_.tap(screen->rightButton());
  // The opening load was the first, so the tab switch must make it two. Waiting for isLoading() to
  // end as well keeps the row count from being read too early.
  ASSERT_TRUE(waitFor([&] { return screen->finishedLoads() >= 2 && !screen->isLoading(); }));
  EXPECT_EQ(screen->isread(), 0);
  EXPECT_EQ(screen->memData().size(), 15u);
  EXPECT_EQ(screen->rightButton().currentTitle(), "未读(15)");
  ui_.advance(0.5);
  EXPECT_FALSE(table.visibleCells().empty()) << "the read tab was scrolled to its end; the unread rows show";
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notices-readers-unread.png")));

  // The search of the unread tab asks for the unread ones only.
  screen->memberListTable().tableView().setContentOffset(CGPointZero, false);
  ui_.advance(0.2);
  ui_.tap(screen->searchButton());
  ui_.advance(0.5);
  ReaderListSearchView* search = screen->sectionSearchView();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->isread, 0);
  search->searchBar().setText("林雨桐");
  ASSERT_TRUE(search->textFieldShouldReturn(search->searchBar()));
  // answeredPages() runs on for the life of the search view and does not start again with a new
  // search, so the second search below waits for 2.
  ASSERT_TRUE(waitFor([&] { return search->answeredPages() == 1; }));
  EXPECT_EQ(search->results().size(), 3u) << "林雨桐30, 35 and 40 have not read it";
  EXPECT_TRUE(search->allLoaded());
  EXPECT_EQ(search->searchRecordArray(), (std::vector<std::string>{"林雨桐"}));
  ui_.advance(0.5);
  EXPECT_TRUE(ui_.screenshot(screenshotPath("notices-readers-search.png")));
  search->cancelSearch();
  ui_.advance(0.5);
  ui_.tap(screen->leftButton());
  // All three conditions are needed: the tab value may change before its rows arrive, and the rows
  // may be empty while the load is running.
  ASSERT_TRUE(waitFor([&] { return screen->isread() == 1 && !screen->isLoading() && !screen->memData().empty(); }));
  screen->memberListTable().tableView().setContentOffset(CGPointZero, false);
  ui_.advance(0.2);
  ui_.tap(screen->searchButton());
  ui_.advance(0.5);
  // The pointer from the first search is used again: closing the search keeps the view, along with
  // its page counter and its recent words.
  search->searchBar().setText("林浩然");
  search->textFieldShouldReturn(search->searchBar());
  ASSERT_TRUE(waitFor([&] { return search->answeredPages() == 2; }));
  ASSERT_EQ(search->results().size(), 5u) << "林浩然2 to 22 read it";
  for (const auto& found : search->results())
    EXPECT_EQ(found->attentioned, found->uid == "810017" ? 1 : 0) << found->uid << " (810017 is a friend)";
  // Both tabs share one list of recent words, newest first, so the word searched from the unread
  // tab comes second.
  EXPECT_EQ(search->searchRecordArray(), (std::vector<std::string>{"林浩然", "林雨桐"}));
  search->searchBar().setText(" ");
  EXPECT_FALSE(search->textFieldShouldReturn(search->searchBar()));
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() != nullptr; }));
  ui_.advance(0.4);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "无效的检索词");
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() == nullptr; }));
}

TEST_F(NoticeListsTest, TheNoticesOwnCountsStandUntilAPageAnswers) {
  // Another user's notice: the page is refused, the notice's numbers stay.
  auto screen = open<NoticeReadCountViewController>(NoticeReadCountViewController::kScreen,
                                                    Json{{"noticeId", "70001"}, {"countAll", 10}, {"countRead", 12}});
  // open() returned although the page was refused, because a refused load counts as finished too.
  ASSERT_TRUE(screen);
  EXPECT_TRUE(screen->memData().empty());
  EXPECT_EQ(screen->leftButton().currentTitle(), "已读(12)");
  // The counts passed in contradict each other, 10 receivers and 12 readers. The difference would
  // be -2, and the title shows 0 instead.
  EXPECT_EQ(screen->rightButton().currentTitle(), "未读(0)");
  EXPECT_EQ(screen->currPage(), 1) << "the same page is asked again";
}

}  // namespace notice_lists_test

namespace notice_lists_test {

// Bad answers, canned: the lists stay as they were, loading ends, nothing hangs;
// a page repeating a reader lists the reader once.
class NoticeListsBadAnswersTest : public ::testing::Test {
 protected:
  // Needs no login and no contacts tables, since the canned service answers whatever a test has
  // set for a path.
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    AppState::shared().setInternetReach([] { return 1; });
    NoticeScreens::install();
    root_ = std::make_shared<UIViewController>();
    nav_ = UINavigationController::withRootViewController(root_);
    nav_->setNavigationBarHidden(true);
    ui_.window().setRootViewController(nav_);
    ui_.advance(0.3);
  }
  void TearDown() override {
    for (const char* name : {"NoticeReadViewController", NotificationsViewController::kScreen,
                             NoticeReadCountViewController::kScreen, NoticeComposerRequest::kScreen})
      ScreenMakers::removeMaker(name);
    AppState::shared().setInternetReach(nullptr);
  }
  bool waitFor(const std::function<bool()>& done) {
    for (int step = 0; step < 300; ++step) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.1);
      ui_.advance(0.05);
    }
    return done();
  }

  StoreTestHome home_;
  FakeService service_;
  // Reads the base URL of service_, so it has to be declared after it. Destruction runs in
  // reverse, which ends the override before the service it points to is gone.
  SettingsOverride settings_{SettingsOverride::serviceHostsAt(service_.baseUrl())};
  UIDriver ui_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<UINavigationController> nav_;
};

TEST_F(NoticeListsBadAnswersTest, ListsStayAsTheyWereAndARepeatedReaderIsListedOnce) {
  // Three ways to be wrong: an array where an object is expected, a success without data, and data
  // whose page count and list are strings. Each has to end the load and leave an empty list.
  for (const Json& answer : {Json::array({1, 2}), Json{{"result", 1}},
                             Json{{"result", 1}, {"data", {{"pageCount", "two"}, {"list", "none"}}}}}) {
    // The answer is set before the screen exists, because the first load starts without further
    // prompting once the screen is pushed. Each round uses a new screen, so its load counter
    // starts from zero.
    service_.onJson(NotificationAPI::kMyNotices, answer);
    auto list = std::dynamic_pointer_cast<NotificationsViewController>(
        ScreenMakers::make(NotificationsViewController::kScreen, Json::object()));
    ASSERT_TRUE(list);
    nav_->pushViewController(list, false);
    ASSERT_TRUE(waitFor([&] { return list->finishedLoads() == 1; })) << answer.dump();
    EXPECT_TRUE(list->data().empty()) << answer.dump();
    EXPECT_FALSE(list->isUpdating()) << answer.dump();
    EXPECT_TRUE(list->searchHeader().isHidden()) << answer.dump();
    nav_->popViewControllerAnimated(false);
  }

  service_.onJson(NotificationAPI::kGetReaders, Json::array({{{"uid", "810001"}}}));
  auto refused = std::dynamic_pointer_cast<NoticeReadCountViewController>(
      ScreenMakers::make(NoticeReadCountViewController::kScreen, Json{{"noticeId", "N-1"}, {"countAll", 3}}));
  nav_->pushViewController(refused, false);
  ASSERT_TRUE(waitFor([&] { return refused->finishedLoads() == 1; }));
  EXPECT_TRUE(refused->memData().empty());
  EXPECT_FALSE(refused->isLoading());
  // The page number advances only with a usable answer, so a later attempt asks for page 1 again
  // and skips nothing.
  EXPECT_EQ(refused->currPage(), 1);
  nav_->popViewControllerAnimated(false);

  // Three entries with two different uids: the repeat is recognised by uid and only the first is
  // kept.
  const Json twice = Json::array({{{"uid", "810001"}, {"name", "甲"}}, {{"uid", "810001"}, {"name", "甲"}},
                                  {{"uid", "810002"}, {"name", "乙"}}});
  service_.onJson(NotificationAPI::kGetReaders,
                  Json{{"result", 1}, {"data", {{"pageCount", 1}, {"allCount", 3}, {"list", twice}}}});
  auto readers = std::dynamic_pointer_cast<NoticeReadCountViewController>(
      ScreenMakers::make(NoticeReadCountViewController::kScreen, Json{{"noticeId", "N-1"}, {"countAll", 3}}));
  nav_->pushViewController(readers, false);
  ASSERT_TRUE(waitFor([&] { return readers->finishedLoads() == 1; }));
  ASSERT_EQ(readers->memData().size(), 2u) << "a repeated uid adds no row";
  EXPECT_TRUE(readers->hasLoadAll()) << "one page of a page count of 1";
  // The title takes allCount from the answer, 3, and not the 2 rows that remain. The unread number
  // follows from it: countAll 3 minus 3 is 0.
  EXPECT_EQ(readers->leftButton().currentTitle(), "已读(3)");
  EXPECT_EQ(readers->rightButton().currentTitle(), "未读(0)");
}

}  // namespace notice_lists_test
