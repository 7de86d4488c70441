#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/foundation/state/AppState.h"
#include "app/group/screens/home/CellRowInfo.h"
#include "app/group/screens/home/EditInfoViewController.h"
#include "app/group/screens/home/GroupDetailInfoViewController.h"
#include "app/group/screens/home/GroupHomeScreens.h"
#include "app/group/screens/home/GroupInfoOptionViewController.h"
#include "app/group/screens/home/GroupInfoTableCell.h"
#include "app/group/screens/home/GroupInfoViewController.h"
#include "app/group/screens/home/SearchGroupDetailMemberView.h"
#include "app/group/screens/members/CreateCircleViewController.h"
#include "app/group/screens/members/GroupCheckListViewController.h"
#include "app/group/screens/members/GroupCheckTableViewCell.h"
#include "app/group/screens/members/InviteGroupMemberViewController.h"
#include "app/friends/screens/FriendScreens.h"
#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/friends/screens/FriendsViewController.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/group/data/records/GroupCheckInfo.h"
#include "app/group/screens/members/GroupMemberListViewController.h"
#include "app/group/screens/members/GroupMemberTableCell.h"
#include "app/group/screens/members/SetManagerViewController.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/SetManagerRequest.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/JsonValues.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/Clock.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// The group's details and settings as the group's page opens them (by name, with
// the group's id), against the local service, as the demo user who manages the
// maths group: a rename through the rename page, a switch change seen again after
// the settings are opened once more.
class GroupInfoRoad : public ::testing::Test {
 protected:
  static constexpr const char* kMathsGroup = "1006";

  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-groupinfo");
    ASSERT_TRUE(session_->ok()) << session_->error();
    ui_.emplace();
    // The virtual clock starts on the roads' date, which the service tells too.
    Clock::setVirtual(kRoadClockStart);
    GroupHomeScreens::install();
    FriendScreens::install();
    stack_ = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    stack_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(stack_);
    ui_->advance(0.5);
  }
  void TearDown() override {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    if (stack_) stack_->popToRootViewControllerAnimated(false);
    ui_->advance(0.5);
    stack_.reset();
    ui_.reset();
    HttpClient::closeIdleConnections();
    AppState::shared().resetState();  // the login ends with the road
    session_.reset();
  }
  bool await(const std::function<bool()>& done, double seconds = 60) { return e2eAwait(*ui_, done, seconds); }
  UIViewController* top() const { return stack_->topViewController(); }
  void shot(const std::string& name) {
    ui_->advance(0.6);
    EXPECT_TRUE(writeRoadPicture(name));
  }
  template <class Screen>
  Screen* openByName(const char* name) {
    stack_->pushViewController(ScreenMakers::make(name, {{"groupId", kMathsGroup}}), false);
    return dynamic_cast<Screen*>(top());
  }
  GroupInfoTableCell* row(UIMyTableView& table, int64_t index, int64_t section = 0) {
    return dynamic_cast<GroupInfoTableCell*>(
        table.tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, section)));
  }

  std::unique_ptr<ServiceSession> session_;
  std::optional<UIDriver> ui_;
  std::shared_ptr<UINavigationViewController> stack_;
};

}  // namespace

