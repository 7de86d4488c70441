#include <gtest/gtest.h>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/bookstore/data/ScannedCode.h"
#include "app/messages/screens/members/ChatMemberCategoryCell.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/chat/data/ChatTool.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/chat/screens/SimpleChatViewController.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/screens/PickedChats.h"
#include "app/messages/data/MessageCentreModel.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/messages/screens/SessionCell.h"
#include "app/messages/screens/SessionRemindCell.h"
#include "app/messages/data/SessionReminders.h"
#include "app/messages/screens/SessionAddMenu.h"
#include "app/messages/screens/SimpleSessionViewController.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/messages/screens/picker/ChatMemberCategoryViewController.h"
#include "app/messages/screens/settings/GroupChatDetailViewController.h"
#include "app/messages/screens/settings/GroupChatQRCodeViewController.h"
#include "app/messages/screens/settings/RenameChatGroupViewController.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/media/QRCodeReader.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "tests/e2e/ChatRoadServer.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

constexpr const char* kMessagesRoadPeer = "80002";
constexpr const char* kMessagesRoadGroup = "circle9144";
constexpr long kMessagesTab = 2;

// The messages tab's road from the real start-up: the demo user logs in (the login
// carries the chat account, registered on the loopback Prosody beside the service),
// opens the third tab, which logs the chat kit in and lists the service's reminders;
// a second member's kit sends a single message and a group message that mentions
// the user; rows are stuck and deleted, and a chat is opened and left.
class MessagesTabRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(chat_.ok()) << chat_.server().logTail();
    // The group's room as "一键群聊" has made it.
    ASSERT_TRUE(chat_.server().createRoom({kMessagesRoadGroup, "", "{}", "80001", {kMessagesRoadPeer, "80003"}}));
    session_ = std::make_unique<ServiceSession>("qm-e2e-messages");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ChatScreens::install();
    MessageCentreScreens::install();  // the third tab's root, as the client's start has it
    // The member picker makes its chats as every person picker does, as the start sets it.
    PickedChats::setChatService(ChatMemberManager::pickedChatService());
  }
  void TearDown() override {
    ChatRoadServer::logOffClientKit();
    client_.quit();
    ScreenMakers::removeMaker(ChatScreens::kSimpleChat);
    ScreenMakers::removeMaker(ScreenMakers::kSimpleSession);
    PickedChats::setChatService({});
    session_.reset();
  }

  UINavigationController& stack() {
    return dynamic_cast<UINavigationController&>(*client_.root().viewControllers()[kMessagesTab]);
  }
  SimpleSessionViewController& tab() {
    return dynamic_cast<SimpleSessionViewController&>(*stack().viewControllers().front());
  }
  int rowOf(const std::string& id) {
    const auto& rows = tab().tableData();
    for (size_t i = 0; i < rows.size(); ++i)
      if (MessageCentreModel::rowId(rows[i]) == id) return static_cast<int>(i);
    return -1;
  }
  UITableViewCell* cellAt(int row) {
    UITableView& table = tab().listView().tableView();
    table.layoutIfNeeded();
    return table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
  }
  void settle() { ASSERT_TRUE(RunLoop::main().runUntil([&] { return !tab().reminders().isLoadingData(); }, 30)); }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }

  ChatRoadServer chat_;
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(MessagesTabRoad, ChatsAndRemindersCountAndTheTabBadgeFollows) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);

  // The tab: its appearance logs the kit in with the user record's chat account.
  EMChatManager& mine = EaseMob::sharedInstance().chatManager();
  ASSERT_FALSE(mine.isLoggedIn());
  client_.root().setSelectedIndex(kMessagesTab);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mine.isLoggedIn() && mine.isConnected(); }, 30))
      << chat_.server().logTail();
  EXPECT_EQ(mine.loginInfo().value("username", ""), "80001");
  settle();
  // The service's reminders: the join requests, the two friend requests, the categories.
  EXPECT_GE(rowOf(MessageCentreModel::kFriendId), 0);
  EXPECT_GE(rowOf("9103"), 0) << "the notices category";
  EXPECT_LT(rowOf("9102"), 0) << "a course stream category never shows";

  // A second member: a single message, and a group message that mentions the user.
  std::string why;
  const auto peer =
      chat_.logInPeer(kMessagesRoadPeer, "peer-chat-2026", session_->scratchFolder() / "peer", kMessagesRoadGroup, why);
  ASSERT_TRUE(peer) << why;
  ChatRoadServer::peerSends(*peer, "80001", "在吗？借你的书看完了", false);
  ChatRoadServer::peerSends(*peer, kMessagesRoadGroup, "@林晓 数学组的书单放在群里了", true,
                            Json{{"atToInfo", Json::array({Json{{"uid", "80001"}, {"name", "林晓"}}})}});
  // The rows, once the persons are looked up (the peer by name) and both messages are in:
  // the group's row may stand before its message arrives, and its mention mark comes
  // after the message (the conversation is marked as the message is taken in).
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        tab().refreshTableView();
        if (rowOf(kMessagesRoadPeer) < 0 || rowOf(kMessagesRoadGroup) < 0) return false;
        auto* row = dynamic_cast<SessionCell*>(cellAt(rowOf(kMessagesRoadPeer)));
        auto* groupRow = dynamic_cast<SessionCell*>(cellAt(rowOf(kMessagesRoadGroup)));
        return row && row->titleLabel().text() == "韦佳丽" && groupRow && groupRow->unreadCount() > 0 &&
               groupRow->summaryLabel().attributedText().string().rfind(SessionCell::kMentionText, 0) == 0;
      },
      30))
      << chat_.server().logTail();
  const auto& item = stack().tabBarItem();
  const std::string badge = item->badgeValue().value_or("");
  ASSERT_FALSE(badge.empty()) << "the tab badge counts the chats and the reminders";

  auto* single = dynamic_cast<SessionCell*>(cellAt(rowOf(kMessagesRoadPeer)));
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->unreadCount(), 1);
  EXPECT_EQ(single->summaryLabel().text(), "在吗？借你的书看完了");
  auto* group = dynamic_cast<SessionCell*>(cellAt(rowOf(kMessagesRoadGroup)));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->unreadCount(), 1);
  EXPECT_EQ(group->summaryLabel().attributedText().string().rfind("[有人@我]", 0), 0u)
      << group->summaryLabel().attributedText().string();
  shot("messages-chats.png");

  // Stick the notices row: it leads.
  auto* notices = dynamic_cast<SessionRemindCell*>(cellAt(rowOf("9103")));
  ASSERT_NE(notices, nullptr);
  ASSERT_TRUE(notices->canTop);
  notices->topActionBlock();
  EXPECT_EQ(rowOf("9103"), 0);
  EXPECT_TRUE(ChatTool::isTopForSessionMenuWithId("9103"));

  // Delete the friend requests' row: it goes at once.
  auto* requests = dynamic_cast<SessionRemindCell*>(cellAt(rowOf(MessageCentreModel::kFriendId)));
  ASSERT_NE(requests, nullptr);
  ASSERT_TRUE(requests->canDelete);
  requests->deleteActionBlock();
  EXPECT_LT(rowOf(MessageCentreModel::kFriendId), 0);
  shot("messages-stuck.png");

  // Open the single chat and come back: its count is cleared, and so is its share of the badge.
  tab().didSelectRowAtIndexPath(tab().listView().tableView(),
                                NSIndexPath::indexPathForRow(rowOf(kMessagesRoadPeer), 0));
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return dynamic_cast<SimpleChatViewController*>(stack().topViewController()) != nullptr; }, 30));
  auto* opened = dynamic_cast<SimpleChatViewController*>(stack().topViewController());
  EXPECT_EQ(opened->chatter(), kMessagesRoadPeer);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !opened->session().messages().empty(); }, 30));
  stack().popViewControllerAnimated(false);
  settle();
  ASSERT_GE(rowOf(kMessagesRoadPeer), 0);
  auto* read = dynamic_cast<SessionCell*>(cellAt(rowOf(kMessagesRoadPeer)));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->unreadCount(), 0);
  EXPECT_NE(item->badgeValue().value_or(""), badge) << "the badge lost the chat's count";
  shot("messages-after-chat.png");
}

