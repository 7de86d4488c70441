/*
 * Walks from the contacts list to a group, its members, one member's page and back, against a
 * service session opened for the test. Screens are pushed by the controllers' own handlers;
 * topAs() waits for the expected type to reach the top of the stack and hands it over, or null.
 * Counters such as loadsApplied() and pagesArrived() tell the test when data has come, because a
 * screen that is on top may still be empty.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/addressbook/screens/ContactsScreens.h"
#include "app/addressbook/screens/MyContactsViewController.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/screens/FriendScreens.h"
#include "app/friends/screens/groups/GMemberListViewController.h"
#include "app/friends/screens/groups/GroupListViewController.h"
#include "app/friends/data/records/GMemberListRequest.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/userinfo/screens/PersonalPageScreens.h"
#include "app/userinfo/screens/UserInforViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The unit's contacts list as the contacts tab shows it, its groups entry, "小组列表",
// the readers' service group's 45 members page by page, a member's page and back.
class GroupMembersRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-group-members");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ContactsScreens::install();
    FriendScreens::install();
    PersonalPageScreens::install();
  }
  void TearDown() override {
    client_.quit();
    // These screens were registered through the install calls in SetUp; their makers are removed
    // by name so that they do not outlast the test.
    for (const char* name : {GMemberListRequest::kScreen, GroupListViewController::kScreen, "MyContactsViewController",
                             "FriendsViewController", UserInforViewController::kScreen})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }
  UINavigationController& stack() {
    // The cast is to a reference, so a selected tab that is not a navigation controller throws
    // std::bad_cast instead of giving null.
    return dynamic_cast<UINavigationController&>(*client_.root().selectedViewController());
  }
  template <class Screen>
  Screen* topAs(double seconds = 30) {
    // The result of the wait is dropped because the cast at the end tells the same: after a
    // timeout it gives null, which the callers assert on.
    RunLoop::main().runUntil([&] { return dynamic_cast<Screen*>(stack().topViewController()) != nullptr; }, seconds);
    awaitStillScreens();
    return dynamic_cast<Screen*>(stack().topViewController());
  }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(GroupMembersRoad, TheGroupsEntryAGroupItsMembersAMembersPageAndBack) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);

  MyContactsRequest unit;
  unit.dataInfoType = 2;
  stack().pushViewController(ScreenMakers::make(unit), true);
  auto* contacts = topAs<MyContactsViewController>();
  ASSERT_NE(contacts, nullptr);
  // Both conditions are needed: "not loading" also holds before the first load has begun, and the
  // counter rules that case out.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return contacts->loadsApplied() >= 1 && !contacts->isLoadingData(); }, 30));
  shot("group-members-contacts.png");
  contacts->groupsBtnAction();
  auto* groups = topAs<GroupListViewController>();
  ASSERT_NE(groups, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return groups->loaded(); }, 30));
  ASSERT_FALSE(groups->groups().empty());
  shot("group-members-groups.png");

  // The size of the list stands for "not found", since no valid index reaches it; ASSERT_LT turns
  // that into a failure before the row is used.
  size_t readers = groups->groups().size();
  for (size_t i = 0; i < groups->groups().size(); ++i)
    if (groups->groups()[i]->groupId == "1010") readers = i;
  ASSERT_LT(readers, groups->groups().size());
  groups->didSelectRowAtIndexPath(groups->table().tableView(), NSIndexPath::indexPathForRow(static_cast<int64_t>(readers), 0));
  auto* members = topAs<GMemberListViewController>();
  ASSERT_NE(members, nullptr);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return members->pagesArrived() >= 1; }, 30));
  // A page brings 20 members, so one page gives 20 rows and the pull below makes it 40; the last 5
  // of the 45 are not fetched here.
  EXPECT_EQ(members->groupRows().size(), 20u);
  members->DidPullUpTriggerRefreshInTableView(members->table().tableView());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return members->pagesArrived() >= 2; }, 30));
  EXPECT_EQ(members->groupRows().size(), 40u);
  shot("group-members-picker-list.png");

  members->didSelectRowAtIndexPath(members->table().tableView(), NSIndexPath::indexPathForRow(2, 0));
  auto* person = topAs<UserInforViewController>();
  ASSERT_NE(person, nullptr) << "the member's personal page";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return person->userInfo && !person->tableView()->isHidden(); }, 30));
  // shot's writeRoadPicture waits for the loading hint ("正在载入数据…") to be gone.
  shot("group-members-person.png");
  // The counter is noted before the pop, because it already stands at 2 or more: only a rise above
  // this value proves that going back loaded the list again.
  const int64_t before = members->pagesArrived();
  stack().popViewControllerAnimated(true);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return members->pagesArrived() > before; }, 30));
  // 20 rows and not 60 show that the reload replaced the 40 rows held instead of adding to them.
  EXPECT_EQ(members->groupRows().size(), 20u) << "page 1 again";
  // With page 1 loaded the number reads 2, one ahead of the pages held.
  EXPECT_EQ(members->curPageNum(), 2);
}
