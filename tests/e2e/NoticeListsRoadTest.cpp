/*
 * Drives the notice list, its search, a deletion and the receivers' screen in one client running
 * inside the test process, against a local service and a chat server. The fixture starts both
 * servers, clears shared app state and registers the screens; the test then acts through taps and
 * delegate calls and turns the main run loop until a condition holds. The steps form one chain:
 * the list must be open and fully paged before the search and the deletion, and the receivers'
 * screen is pushed on top of it. Expected counts come from the service's sample data, so a change
 * there changes the numbers here.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/messages/data/MessageCentreModel.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/messages/data/SessionReminders.h"
#include "app/messages/screens/SimpleSessionViewController.h"
#include "app/notices/screens/NoticeScreens.h"
#include "app/notices/screens/list/NoticeSearchView.h"
#include "app/notices/screens/list/NotificationsViewController.h"
#include "app/notices/screens/read/NoticeReadCountViewController.h"
#include "app/notices/screens/read/ReaderListSearchView.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "tests/e2e/ChatRoadServer.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// Zero-based index into the root controller's tabs; both the tab selection and stack() use it, so
// they must agree.
constexpr long kNoticesRoadMessagesTab = 2;

// The notices' road from the real start-up: the demo user opens 消息 → 通知, pages
// the list, searches it, deletes one of the notices it sent, and opens a sent
// notice's read and unread receivers (by name, as the notice page does) and
// searches them.
class NoticeListsRoad : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body, though TearDown still runs. The shared state and the
  // application are reset before the screens are installed, so nothing from an earlier test in the
  // same process carries over.
  void SetUp() override {
    ASSERT_TRUE(chat_.ok()) << chat_.server().logTail();
    session_ = std::make_unique<ServiceSession>("qm-e2e-notice-lists");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ChatScreens::install();
    MessageCentreScreens::install();
    NoticeScreens::install();
  }
  // The chat kit is logged off and the client quits while the service session is still up; the
  // session is released last. Screen makers are registered process-wide by name, so those listed
  // are removed to keep later tests from finding them.
  void TearDown() override {
    ChatRoadServer::logOffClientKit();
    client_.quit();
    for (const char* name : {"NoticeReadViewController", NotificationsViewController::kScreen,
                             NoticeReadCountViewController::kScreen, ChatScreens::kSimpleChat,
                             ScreenMakers::kSimpleSession})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }
  // The reference cast throws std::bad_cast if the tab holds something other than a navigation
  // controller, so a wrong tab index ends the test at once.
  UINavigationController& stack() {
    return dynamic_cast<UINavigationController&>(*client_.root().viewControllers()[kNoticesRoadMessagesTab]);
  }
  // Takes the bottom of the stack, not the top, so it still finds the session list when other
  // screens are pushed over it.
  SimpleSessionViewController& tab() {
    return dynamic_cast<SimpleSessionViewController&>(*stack().viewControllers().front());
  }
  // Gives null during a push or pop as well as for a screen of another type. Waits built on it
  // therefore finish after the animation has ended, not merely once the new controller is on the
  // stack.
  template <typename Screen>
  Screen* top() {
    return stack().isTransitioning() ? nullptr : dynamic_cast<Screen*>(stack().topViewController());
  }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // Returns false when 30 seconds pass without the condition holding; callers wrap it in
  // ASSERT_TRUE so that the steps after it don't run on a half-loaded screen.
  static bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }

  // Members are destroyed in reverse order: the client goes first, then the session, then the chat
  // server it talked to.
  ChatRoadServer chat_;
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(NoticeListsRoad, TheNoticesListItsSearchADeletionAndTheReaders) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  EMChatManager& mine = EaseMob::sharedInstance().chatManager();
  client_.root().setSelectedIndex(kNoticesRoadMessagesTab);
  // Login and connection are separate states of the chat manager, and both must hold before the
  // session rows are looked at.
  ASSERT_TRUE(await([&] { return mine.isLoggedIn() && mine.isConnected(); })) << chat_.server().logTail();
  int row = -1;
  // The row is looked up by id on each pass because its position depends on what else the list
  // holds. Once found, row keeps its last value, and the wait goes on until the reminders have
  // stopped loading.
  ASSERT_TRUE(await([&] {
    const auto& rows = tab().tableData();
    for (size_t i = 0; i < rows.size(); ++i)
      if (MessageCentreModel::rowId(rows[i]) == "9103") row = static_cast<int>(i);
    return row >= 0 && !tab().reminders().isLoadingData();
  }));

  // 消息 → 通知.
  tab().didSelectRowAtIndexPath(tab().listView().tableView(), NSIndexPath::indexPathForRow(row, 0));
  // finishedLoads counts completed loads, so this waits for the first page's answer and not just
  // for the screen to appear.
  ASSERT_TRUE(await([&] { return top<NotificationsViewController>() && top<NotificationsViewController>()->finishedLoads() >= 1; }));
  NotificationsViewController& list = *top<NotificationsViewController>();
  ASSERT_EQ(list.data().size(), 20u);
  shot("notices-list.png");
  // The count is taken before the pull, so the wait below can't be satisfied by the first load.
  // The second page adds 7 notices to the first 20, giving 27.
  const int64_t loads = list.finishedLoads();
  list.DidPullUpTriggerRefreshInTableView(list.tableView().tableView());
  ASSERT_TRUE(await([&] { return list.finishedLoads() > loads; }));
  EXPECT_EQ(list.data().size(), 27u);

  // The search over the loaded notices.
  list.tableView().tableView().setContentOffset(CGPointZero, false);
  list.searchButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(list.searchView(), nullptr);
  NoticeSearchView& search = *list.searchView();
  search.searchBar().setText("书单");
  // The search is submitted through the text field's return key. The result is read straight
  // after, with no wait, because the search runs over notices already in memory.
  ASSERT_TRUE(search.textFieldShouldReturn(search.searchBar()));
  ASSERT_EQ(search.data().size(), 1u);
  shot("notices-list-search.png");
  search.cancelSearch();
  // The list takes touches again some time after the cancel, so the deletion waits for that.
  ASSERT_TRUE(await([&] { return list.tableView().isUserInteractionEnabled(); }));

  // Deleting one of the user's own notices.
  int64_t own = -1;
  // The index in data() is used as the table row in section 0. If the notice isn't there, own
  // stays -1 and the assertion stops before a row is built from it.
  for (size_t i = 0; i < list.data().size(); ++i)
    if (list.data()[i]->noticeId == "73003") own = static_cast<int64_t>(i);
  ASSERT_GE(own, 0);
  // Committing the delete asks for confirmation first; the notice goes after button 1 of the alert
  // is tapped and the service has answered.
  list.commitEditingStyle(list.tableView().tableView(), UITableViewCellEditingStyleDelete,
                          NSIndexPath::indexPathForRow(own, 0));
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() != nullptr; }));
  shot("notices-list-delete.png");
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(await([&] { return list.answeredDeletes() == 1; }));
  for (const auto& notice : list.data()) EXPECT_NE(notice->noticeId, "73003");
  // The alert has to be off the screen before the next push, or it would cover the receivers'
  // picture.
  ASSERT_TRUE(await([] { return UIAlertView::visibleAlert() == nullptr; }));

  // A sent notice's receivers, as its page opens them.
  stack().pushViewController(ScreenMakers::make(NoticeReadCountViewController::kScreen,
                                                Json{{"noticeId", "73002"}, {"countAll", 40}, {"countRead", 25}}),
                             true);
  ASSERT_TRUE(await([&] {
    auto* readers = top<NoticeReadCountViewController>();
    return readers && readers->finishedLoads() >= 1 && !readers->memData().empty();
  }));
  NoticeReadCountViewController& readers = *top<NoticeReadCountViewController>();
  EXPECT_EQ(readers.memData().size(), 25u);
  // The rows arrive before the people's details do, so the first row's tongInfo is awaited before
  // the picture is taken.
  ASSERT_TRUE(await([&] { return readers.memData().front()->tongInfo != nullptr; }));
  shot("notices-readers.png");
  readers.rightButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The right button switches from read to unread receivers. Checking the mode, the loading flag
  // and the size together keeps the 25 old rows from passing as the new list.
  ASSERT_TRUE(await([&] { return readers.isread() == 0 && !readers.isLoading() && readers.memData().size() == 15; }));
  readers.searchButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(readers.sectionSearchView(), nullptr);
  ReaderListSearchView& readerSearch = *readers.sectionSearchView();
  readerSearch.searchBar().setText("林雨桐");
  ASSERT_TRUE(readerSearch.textFieldShouldReturn(readerSearch.searchBar()));
  // Unlike the notice search, this one asks for pages, so the first answer is awaited before the
  // results are counted.
  ASSERT_TRUE(await([&] { return readerSearch.answeredPages() == 1; }));
  EXPECT_EQ(readerSearch.results().size(), 3u);
  shot("notices-readers-search.png");
}
