#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountStore.h"
#include "app/account/data/AccountNotifications.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/screens/AddFriendSearchView.h"
#include "app/friends/screens/AddFriendsViewController.h"
#include "app/friends/screens/FriendCheckListViewController.h"
#include "app/friends/screens/FriendCheckTableViewCell.h"
#include "app/friends/screens/FriendScreens.h"
#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/friends/screens/FriendsViewController.h"
#include "app/friends/screens/SendCheckMessageViewController.h"
#include "app/friends/data/records/FriendCheckInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The friends road against the local service: the demo user opens "我的好友" as the
// person pop-up's row "好友" opens it (by name, with the starred section), stars a
// friend and unstars her again, removes a friend by a swipe, and sends a validation
// message to a user who checks requests.
class FriendsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-friends");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    FriendScreens::install();
  }

  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    client_.quit();
    ScreenMakers::removeMaker(FriendsViewController::kScreen);
    ScreenMakers::removeMaker(SendCheckMessageViewController::kScreen);
    ScreenMakers::removeMaker(FriendCheckListViewController::kScreen);
    ScreenMakers::removeMaker(AddFriendsViewController::kScreen);
    session_.reset();
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  FriendsTableViewCell* row(FriendsViewController& list, const std::string& name) {
    for (const auto& cell : list.myTableView()->tableView().visibleCells()) {
      auto* friendRow = dynamic_cast<FriendsTableViewCell*>(cell.get());
      if (friendRow && friendRow->dataInfo() && friendRow->dataInfo()->name == name) return friendRow;
    }
    return nullptr;
  }
  void answer(long button) {
    UIAlertView* asked = UIAlertView::visibleAlert();
    ASSERT_NE(asked, nullptr);
    asked->tapButtonAtIndex(button);
    // The answered alert gone, and what its answer started on the screens done.
    awaitThenStill([&] { return UIAlertView::visibleAlert() != asked; }, 10);
  }
  std::string toast(FriendsViewController& list) {
    return list.hints()->messageView() ? list.hints()->messageView()->message() : "";
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(FriendsRoad, TheDemoUserStarsUnstarsRemovesAFriendAndSendsAValidationMessage) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  ASSERT_EQ(BaseUserConfigInfo::getUserUID(), "80001");

  // As the pop-up's row "好友" opens the list.
  auto screen = ScreenMakers::make(FriendsViewController::kScreen, Json{{"isFriendFollow", true}, {"nextActionType", 0}});
  auto list = std::dynamic_pointer_cast<FriendsViewController>(screen);
  ASSERT_NE(list, nullptr) << "the friend list is registered by its name";
  screen->setHidesBottomBarWhenPushed(true);
  stack()->pushViewController(screen, true);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !list->isUpdating() && list->data().size() == 4; }, 30))
      << "the demo user's four friends";
  EXPECT_EQ(list->followCount(), 2);
  // The friends' petals and pictures come with the statistics' answer.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return list->engine().statisticsAnswered() >= 1 && !list->engine().statisticsLoading(); }, 30));
  shot("friends-list.png");

  // 林浩然 is starred at once, then unstarred after the question.
  FriendsTableViewCell* lin = row(*list, "林浩然");
  ASSERT_NE(lin, nullptr);
  auto linPerson = lin->dataInfo();
  lin->attentionBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return linPerson->friendFollow == 1; }, 30));
  EXPECT_EQ(list->followCount(), 3);
  EXPECT_EQ(ContactsAPI::getFriends(0, 0, 1, {})->size(), 3u) << "the service keeps the star";
  shot("friends-starred-three.png");
  row(*list, "林浩然")->attentionBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您确定要取消特别关注？");
  answer(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return linPerson->friendFollow == 0; }, 30));
  EXPECT_EQ(list->followCount(), 2);

  // 李晨曦 is removed by a swipe and the question.
  UITableView& table = list->myTableView()->tableView();
  NSIndexPath li{};
  for (int64_t section = 1; section < table.numberOfSections(); ++section)
    for (int64_t r = 0; r < table.numberOfRowsInSection(section); ++r)
      if (auto person = list->personAt({section, r}); person && person->name == "李晨曦") li = {section, r};
  ASSERT_GE(li.section, 1);
  list->commitEditingStyle(table, UITableViewCellEditingStyleDelete, li);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您确定要删除好友？");
  answer(1);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !list->isUpdating() && list->data().size() == 3; }, 30));
  EXPECT_EQ(toast(*list), "删除好友成功");
  EXPECT_FALSE(ContactsAPI::isFriend("810042"));
  shot("friends-removed.png");

  // Adding a user who checks requests asks for the validation message.
  const auto asked = ContactsAPI::addUserFriendNeedValidate("80001", "80002", "", "");
  ASSERT_TRUE(asked);
  ASSERT_EQ(DictionaryValues::integer(*asked, "result"), 2);
  const std::string friendId = DictionaryValues::text((*asked)["data"], "friendid");
  auto validation = std::dynamic_pointer_cast<SendCheckMessageViewController>(
      ScreenMakers::make(SendCheckMessageViewController::kScreen, Json{{"friendid", friendId}}));
  ASSERT_NE(validation, nullptr);
  stack()->pushViewController(validation, true);
  ASSERT_TRUE(awaitTopIs(*stack(), validation.get()));
  UITextView& field = *validation->checkMsgTextView();
  EXPECT_EQ(field.text().rfind("我是", 0), 0u) << "preset with the user's name";
  field.setText("");
  field.insertText("我是读书会的林晓");
  shot("friends-validation.png");
  validation->sendCheckMessage();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return validation->messageView()->message() == "验证信息已发送"; }, 30));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return stack()->topViewController() == list.get(); }, 30))
      << "the screen closes after its toast";
}