TEST_F(GroupInfoRoad, RenameTheGroupAndChangeASettingThatStays) {
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  auto* details = openByName<GroupDetailInfoViewController>(GroupDetailInfoViewController::kScreen);
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(await([&] { return details->groupInfo() != nullptr || !details->reloadView().isHidden(); }));
  ASSERT_NE(details->groupInfo(), nullptr) << details->hintBox().message();
  EXPECT_EQ(details->groupInfo()->groupName, "高等数学答疑");
  auto qr = details->rowWithTag(GroupDetailInfoViewController::kQRTag);
  ASSERT_NE(qr, nullptr) << "a manager sees the invite code's rows";
  details->table()->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(5, 0),
                                                        UITableViewScrollPositionBottom, false);
  ASSERT_TRUE(await([&] {
    GroupInfoTableCell* block = row(*details->table(), 5);
    return block && block->QRView().image() != nullptr;
  })) << "the QR picture from the service";
  shot("group-info-details.png");
  details->table()->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0),
                                                        UITableViewScrollPositionTop, false);
  ui_->advance(0.5);

  // The name row opens the rename page; the new name comes back to the details.
  GroupInfoTableCell* name = row(*details->table(), 0);
  ASSERT_NE(name, nullptr);
  ui_->tap(*name);
  ASSERT_TRUE(await([&] { return dynamic_cast<EditInfoViewController*>(top()) != nullptr; }));
  auto* rename = dynamic_cast<EditInfoViewController*>(top());
  ui_->advance(0.5);
  rename->nameField().setText("");
  rename->nameField().insertText("数学答疑");
  shot("group-info-rename.png");
  ui_->tap(rename->saveButton());
  ASSERT_TRUE(await([&] { return top() == details; }));
  EXPECT_EQ(details->groupInfo()->groupName, "数学答疑");
  EXPECT_EQ(details->rowWithTag(GroupDetailInfoViewController::kNameTag)->subTitle, "数学答疑");

  // The settings: verification on; opened again, the service's state shows.
  stack_->popToRootViewControllerAnimated(false);
  auto* settings = openByName<GroupInfoOptionViewController>(GroupInfoOptionViewController::kScreen);
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(await([&] { return settings->groupInfo() != nullptr && !settings->sections().empty(); }));
  ASSERT_EQ(settings->sections().size(), 3u) << "a manager's three switches";
  ui_->advance(0.5);
  GroupInfoTableCell* verify = row(*settings->table(), 0, 1);
  ASSERT_NE(verify, nullptr);
  EXPECT_FALSE(verify->switchView().isOn());
  ui_->tap(verify->switchView());
  ASSERT_TRUE(await([&] { return settings->groupInfo()->needCheckJoin; }));
  shot("group-info-settings.png");
  stack_->popToRootViewControllerAnimated(false);
  auto* again = openByName<GroupInfoOptionViewController>(GroupInfoOptionViewController::kScreen);
  ASSERT_TRUE(await([&] { return again->groupInfo() != nullptr && !again->sections().empty(); }));
  EXPECT_TRUE(again->sections()[1][0]->switchOn) << "the change stays on the service";
  EXPECT_EQ(again->groupInfo()->groupName, "数学答疑");
}

// The reading corner's details as its creator sees them: five members first, the
// strip until every page came, a member removed, then a search among the members.
TEST_F(GroupInfoRoad, TheReadingCornersMembersExpandedOneRemovedAndSearched) {
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  stack_->pushViewController(ScreenMakers::make(GroupDetailInfoViewController::kScreen, {{"groupId", "9144"}}), false);
  auto* details = dynamic_cast<GroupDetailInfoViewController*>(top());
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(await([&] { return !details->members().membersData().empty() && !details->members().isLoadingMembers(); }))
      << details->hintBox().message();
  EXPECT_EQ(details->members().managersData().size(), 2u) << "the creator and one manager";
  EXPECT_EQ(details->members().membersData().size(), 5u);
  ASSERT_NE(details->members().expandStrip(), nullptr);
  EXPECT_FALSE(details->members().expandStrip()->isHidden());
  details->table()->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1),
                                                        UITableViewScrollPositionTop, false);
  shot("group-details-members.png");

  // Expanded to the end: 43 plain members over three pages.
  for (int taps = 0; taps < 5 && !details->members().expandStrip()->isHidden(); ++taps) {
    const size_t shown = details->members().membersData().size();
    details->members().expandButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_TRUE(await([&] { return details->members().membersData().size() > shown && !details->members().isLoadingMembers(); }));
  }
  EXPECT_TRUE(details->members().expandStrip()->isHidden());
  EXPECT_EQ(details->members().membersData().size(), 43u);
  details->table()->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(42, 2),
                                                        UITableViewScrollPositionBottom, false);
  shot("group-details-expanded.png");

  // A member removed after the question; the count comes from the service.
  auto removed = details->members().membersData().back();
  details->members().didTriggerDeleteEventInCellWithInfo(removed);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "确定要把" + removed->realName + "从小组中删除吗？");
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(await([&] { return details->members().membersData().size() == 42u && !details->members().isChangingMembers(); }));
  EXPECT_EQ(details->groupInfo()->groupMemberCount, 44);
  EXPECT_EQ(details->members().membersHeaderText(), "成员（42人）");
  shot("group-details-removed.png");

  // The search band opens the member search; "王" finds the readers named 王.
  details->table()->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0),
                                                        UITableViewScrollPositionTop, false);
  ui_->advance(0.3);
  details->members().searchBandButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(details->members().memberSearch(), nullptr);
  SearchGroupDetailMemberView& search = *details->members().memberSearch();
  ui_->advance(0.5);
  search.searchField().setText("王");
  search.textFieldShouldReturn(search.searchField());
  ASSERT_TRUE(await([&] { return !search.results().empty() && !search.isLoading(); }));
  for (const auto& found : search.results()) EXPECT_NE(found->realName.find("王"), std::string::npos);
  shot("group-details-search.png");
  search.backButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return search.superview() == nullptr; }));
}

