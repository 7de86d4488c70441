#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/chat/data/records/MessageInfo.h"
#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/messages/data/MessageCentreModel.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/messages/screens/MessageListSearchView.h"
#include "app/messages/screens/MessageListViewController.h"
#include "app/messages/screens/SimpleSessionSearchView.h"
#include "app/messages/data/SessionReminders.h"
#include "app/messages/screens/SimpleSessionViewController.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The server messages road against the local service: the demo user opens the
// messages tab, the category "系统消息" (45 messages), pulls up twice, opens an
// unread message, deletes one, searches the category and comes back to a lowered
// count; then the tab's own search finds the category's row and network users.
class ServerMessagesRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-server-messages");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    MessageCentreScreens::install();
  }
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    client_.quit();
    ScreenMakers::removeMaker(ScreenMakers::kSimpleSession);
    ScreenMakers::removeMaker(MessageListViewController::kScreen);
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  UIViewController* top() { return stack()->isTransitioning() ? nullptr : stack()->viewControllers().back().get(); }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  static bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }
  static std::shared_ptr<SessionRemindInfo> category(const SimpleSessionViewController& tab, int64_t id) {
    for (const auto& row : tab.reminders().rows())
      if (row->messageCategoryId == id) return row;
    return nullptr;
  }

  // Whether the service still lists the message as unread (asked off the main thread).
  static bool serviceSaysUnread(int64_t messageId) {
    bool unread = true;
    std::thread([&] {
      const auto reply = ContactsAPI::messageGetMessageList("9101", "", "80001", "", "1", "20");
      if (!reply) return;
      for (const Json& item : reply->value("data", Json::array()))
        if (item.value("messageId", 0LL) == messageId) unread = item.value("isRead", 0LL) == 0;
    }).join();
    return unread;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(ServerMessagesRoad, ACategoryIsPagedReadDeletedAndSearchedThenTheTabSearchFindsPeople) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  ASSERT_EQ(BaseUserConfigInfo::getUserUID(), "80001");

  // "消息": the third tab, the message centre with the category row.
  client_.root().setSelectedIndex(2);
  auto* tab = dynamic_cast<SimpleSessionViewController*>(stack()->viewControllers().front().get());
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(await([&] { return !tab->reminders().isLoadingData() && category(*tab, 9101) != nullptr; }));
  const auto system = category(*tab, 9101);
  EXPECT_EQ(system->count, 5);
  shot("server-messages-centre.png");

  int row = -1;
  for (size_t i = 0; i < tab->tableData().size(); ++i)
    if (MessageCentreModel::rowId(tab->tableData()[i]) == "9101") row = static_cast<int>(i);
  ASSERT_GE(row, 0);
  tab->didSelectRowAtIndexPath(tab->listView().tableView(), NSIndexPath::indexPathForRow(row, 0));
  ASSERT_TRUE(await([&] { return dynamic_cast<MessageListViewController*>(top()) != nullptr; }));
  auto* list = dynamic_cast<MessageListViewController*>(top());
  ASSERT_TRUE(await([&] { return !list->paging().loading() && list->messages().size() == 20; }));
  UITableView& table = list->listView().tableView();
  for (size_t expected : {40u, 45u}) {
    list->DidPullUpTriggerRefreshInTableView(table);
    ASSERT_TRUE(await([&] { return !list->paging().loading() && list->messages().size() == expected; }));
  }
  EXPECT_FALSE(list->listView().pullUpRefreshEnabled()) << "three pages, then no more";
  list->listView().scrollToTopWithAnimationSet(false);
  shot("server-messages-list.png");

  // An unread message opens its page; the centre's count drops at once.
  ASSERT_TRUE(list->messages()[0]->unread());
  list->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(system->count, 4);
  ASSERT_TRUE(await([&] { return top() && top() != list; }));
  EXPECT_EQ(ScreenMakers::nameOf(*top()), "WebAppViewController");
  // Where the web-app host is installed its page is fetched, and the service marks
  // the message read then: one unread fewer on the service too.
  const bool pageFetched = dynamic_cast<RecordingScreenStub*>(top()) == nullptr;
  if (pageFetched) {
    const int64_t opened = list->messages()[0]->messageId;
    ASSERT_TRUE(await([&] { return !serviceSaysUnread(opened); })) << "the page marks the message read";
  }
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(await([&] { return top() == list; }));

  // An unread one deleted by a swipe: asked first, the service's answer shown.
  const auto doomed = list->messages()[11];
  ASSERT_TRUE(doomed->unread());
  list->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(11, 0));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您确定要删除？");
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(await([&] { return list->messageView().message() == "删除成功"; }));
  EXPECT_EQ(list->messages().size(), 44u);

  // The category's search.
  list->searchButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  MessageListSearchView* search = list->searchView();
  ASSERT_NE(search, nullptr);
  awaitStillScreens();  // the search layer in place
  search->searchLayer().field().setText("通知");
  search->textFieldShouldReturn(search->searchLayer().field());
  ASSERT_TRUE(await([&] { return !search->paging().loading() && !search->searchDataSource().empty(); }));
  for (const auto& hit : search->searchDataSource())
    EXPECT_NE(hit->messageId, doomed->messageId) << "the deleted message is gone from the service";
  shot("server-messages-search.png");
  search->cancelSearch();
  EXPECT_TRUE(awaitThenStill([&] { return list->searchView() == nullptr; })) << "the search goes";

  // Back in the centre with the lowered count.
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(await([&] { return top() == tab; }));
  ASSERT_TRUE(await([&] { return !tab->reminders().isLoadingData(); }));
  EXPECT_EQ(category(*tab, 9101)->count, pageFetched ? 3 : 4)
      << "the service counts the unread message deleted (and the one read, once its page was fetched)";
  EXPECT_EQ(category(*tab, 9101)->allCount, 44);

  // The tab's search: the category's row, then people.
  tab->searchButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  SimpleSessionSearchView* people = tab->sectionSearchView();
  ASSERT_NE(people, nullptr);
  awaitStillScreens();  // the search layer in place
  QMDiscoverySearchBar& field = people->searchLayer().field();
  field.setText("系统");
  people->textChanged();
  ASSERT_TRUE(await([&] { return !people->isSearching() && !people->results().empty(); }));
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<SessionRemindInfo>>(people->results()[0]));
  field.setText("浩然");
  EXPECT_TRUE(people->textFieldShouldReturn(field));
  ASSERT_TRUE(await([&] { return !people->isSearching() && people->results().size() >= 2; }));
  // The unit's directory is stored at login, and its people come before the network's
  // users, who are the same people here (the network's users alone are the session
  // search's own test): the first person found opens the person's page.
  const auto& hits = people->results();
  const auto firstPerson = std::find_if(hits.begin(), hits.end(), [](const SessionSearchHit& hit) {
    return std::holds_alternative<std::shared_ptr<PersonInfo>>(hit);
  });
  ASSERT_NE(firstPerson, hits.end());
  const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&*firstPerson);
  EXPECT_NE((*person)->name.find("浩然"), std::string::npos);
  shot("messages-search-people.png");
  people->didSelectRowAtIndexPath(people->resultTable().tableView(),
                                  NSIndexPath::indexPathForRow(firstPerson - hits.begin(), 0));
  ASSERT_TRUE(await([&] { return top() && top() != tab; }));
  EXPECT_EQ(ScreenMakers::nameOf(*top()), "UserInforViewController");
  EXPECT_EQ(ScreenMakers::argumentsOf(*top()).value("userUUID", ""), (*person)->uid);
}