// "+", "发起群聊": a peer's phone number and another reader's address typed into the
// member picker make a group chat whose room the peer's kit finds on the server; one
// typed address opens a single chat.
TEST_F(MessagesTabRoad, TypedEntriesInTheMemberPickerMakeAGroupChatOrASingleChat) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  EMChatManager& mine = EaseMob::sharedInstance().chatManager();
  client_.root().setSelectedIndex(kMessagesTab);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mine.isLoggedIn() && mine.isConnected(); }, 30))
      << chat_.server().logTail();
  settle();

  const auto openPicker = [&]() -> ChatMemberCategoryViewController* {
    tab().memberBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(tab().addMenu().popMenuView() && tab().addMenu().popMenuView()->isShowing()) << "the \"+\" menu";
    // Its entry "发起群聊", as its tap does: the menu goes, the entry's screen comes.
    tab().addMenu().popMenuView()->hidden();
    tab().addMenu().menuEntryChosen(1);
    RunLoop::main().runUntil([&] { return dynamic_cast<ChatMemberCategoryViewController*>(stack().topViewController()); }, 10);
    awaitStillScreens();
    return dynamic_cast<ChatMemberCategoryViewController*>(stack().topViewController());
  };
  const auto typeEntry = [](ChatMemberCategoryViewController& picker, const std::string& text) {
    ChatMemberCategoryCell* row = picker.inputCell();
    ASSERT_NE(row, nullptr);
    row->inputTextField().setText(text);
    row->addBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  };

  ChatMemberCategoryViewController* picker = openPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->title(), "发起群聊");
  typeEntry(*picker, "13800000003");            // 周以宁, the peer
  typeEntry(*picker, "p810001@qingchuan.test");  // 林雨桐
  ASSERT_EQ(picker->members().size(), 2u);
  shot("chat-picker-typed.png");
  picker->doneButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return dynamic_cast<SimpleChatViewController*>(stack().topViewController()) != nullptr; }, 30))
      << chat_.server().logTail();
  auto* group = dynamic_cast<SimpleChatViewController*>(stack().topViewController());
  EXPECT_EQ(group->conversationType(), 1);
  EXPECT_EQ(group->chatTitle(), "群聊（3）");
  const std::string room = group->chatter();
  EXPECT_EQ(room.rfind("cg", 0), 0u) << room;
  shot("chat-picker-group-chat.png");

  // The peer's kit finds the new room among its groups.
  std::string why;
  const auto peer = chat_.logInPeer("80003", "peer-chat-2026", session_->scratchFolder() / "peer", "", why);
  ASSERT_TRUE(peer) << why;
  EMChatManager& theirs = peer->kit().chatManager();
  theirs.asyncFetchMyGroupsList();
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        for (const auto& each : theirs.groupList())
          if (each->groupId() == room) return true;
        return false;
      },
      30))
      << chat_.server().logTail();

  // One typed entry: a single chat with the person the address names.
  stack().popToRootViewControllerAnimated(false);
  settle();
  picker = openPicker();
  ASSERT_NE(picker, nullptr);
  typeEntry(*picker, "p810001@qingchuan.test");
  picker->doneButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return dynamic_cast<SimpleChatViewController*>(stack().topViewController()) != nullptr; }, 30));
  auto* single = dynamic_cast<SimpleChatViewController*>(stack().topViewController());
  EXPECT_EQ(single->conversationType(), 0);
  EXPECT_EQ(single->chatter(), "810001");
  EXPECT_EQ(single->chatTitle(), "林雨桐");
  stack().popToRootViewControllerAnimated(false);
  settle();
  EXPECT_TRUE(ChatMemberManager::sharedManager().originMembers.empty());
}