// The readers' service group, which the demo account manages with the right to appoint:
// the older information screen by name as its opener would open it, its all-members
// row, the role given and taken, a member removed, a search; the managers screen, a
// manager removed, and a refusal once the creator took the demo account's role away.
TEST_F(GroupInfoRoad, TheServiceGroupsMembersAndManagersUnderTheDemoManager) {
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  stack_->pushViewController(ScreenMakers::make(GroupInfoViewController::kScreen, {{"groupId", "1010"}}), false);
  auto* older = dynamic_cast<GroupInfoViewController*>(top());
  ASSERT_NE(older, nullptr);
  ASSERT_TRUE(await([&] { return !older->table()->isHidden() || !older->reloadView().isHidden(); }));
  ASSERT_NE(older->groupInfo(), nullptr) << older->hintBox().message();
  EXPECT_TRUE(older->isManager());
  EXPECT_EQ(older->groupInfo()->groupManagerCount, 3) << "the creator and two managers";
  shot("group-members-older.png");

  // "全部成员" opens the member list with the demo account's rights.
  const int64_t lastRow = static_cast<int64_t>(older->sections()[2].size()) - 1;
  older->table()->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(lastRow, 2),
                                                      UITableViewScrollPositionBottom, false);
  ui_->advance(0.3);
  GroupInfoTableCell* all = row(*older->table(), lastRow, 2);
  ASSERT_NE(all, nullptr);
  ui_->tap(*all);
  ASSERT_TRUE(await([&] { return dynamic_cast<GroupMemberListViewController*>(top()) != nullptr; }));
  auto* list = dynamic_cast<GroupMemberListViewController*>(top());
  ASSERT_TRUE(await([&] { return !list->membersData().empty() && !list->isLoading(); }));
  EXPECT_EQ(list->titleBar().title(), "小组成员(45人)");
  EXPECT_EQ(list->managersData().size(), 3u);
  EXPECT_EQ(list->membersData().size(), 17u);
  EXPECT_EQ(list->OPLevelForUser(), 2);
  // The volunteers' petal counters (managers get none), before the picture.
  ASSERT_TRUE(await([&] { return list->membersData().front()->tongInfo != nullptr; }));
  shot("group-members-list.png");

  // The role given through the row's own button, then taken back.
  auto* first = dynamic_cast<GroupMemberTableCell*>(
      list->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
  ASSERT_NE(first, nullptr);
  auto volunteer = first->memInfo();
  first->swipedLeft();
  ui_->advance(0.5);
  ASSERT_FALSE(first->adminButton().isHidden());
  ui_->tap(first->adminButton());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "确定要把" + volunteer->realName + "设为管理员吗？");
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(await([&] { return list->managersData().size() == 4u && !list->isBusy(); }));
  EXPECT_EQ(list->managersData().back(), volunteer);
  list->didTriggerSetAdminEventInCellWithInfo(volunteer);
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(await([&] { return list->managersData().size() == 3u && !list->isBusy(); }));
  EXPECT_EQ(list->membersData().back(), volunteer);

  // A member removed: the count from the service.
  auto removed = list->membersData()[0];
  list->didTriggerDeleteEventInCellWithInfo(removed);
  UIAlertView::visibleAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(await([&] { return list->titleBar().title() == "小组成员(44人)" && !list->isBusy(); }))
      << list->hintBox().message();

  // The search over the list.
  list->searchBandButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_NE(list->search().memberSearch(), nullptr);
  SearchMemberView& search = *list->search().memberSearch();
  ui_->advance(0.5);
  search.searchField().setText("周");
  search.textFieldShouldReturn(search.searchField());
  ASSERT_TRUE(await([&] { return !search.results().empty() && !search.isLoading(); }));
  for (const auto& found : search.results()) EXPECT_NE(found->realName.find("周"), std::string::npos);
  // The volunteers' badges too, not only the accounts'.
  ASSERT_TRUE(await([&] {
    return std::any_of(search.results().begin(), search.results().end(),
                       [](const auto& found) { return found->memberManageType == 0 && found->tongInfo; });
  }));
  shot("group-members-search.png");
  search.backButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return search.superview() == nullptr; }));

  // The managers screen by name, loaded from the service; 80002 loses the role.
  SetManagerRequest request;
  request.groupID = "1010";
  request.canEdit = true;
  stack_->pushViewController(ScreenMakers::make(request), false);
  auto* managers = dynamic_cast<SetManagerViewController*>(top());
  ASSERT_NE(managers, nullptr);
  ASSERT_TRUE(await([&] { return !managers->table().isHidden() && !managers->managerListArray().empty(); }))
      << managers->hintBox().message();
  ASSERT_EQ(managers->managerListArray().size(), 3u);
  ui_->tap(managers->editButton());
  shot("group-members-managers.png");
  UITableView& table = managers->table().tableView();
  const auto indexOf = [&](const std::string& uid) {
    const auto& people = managers->managerListArray();
    for (size_t i = 0; i < people.size(); ++i)
      if (people[i]->createrId == uid) return static_cast<int64_t>(i);
    return int64_t{-1};
  };
  ASSERT_GE(indexOf("80002"), 0);
  managers->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(indexOf("80002"), 0));
  ASSERT_TRUE(await([&] { return !managers->isBusy(); }));
  EXPECT_EQ(managers->managerListArray().size(), 2u) << managers->hintBox().message();

  // The creator takes the demo account's role away; its next removal is refused and
  // the row comes back with the service's text.
  ASSERT_TRUE(InProcessClient::logIn("newcomer", "join2026"));
  const auto taken = GroupAPI::goSetGroupManagerWithUUID("80003", "1010", "80001", 0);
  ASSERT_TRUE(taken);
  ASSERT_EQ(JsonValues::integer((*taken)["result"]), 1);
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  ASSERT_GE(indexOf("80001"), 0);
  managers->commitEditingStyle(table, UITableViewCellEditingStyleDelete, NSIndexPath::indexPathForRow(indexOf("80001"), 0));
  EXPECT_EQ(managers->managerListArray().size(), 1u) << "the row goes at once";
  ASSERT_TRUE(await([&] { return !managers->isBusy(); }));
  EXPECT_EQ(managers->managerListArray().size(), 2u) << "and comes back";
  EXPECT_EQ(managers->hintBox().message(), "只有创建者可以设置管理员");
  shot("group-members-refused.png");
}