// Another user's friend request reaches the demo user as a push; "查看" opens "好友验证",
// where the demo user agrees. Then "我的好友" → "添加好友": a phone number that belongs
// to a user who checks requests asks for the validation message, and the user search
// pages through the 45 users named 欧阳.
TEST_F(FriendsRoad, AFriendRequestPushIsAgreedToAndFriendsAreAddedByNumberAndSearch) {
  ASSERT_TRUE(client_.launch());
  // 周以宁 ends the friendship and asks again.
  ASSERT_TRUE(InProcessClient::logIn("newcomer", "join2026"));
  ASSERT_TRUE(ContactsAPI::cancelUserFriend("80003", "80001"));
  const auto sent = ContactsAPI::sendValidate("80003", "80001", "我是周以宁，想再加你为好友", "");
  ASSERT_TRUE(sent);
  ASSERT_EQ(DictionaryValues::integer(*sent, "result"), 1) << sent->dump();

  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  client_.root().dismissUserStartView();
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  ASSERT_EQ(BaseUserConfigInfo::getUserUID(), "80001");
  AccountStore::bindPushInBackground();  // as the login screen does after a login

  // The device gets the demo user's pushes: the news and the friend request, in
  // either order. The news's alert is put away whenever it shows, over the request's
  // or under it (its window's dimming would darken the request's picture), so that it
  // lies in none of the pictures after.
  bool newsCame = false;
  const auto putAwayTheNews = [&newsCame] {
    for (const std::string& title : putAwayAlertsOtherThan("好友验证")) newsCame = newsCame || title == "校园新闻";
  };
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        putAwayTheNews();
        UIAlertView* alert = UIAlertView::visibleAlert();
        return alert && alert->title() == "好友验证";
      },
      60))
      << "the friend request's push";
  UIAlertView* alert = UIAlertView::visibleAlert();
  EXPECT_EQ(alert->message(), "周以宁请求加你为好友");
  awaitRoadPictureContent();  // the alert in place
  EXPECT_TRUE(writeScreenPicture(screenshotPath("friends-requests-push.png", "main-road")));
  alert->tapButtonAtIndex(1);  // 查看
  FriendCheckListViewController* requests = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        auto* top = stack() ? stack()->topViewController() : nullptr;
        requests = dynamic_cast<FriendCheckListViewController*>(top);
        return requests && requests->loadsApplied() >= 1;
      },
      30))
      << "查看 opens 好友验证";
  // The news push's alert, come before or waiting under the request's, put away.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        putAwayTheNews();
        return newsCame && !UIAlertView::visibleAlert();
      },
      60))
      << "the news push";
  ASSERT_FALSE(requests->dataArray().empty());
  const auto newest = requests->dataArray().front();
  EXPECT_EQ(newest->otherName, "周以宁") << "the newest request first";
  shot("friends-requests-list.png");
  FriendCheckTableViewCell* row = requests->rowAt(0);
  ASSERT_NE(row, nullptr);
  row->agreeButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return requests->answersApplied() >= 1; }, 30));
  EXPECT_EQ(newest->status, FriendCheckInfo::kAgreed);
  EXPECT_EQ(requests->rowAt(0)->statusLabel().text(), "已同意");
  EXPECT_TRUE(ContactsAPI::isFriend("80003")) << "friends again";
  shot("friends-requests-agreed.png");
  requests->goBack();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !dynamic_cast<FriendCheckListViewController*>(stack()->topViewController()); }, 10));

  // "我的好友" and its add button.
  auto screen = ScreenMakers::make(FriendsViewController::kScreen, Json{{"isFriendFollow", true}, {"nextActionType", 0}});
  auto list = std::dynamic_pointer_cast<FriendsViewController>(screen);
  ASSERT_NE(list, nullptr);
  screen->setHidesBottomBarWhenPushed(true);
  stack()->pushViewController(screen, true);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !list->isUpdating() && list->data().size() == 4; }, 30));
  ASSERT_NE(list->addButton(), nullptr);
  list->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  AddFriendsViewController* add = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return (add = dynamic_cast<AddFriendsViewController*>(stack()->topViewController())) != nullptr; }, 10))
      << "添加好友";
  EXPECT_EQ(add->friendListArray().size(), 4u) << "handed the friends";
  awaitStillScreens();  // its push over
  add->entryField()->setText("13800000002");
  shot("friends-add.png");
  add->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  SendCheckMessageViewController* validation = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return (validation = dynamic_cast<SendCheckMessageViewController*>(stack()->topViewController())) != nullptr; },
      30))
      << "the number's user checks requests: 验证信息";
  EXPECT_EQ(validation->friendid, "80002");
  shot("friends-add-validation.png");
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(awaitTopIs(*stack(), add));

  // The user search: 20, 20 and 5, then no more.
  add->searchButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(awaitThenStill([&] { return add->searchView() != nullptr; })) << "the user search";
  AddFriendSearchView* search = add->searchView();
  ASSERT_NE(search, nullptr);
  search->searchBar().setText("欧阳");
  search->textFieldShouldReturn(search->searchBar());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return search->answersApplied() >= 1; }, 30));
  EXPECT_EQ(search->data().size(), 20u);
  shot("friends-add-user-search.png");
  for (size_t expected : {40u, 45u}) {
    search->DidPullUpTriggerRefreshInTableView(search->tableView().tableView());
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->isUpdating(); }, 30));
    EXPECT_EQ(search->data().size(), expected);
  }
  EXPECT_TRUE(search->tableView().hasLoadAllData());
  search->tableView().tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(44, 0), UITableViewScrollPositionBottom, false);
  shot("friends-add-user-search-end.png");
  search->didSelectRowAtIndexPath(search->tableView().tableView(), NSIndexPath::indexPathForRow(44, 0));
  EXPECT_TRUE(awaitThenStill([&] {
    return ScreenMakers::argumentsOf(*stack()->topViewController()).value("userUUID", "") == "820045";
  })) << "the user's page";
}