// A group chat made in the member picker, then its settings from the chat screen's
// button: renamed, its QR rows on, do-not-disturb, a member removed (the member's
// own kit sees it), a removal the chat server refuses coming back, and dissolved.
TEST_F(MessagesTabRoad, TheGroupChatsSettingsRenameShowTheCodesRemoveAndDissolve) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  EMChatManager& mine = EaseMob::sharedInstance().chatManager();
  client_.root().setSelectedIndex(kMessagesTab);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mine.isLoggedIn() && mine.isConnected(); }, 30));
  settle();
  std::string why;
  const auto peer = chat_.logInPeer("80003", "peer-chat-2026", session_->scratchFolder() / "peer", "", why);
  ASSERT_TRUE(peer) << why;

  tab().memberBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  tab().addMenu().popMenuView()->hidden();
  tab().addMenu().menuEntryChosen(1);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return dynamic_cast<ChatMemberCategoryViewController*>(stack().topViewController()) != nullptr; }, 10));
  auto* picker = dynamic_cast<ChatMemberCategoryViewController*>(stack().topViewController());
  for (const char* entry : {"13800000003", "p810001@qingchuan.test"}) {
    ASSERT_NE(picker->inputCell(), nullptr);
    picker->inputCell()->inputTextField().setText(entry);
    picker->inputCell()->addBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  }
  picker->doneButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return dynamic_cast<SimpleChatViewController*>(stack().topViewController()) != nullptr; }, 30));
  auto* chatScreen = dynamic_cast<SimpleChatViewController*>(stack().topViewController());
  const std::string room = chatScreen->chatter();
  awaitStillScreens();
  ASSERT_TRUE(chatScreen->isViewLoaded());

  // The chat screen's settings button.
  chatScreen->settingsButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return dynamic_cast<GroupChatDetailViewController*>(stack().topViewController()) != nullptr; }, 10));
  auto* settings = dynamic_cast<GroupChatDetailViewController*>(stack().topViewController());
  const auto settled = [&] {
    return RunLoop::main().runUntil(
        [&] { return !settings->isFetching() && !settings->isLoadingMembers() && settings->membersData().size() == 3; },
        30);
  };
  ASSERT_TRUE(settled()) << chat_.server().logTail();
  EXPECT_TRUE(settings->isGroupChatManage());
  EXPECT_EQ(settings->quitButton().currentTitle(), "解散群聊");

  // Rename: the chat's title follows.
  settings->renameGroup();
  awaitStillScreens();
  auto* rename = dynamic_cast<RenameChatGroupViewController*>(stack().topViewController());
  ASSERT_NE(rename, nullptr);
  rename->nameField().setText("读书会");
  rename->saveBtnAction();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return chatScreen->chatTitle() == "读书会"; }, 30));
  ASSERT_TRUE(settled());

  // The codes, and do-not-disturb.
  settings->codes().cellSwitchAction();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return settings->codes().QRInfo() != nullptr; }, 30));
  settings->settingsSection().silentSwitch()->setOn(true);
  settings->silentSwitchAction(true);
  awaitStillScreens();  // the switch's change drawn
  shot("group-chat-settings-road.png");

  // A member removed: their own kit no longer finds themselves in the room.
  std::shared_ptr<MemberInfo> newcomer;
  for (const auto& member : settings->membersData())
    if (member->createrId == "80003") newcomer = member;
  ASSERT_TRUE(newcomer);
  settings->submitDeleteMember(newcomer);
  // The kit's answer first (it may take up to its request time-out on a loaded
  // server), then the member's own view of the room.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !settings->isRemovingMembers(); }, 60));
  for (const auto& member : settings->membersData())
    ASSERT_NE(member->createrId, "80003") << "the chat server refused the removal";
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        EMErrorPtr error;
        const auto seen = peer->kit().chatManager().fetchGroupInfo(room, &error);
        // Refused: no longer let in (the kit then hands back the group as it last knew it);
        // the room refuses the removed member its member lists, which the kit then hands
        // back empty, not as the device knew them before.
        if (!seen || error) return error != nullptr;
        const auto& occupants = seen->occupants();
        return std::find(occupants.begin(), occupants.end(), "80003") == occupants.end();
      },
      30));
  // One the server refuses: the room's owner.
  const auto owner = settings->membersData().front();
  settings->submitDeleteMember(owner);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return settings->membersData().front() == owner; }, 30))
      << "the row comes back";

  // The removed member scans the group's QR card and joins again: the room shows its
  // code, so the chat server lets them register with it.
  settings->codes().openGroupQRScreen();
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        auto* card = dynamic_cast<GroupChatQRCodeViewController*>(stack().topViewController());
        return card && card->QRImageView().image() != nullptr;
      },
      10));
  auto* card = dynamic_cast<GroupChatQRCodeViewController*>(stack().topViewController());
  shot("group-chat-settings-qr-card-road.png");
  const auto picture = card->QRImageView().image();
  const int side = picture->pixelWidth();
  std::vector<uint8_t> grey(static_cast<size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const auto pixel = picture->pixelAt(x, y);
      grey[static_cast<size_t>(y) * side + x] = pixel.a == 0 ? 255 : pixel.r;  // the card is white
    }
  const auto texts = QRCodeReader::decodedTexts(grey.data(), side, side);
  ASSERT_EQ(texts.size(), 1u);
  const ScannedCodeRoute scanned = ScannedCode::routeFor(texts[0], true, false);
  ASSERT_EQ(scanned.road, ScannedCodeRoad::GroupChat) << texts[0];
  EXPECT_EQ(scanned.argument, room);
  bool joined = false;
  EMErrorPtr joinError;
  peer->kit().chatManager().asyncJoinPublicGroup(scanned.argument,
                                                 [&](const std::shared_ptr<EMGroup>&, const EMErrorPtr& error) {
                                                   joinError = error;
                                                   joined = true;
                                                 });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return joined; }, 30));
  ASSERT_FALSE(joinError) << joinError->description() << chat_.server().logTail();
  stack().popViewControllerAnimated(false);
  settings->fetchGroupInfo();
  ASSERT_TRUE(settled()) << "the member is back in the owner's list";

  // Dissolve: back on the messages tab.
  settings->quitOrDissolve();
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "你确定要解散群聊");
  alert->tapButtonAtIndex(alert->firstOtherButtonIndex());
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return dynamic_cast<SimpleSessionViewController*>(stack().topViewController()) != nullptr; }, 30));
  EXPECT_TRUE(RunLoop::main().runUntil([] { return UIAlertView::visibleAlert() == nullptr; }, 10))
      << "the question has gone";
  EXPECT_TRUE(RunLoop::main().runUntil(
      [&] {
        EMErrorPtr error;
        peer->kit().chatManager().fetchGroupInfo(room, &error);
        return error && error->errorCode() == EMErrorNotFound;
      },
      30))
      << "the room has gone for the member too";
}