// A new group from the creation form as the groups home's "新建小组" opens it (by
// name): a logo, verification on, the group made by the service with the demo account
// as its creator, and the new group's details in the form's place.
TEST_F(GroupInfoRoad, ANewGroupWithALogoIsTheDemoAccountsAndItsDetailsFollow) {
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  stack_->pushViewController(ScreenMakers::make(CreateCircleViewController::kScreen), false);
  auto* form = dynamic_cast<CreateCircleViewController*>(top());
  ASSERT_NE(form, nullptr);
  ui_->advance(0.5);
  // A photo as the album's picker hands it over.
  const std::string photo = (session_->scratchFolder() / "group-logo.jpg").string();
  ASSERT_TRUE(PhotoLibraryFixture::writeJpeg(photo, 640, 480));
  form->takeLogoPicture(UIImage::imageWithContentsOfFile(photo));
  form->verifySwitch().setOn(true);
  form->verifySwitch().sendActionsForControlEvents(UIControlEventValueChanged);
  form->nameField().setText("周末共读");
  shot("group-create-form.png");
  const size_t below = stack_->viewControllers().size() - 1;
  ui_->tap(form->createButton());
  ASSERT_TRUE(await([&] { return ScreenMakers::nameOf(*top()) == CreateCircleViewController::kDetailScreen; }))
      << form->hintBox().message();
  EXPECT_EQ(stack_->viewControllers().size(), below + 1) << "the form is gone from the stack";
  const std::string id = JsonValues::text(ScreenMakers::argumentsOf(*top())["groupId"]).value_or("");
  const auto made = GroupAPI::getGroupInfoWithUid("80001", "", id, 100, 0, "");
  ASSERT_TRUE(made && made->groupInfo);
  EXPECT_EQ(made->groupInfo->groupName, "周末共读");
  EXPECT_EQ(made->groupInfo->groupType, "1");
  EXPECT_TRUE(made->groupInfo->userAuth->canDismissGroup());
  EXPECT_FALSE(made->groupInfo->groupPicUrl.empty());

  // "添加成员" from the new group's details: a typed number, then a friend; each pick is
  // sent, and the way back is the group's page right above the root.
  auto* details = dynamic_cast<GroupDetailInfoViewController*>(top());
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(await([&] { return details->members().addMemberButton() && !details->members().addMemberButton()->isHidden(); }));
  UITableView& detailTable = details->table()->tableView();
  detailTable.setContentOffset(
      {0, std::max<CGFloat>(0, detailTable.contentSize().height - detailTable.bounds().size.height)});
  detailTable.layoutIfNeeded();
  // The button below the rows, tapped once nothing lies over it (a hint box fades first).
  const CGPoint addCentre = UIDriver::screenCenterOf(*details->members().addMemberButton());
  ASSERT_TRUE(await([&] { return ui_->window().hitTest(addCentre, nullptr) == details->members().addMemberButton(); }))
      << ui_->dumpTree();
  ui_->tap(addCentre);
  ASSERT_TRUE(await([&] { return ScreenMakers::nameOf(*top()) == InviteGroupMemberViewController::kScreen; }));
  auto invite = std::dynamic_pointer_cast<InviteGroupMemberViewController>(top()->sharedController());
  ASSERT_NE(invite, nullptr);
  ui_->advance(0.5);
  shot("group-invite-screen.png");
  // The friend from the friends list, ticked and confirmed there: the pick comes back
  // to the invitation and is sent at once.
  invite->openSource("我的好友");
  ASSERT_TRUE(await([&] { return ScreenMakers::nameOf(*top()) == FriendsViewController::kScreen; }));
  auto* friends = dynamic_cast<FriendsViewController*>(top());
  ASSERT_NE(friends, nullptr);
  FriendsTableViewCell* friendRow = nullptr;
  ASSERT_TRUE(await([&] {
    for (const auto& cell : friends->myTableView()->tableView().visibleCells()) {
      auto* row = dynamic_cast<FriendsTableViewCell*>(cell.get());
      if (row && row->dataInfo() && row->dataInfo()->name == "周以宁") friendRow = row;
    }
    return friendRow && !friends->isUpdating();
  }));
  UITableView& friendTable = friends->myTableView()->tableView();
  const auto friendPath = friendTable.indexPathForCell(*friendRow);
  ASSERT_TRUE(friendPath.has_value());
  friends->didSelectRowAtIndexPath(friendTable, *friendPath);
  ASSERT_EQ(friends->picking().tempSelPersonArray.size(), 1u);
  ui_->advance(0.3);
  shot("group-invite-friend-picked.png");
  ASSERT_NE(friends->confirmButton(), nullptr);
  ui_->tap(*friends->confirmButton());
  ASSERT_TRUE(await([&] { return !invite->isSending() && invite->hintBox().message() == "邀请成功"; }));
  ASSERT_EQ(invite->selection().size(), 1u);
  EXPECT_EQ(invite->selection()[0]->name, "周以宁");
  // Within the moment before the screen leaves, a typed number is sent too.
  invite->addTypedEntry("书友", "13900000001");
  ASSERT_TRUE(await([&] { return ScreenMakers::nameOf(*top()) == InviteGroupMemberViewController::kGroupPage; }));
  EXPECT_EQ(stack_->viewControllers().size(), 2u);
  const auto grown = GroupAPI::getGroupInfoWithUid("80001", "", id, 100, 0, "");
  ASSERT_TRUE(grown && grown->groupInfo);
  EXPECT_EQ(grown->groupInfo->groupMemberCount, 2) << "the creator and the invited friend";
}

