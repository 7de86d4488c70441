/*
 * Sends notices through the composer and checks that they reach others, with the client, the
 * service and a chat server run by the test. One test fills the composer by hand with a group, a
 * friend and photos and then reads the notice lists of both users; the other opens it with a
 * course's class already set and waits for the card in the class chat. Both share the same end:
 * publish, answer the password dialog, wait until the composer reports the notice as published.
 * Screens are pushed and loaded asynchronously, so each one is fetched through a wait before it is
 * used.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/addressbook/screens/ContactsScreens.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/screens/FriendScreens.h"
#include "app/friends/screens/FriendsViewController.h"
#include "app/friends/screens/groups/GroupCellSelect.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/messages/screens/SessionAddMenu.h"
#include "app/messages/screens/SimpleSessionViewController.h"
#include "app/notices/screens/NoticeScreens.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/notices/screens/send/NoticeComposerFields.h"
#include "app/notices/screens/send/NoticePhotoStrip.h"
#include "app/notices/screens/send/SelectGroupViewController.h"
#include "app/notices/screens/send/SelectReceiverViewController.h"
#include "app/notices/screens/send/SendNotificationViewController.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "tests/e2e/ChatRoadServer.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

constexpr long kNoticeRoadMessagesTab = 2;
// One id ties three things together: the room made in SetUp, the room the peer joins and the chat
// of the class in the request. If they differed, the card would go where nobody listens.
constexpr const char* kNoticeRoadClassRoom = "g-201";  // the sample class 概率论甲班's group chat
constexpr const char* kNoticeRoadPeer = "80002";

// The notice composer from the messages tab's "+" menu: the demo user picks a joined
// group and a friend, adds photos, passes the permission password, and the friend,
// logged in next, finds the notice; a course's classes get the notice as a card in
// their chats, which a class member's kit receives on the loopback Prosody.
class NoticeComposerRoad : public ::testing::Test {
 protected:
  // The class room is made before any client logs in, with the demo user and the peer in it, so
  // both find it in place.
  void SetUp() override {
    ASSERT_TRUE(chat_.ok()) << chat_.server().logTail();
    ASSERT_TRUE(chat_.server().createRoom({kNoticeRoadClassRoom, "", "{}", "80001", {kNoticeRoadPeer}}));
    session_ = std::make_unique<ServiceSession>("qm-e2e-notice-composer");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ChatScreens::install();
    MessageCentreScreens::install();
    NoticeScreens::install();
    FriendScreens::install();
    ContactsScreens::install();
  }
  // The chat kit logs off while the chat server still runs, then the client quits, and the service
  // goes last. The makers are taken out by name because they would outlive this fixture.
  void TearDown() override {
    ChatRoadServer::logOffClientKit();
    client_.quit();
    for (const char* name : {NoticeComposerRequest::kScreen, SelectGroupViewController::kScreen,
                             ChatScreens::kSimpleChat, ScreenMakers::kSimpleSession, "FriendsViewController"})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }
  UINavigationController& stack() {
    return dynamic_cast<UINavigationController&>(*client_.root().viewControllers()[kNoticeRoadMessagesTab]);
  }
  SimpleSessionViewController& tab() {
    return dynamic_cast<SimpleSessionViewController&>(*stack().viewControllers().front());
  }
  // Waits for a screen of the given type and for the transitions to end, then looks again. The
  // result of the wait is not used: after a timeout the second cast gives null, which callers
  // check. The type alone decides, so callers compare pointers where it must be the same screen as
  // before.
  template <class Screen>
  Screen* topAs(double seconds = 30) {
    RunLoop::main().runUntil([&] { return dynamic_cast<Screen*>(stack().topViewController()) != nullptr; }, seconds);
    awaitStillScreens();
    return dynamic_cast<Screen*>(stack().topViewController());
  }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // Brings the client to the state both tests start from: logged in, messages tab chosen, chat
  // connected. An assertion that fails in here ends this helper and marks the test as failed, but
  // doesn't itself return from the calling test.
  void openMessagesTab() {
    ASSERT_TRUE(client_.launchLoggedIn());
    AccountNotifications::post(AccountNotifications::kUserDidChanged);
    EMChatManager& mine = EaseMob::sharedInstance().chatManager();
    client_.root().setSelectedIndex(kNoticeRoadMessagesTab);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return mine.isLoggedIn() && mine.isConnected(); }, 30))
        << chat_.server().logTail();
  }
  // A photo of that size (a gradient of the picture fixture) in the saved photos, by its asset address.
  std::string photo(int width, int height, uint8_t shade) {
    // The shade is part of the file name, so photos of different shades don't overwrite each
    // other: 0x40 gives photo-64.jpg and 0xc0 gives photo-192.jpg.
    const std::string file = (session_->scratchFolder() / ("photo-" + std::to_string(shade) + ".jpg")).string();
    // An empty address stands for a picture that couldn't be written.
    if (!PhotoLibraryFixture::writeJpeg(file, width, height, shade)) return "";
    return PhotoLibraryFixture::saveToSavedPhotos(UIImage::imageWithContentsOfFile(file));
  }
  // The password dialog the send asks through, its picture under `picture`.
  void passThePassword(SendNotificationViewController& composer, const std::string& picture) {
    // The dialog comes up in the course of sending, so the wait asks for both: the dialog is there
    // and the sending has paused.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return composer.passwordDialog() && !composer.isSending(); }, 60));
    awaitStillScreens();
    shot(picture);
    // The digits go in one at a time, as from a keypad. No button is pressed after the last one;
    // the callers go straight on to wait for published().
    for (char digit : std::string("246810")) UIKeyboard::shared().typeText(std::string(1, digit));
  }

  // The chat server is declared first and so destroyed last, after the client that is connected to
  // it.
  ChatRoadServer chat_;
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(NoticeComposerRoad, AGroupAndAFriendPickedPhotosAddedThePasswordPassedAndTheFriendFindsTheNotice) {
  openMessagesTab();
  tab().memberBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(tab().addMenu().popMenuView() && tab().addMenu().popMenuView()->isShowing()) << "the \"+\" menu";
  // The menu is put away and its entry is then chosen by index, so the choice doesn't depend on
  // where the entry is drawn.
  tab().addMenu().popMenuView()->hidden();
  tab().addMenu().menuEntryChosen(2);  // "发通知"
  auto* composer = topAs<SendNotificationViewController>();
  ASSERT_NE(composer, nullptr);
  shot("notice-compose-empty.png");

  // "+" → "加入的小组": a group ticked and confirmed.
  composer->receiverRow()->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto* chooser = topAs<SelectReceiverViewController>();
  ASSERT_NE(chooser, nullptr);
  chooser->openRow(SelectReceiverViewController::kGroups);
  auto* picker = topAs<SelectGroupViewController>();
  ASSERT_NE(picker, nullptr);
  // Both conditions are needed: the list may have finished loading with nothing in it, and the
  // search below needs at least one row.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return picker->loaded() && !picker->rows().empty(); }, 30));
  // The row count stands for "not found". With five rows and the first group at index 1 the result
  // is 1; with no group it stays 5 and the check below fails.
  size_t groupRow = picker->rows().size();
  for (size_t i = 0; i < picker->rows().size(); ++i)
    if (std::holds_alternative<std::shared_ptr<GroupInfo>>(picker->rows()[i])) {
      groupRow = i;
      break;
    }
  ASSERT_LT(groupRow, picker->rows().size());
  UITableView& groups = picker->table().tableView();
  // Lays the table out so that the cell for the row exists when it is asked for.
  groups.layoutIfNeeded();
  auto* row = dynamic_cast<GroupCellSelect*>(groups.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(groupRow, 0)));
  ASSERT_NE(row, nullptr);
  row->checkBox().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_EQ(picker->selectedGroups().size(), 1u);
  // Copied now because the picker closes on confirming; the id is used in the failure message at
  // the end.
  const std::string groupId = picker->selectedGroups().front()->groupId;
  shot("notice-compose-groups.png");
  picker->confirmButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The pointer must be the earlier composer, so the receivers picked in two rounds gather in one
  // place.
  ASSERT_EQ(topAs<SendNotificationViewController>(), composer) << "back to the composer past the chooser";
  ASSERT_EQ(composer->receivers().size(), 1u);

  // "+" → "我的好友": the friend 80003 ticked and confirmed.
  composer->receiverRow()->addButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The first chooser has left the stack, so the old pointer is replaced before it is used again.
  chooser = topAs<SelectReceiverViewController>();
  ASSERT_NE(chooser, nullptr);
  chooser->openRow(SelectReceiverViewController::kFriends);
  auto* friends = topAs<FriendsViewController>();
  ASSERT_NE(friends, nullptr);
  // Waits for the update to end as well as for data, so that the person picked below comes from
  // the finished list.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !friends->data().empty() && !friends->isUpdating(); }, 30));
  std::shared_ptr<PersonInfo> newcomer;
  for (const auto& person : friends->data())
    if (person->uid == "80003") newcomer = person;
  ASSERT_NE(newcomer, nullptr);
  // The flag and the selected person are set directly in place of a tap on the row, and both come
  // before the submit that hands the choice over.
  newcomer->hasSelected = true;  // as the row's tick does
  friends->picking().setSelectedPerson(newcomer);
  friends->picking().submitInvitePersons();
  ASSERT_EQ(topAs<SendNotificationViewController>(), composer);
  ASSERT_EQ(composer->receivers().size(), 2u);
  // Receivers keep the order of picking: the group is at 0, the friend at 1.
  EXPECT_EQ(composer->receivers()[1].receiverId, "80003");

  // Photos, a title and a text; then the password the service asks for.
  composer->photoStrip().setPhotos({photo(1600, 1200, 0x40), photo(640, 480, 0xc0)});
  composer->titleField().setText("周六下午的读书分享会");
  // Text set in code is followed by the change call that typing would cause, so the composer's
  // fields learn of it before the publish button is checked.
  composer->fields().textViewDidChange(composer->titleField());
  composer->contentField().setText("地点改在图书馆三楼研讨室，带上你最近在读的书。");
  composer->fields().textViewDidChange(composer->contentField());
  shot("notice-compose-filled.png");
  ASSERT_TRUE(composer->publishButton().isEnabled());
  composer->publishButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  passThePassword(*composer, "notice-compose-password.png");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return composer->published(); }, 60));
  // Published and closed are two moments: the notice is out first, and then the messages screen
  // has to come back on top.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return dynamic_cast<SimpleSessionViewController*>(stack().topViewController()); }, 30))
      << "the composer closes";

  // The sender's list holds it; the friend, logged in, finds it among the received ones.
  const auto listOf = [](const std::string& uid) {
    // The request blocks, so it runs on a thread of its own, which is joined before the list is
    // read. If it fails the optional stays empty, the titles are empty too, and the search by the
    // caller fails the test.
    std::optional<NotificationAPI::NoticeList> list;
    std::thread([&] { list = NotificationAPI::getMySendNoticeListInfo(uid, 1, 20, 0, 0); }).join();
    std::vector<std::string> titles;
    if (list)
      for (const auto& notice : list->myNoticeList) titles.push_back(notice->title);
    return titles;
  };
  const auto mine = listOf("80001");
  EXPECT_NE(std::find(mine.begin(), mine.end(), "周六下午的读书分享会"), mine.end());
  // Changes the logged-in user, so the sender's list has to be read before this line.
  ASSERT_TRUE(InProcessClient::logIn("newcomer", "join2026"));
  // The same request as for the sender, with another user id.
  const auto theirs = listOf("80003");
  EXPECT_NE(std::find(theirs.begin(), theirs.end(), "周六下午的读书分享会"), theirs.end()) << "group " << groupId;
}

TEST_F(NoticeComposerRoad, ACoursesNoticeGoesAsACardIntoTheClassChat) {
  openMessagesTab();
  std::string why;
  // The peer is given the class room here, and has to be in it before the notice is sent to
  // receive the card as it comes.
  const auto peer =
      chat_.logInPeer(kNoticeRoadPeer, "peer-chat-2026", session_->scratchFolder() / "peer", kNoticeRoadClassRoom, why);
  ASSERT_TRUE(peer) << why;
  // Built by hand in place of the course screens: the class, its chat and the course are all that
  // is filled in, and the composer opens with them already set.
  NoticeComposerRequest request;
  auto clazz = std::make_shared<Clazz>();
  clazz->ID = "k-201";
  clazz->name = "概率论甲班";
  clazz->chatID = kNoticeRoadClassRoom;
  request.clazzList = {clazz};
  request.courseID = "courseIdc-902";
  // Pushed onto the messages stack, because topAs looks for the composer there.
  stack().pushViewController(ScreenMakers::make(request), true);
  auto* composer = topAs<SendNotificationViewController>();
  ASSERT_NE(composer, nullptr);
  // A title is enough for this road: no text, photo or further receiver is added.
  composer->titleField().setText("第三章习题课");
  composer->fields().textViewDidChange(composer->titleField());
  composer->publishButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  passThePassword(*composer, "notice-compose-password-course.png");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return composer->published(); }, 60));
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        // Looks for a message with an attachment and passes over others, so ordinary messages in
        // the room don't end the wait.
        for (const auto& message : peer->received)
          if (message->ext().contains("attachment")) return true;
        return false;
      },
      30))
      << chat_.server().logTail();
  Json card;
  // Goes through all the messages without stopping, so with several cards the last one is kept.
  for (const auto& message : peer->received)
    if (message->ext().contains("attachment")) card = message->ext()["attachment"];
  // The fallback 0 differs from the expected 8, so a card without a type fails.
  EXPECT_EQ(card.value("attachmentType", 0), 8);
  EXPECT_EQ(card["att_notice"].value("title", ""), "第三章习题课");
  // The member manager is shared across screens, so a value left in it would outlast the composer
  // and be there for the next chat.
  EXPECT_TRUE(ChatMemberManager::sharedManager().transmitExt.is_null()) << "no forwarding state is left behind";
}
