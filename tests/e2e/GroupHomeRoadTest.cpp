#include <gtest/gtest.h>

#include <future>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/foundation/state/AppState.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/home/GroupCell.h"
#include "app/group/screens/home/GroupFolderCell.h"
#include "app/group/screens/home/GroupHomeScreens.h"
#include "app/group/screens/home/GroupInFolderViewController.h"
#include "app/group/screens/home/MyGroupViewController.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/JsonValues.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The groups road against the local service: the demo user's home page carries the
// row "我的小组"; handed to the home tab as the page's bridge hands it, it opens the
// groups home with the demo user's twelve groups in three folders, none marked at
// the first load. Another member then posts a topic, and the home's next load marks
// that group.
class GroupHomeRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-groups");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    GroupHomeScreens::install();
  }

  void TearDown() override {
    client_.quit();
    ScreenMakers::removeMaker("MyGroupViewController");
    session_.reset();
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  MyGroupViewController* groupsHome() { return dynamic_cast<MyGroupViewController*>(stack()->topViewController()); }
  bool loaded(MyGroupViewController& groups) {
    return !groups.isRefreshingJoinedGroup() && !groups.lists().listCurDataArray().empty();
  }
  void shot(const std::string& name) {
    // The demo push's alert, when it has come by now, is closed first.
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    awaitThenStill([] { return UIAlertView::visibleAlert() == nullptr; }, 10);
    EXPECT_TRUE(writeRoadPicture(name));
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(GroupHomeRoad, MyGroupsOnTheHomePageOpensTheGroupsHomeAndAnotherMembersTopicMarksItsGroup) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // As the login screen ends: the start view goes, and the home tab loads its page
  // again, now in the demo user's session.
  client_.root().dismissUserStartView();
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  auto* home = dynamic_cast<MyHomepageViewController*>(stack()->topViewController());
  ASSERT_NE(home, nullptr);

  // The home page as the service sends it, and its row of groups.
  const std::optional<Json> info = homePageInfoMatching(*home, kHomePageGroupListRow);
  ASSERT_TRUE(info) << "the home page with the row of groups";
  home->dispatchPageCommand("CLIENT_OPEN_GROUPLIST", *info);

  // The groups home in its combined layout: three folders and six groups at the top level.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return groupsHome() && loaded(*groupsHome()); }, 30))
      << "the groups home loads";
  MyGroupViewController& groups = *groupsHome();
  EXPECT_TRUE(groups.useNoteFileLayer());
  ASSERT_EQ(groups.lists().listCurDataArray().size(), 9u);
  EXPECT_EQ(groups.lists().folderArray().size(), 3u);
  ASSERT_EQ(groups.lists().groupArray().size(), 12u);
  for (const auto& group : groups.lists().groupArray()) EXPECT_EQ(group->groupUnReadMsgCount, 0) << "a new login: unmarked";
  shot("groups-home.png");

  // Another member posts a topic in one of the demo user's groups, in a session of
  // its own; then the demo user's session is back.
  const auto posted = std::async(std::launch::async, [] {
    if (!UserAuthorityActions().login("newcomer", "join2026").status) return false;
    const auto reply = GroupAPI::discussPublishWithUUID("80003", "1013", "bbs-1013", "《静夜思》", "床前明月光。", "", {});
    const bool ok = reply && JsonValues::integer((*reply)["result"]) == 1;
    return UserAuthorityActions().login("demo", "read2026").status && ok;
  }).get();
  ASSERT_TRUE(posted);

  // The home loads again when it shows again: through a folder and back.
  std::shared_ptr<GroupFolderInfo> interests;
  for (const auto& folder : groups.lists().folderArray())
    if (folder->groupFolderName == "兴趣") interests = folder;
  ASSERT_NE(interests, nullptr);
  auto folderScreen = std::make_shared<GroupInFolderViewController>(interests, groups.useNoteFileLayer());
  folderScreen->setDelegate(std::static_pointer_cast<GroupInFolderViewDelegate>(groups.rows().shared_from_this()));
  stack()->pushViewController(folderScreen, false);
  EXPECT_TRUE(awaitThenStill([&] { return folderScreen->groups().size() == 2u; }))
      << "the photography group and the guitar club";
  stack()->popViewControllerAnimated(false);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        for (const auto& group : groups.lists().groupArray())
          if (group->groupId == "1013") return loaded(groups) && group->groupUnReadMsgCount == 1;
        return false;
      },
      30))
      << "the new topic marks its group";
  int marked = 0;
  for (const auto& group : groups.lists().groupArray()) marked += group->groupUnReadMsgCount > 0 ? 1 : 0;
  EXPECT_EQ(marked, 1);
  // The search band above the list may push the row below the screen's edge.
  const auto& listed = groups.lists().listCurDataArray();
  for (size_t i = 0; i < listed.size(); ++i) {
    const auto* entry = std::get_if<std::shared_ptr<GroupInfo>>(&listed[i]);
    if (entry && *entry && (*entry)->groupId == "1013")
      groups.tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0),
                                                UITableViewScrollPositionNone, false);
  }
  groups.tableView().layoutIfNeeded();
  bool dotShown = false;
  for (const auto& cell : groups.tableView().visibleCells()) {
    auto* row = dynamic_cast<GroupCell*>(cell.get());
    if (row && row->groupInfo() && row->groupInfo()->groupId == "1013") dotShown = !row->unreadDot().isHidden();
  }
  EXPECT_TRUE(dotShown) << "the marked group's dot";
  shot("groups-home-marked.png");
}