TEST_F(GroupInfoRoad, TheJoinRequestInboxAgreesAndRefuses) {
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  stack_->pushViewController(ScreenMakers::make(GroupCheckListViewController::kScreen), false);
  auto* inbox = dynamic_cast<GroupCheckListViewController*>(top());
  ASSERT_NE(inbox, nullptr);
  ASSERT_TRUE(await([&] { return !inbox->checkListArray().empty() && inbox->hasEndFooter(); }));
  ui_->advance(0.5);
  shot("group-check-list.png");
  const auto rows = inbox->checkListArray();
  const auto find = [&](const char* id) {
    for (const auto& row : rows)
      if (row->groupCheckId == id) return row;
    return std::shared_ptr<GroupCheckInfo>();
  };
  ASSERT_TRUE(find("c1") && find("c9"));
  inbox->agreeJoinInGroupCheckTableViewCell(find("c1"));
  ASSERT_TRUE(await([&] { return inbox->hintBox().message() == "已同意"; }));
  // A request of a group the demo account does not manage is refused by the service.
  inbox->refuseJoinInGroupCheckTableViewCell(find("c9"));
  ASSERT_TRUE(await([&] { return find("c9")->checkState == 0; }));
  EXPECT_EQ(inbox->hintBox().message(), "你不是该小组的管理员");
  EXPECT_EQ(find("c1")->checkState, 1);
  ui_->advance(0.3);
  shot("group-check-answered.png");
}
