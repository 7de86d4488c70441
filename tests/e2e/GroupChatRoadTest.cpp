#include <gtest/gtest.h>

#include <functional>

#include "app/account/data/AccountChatLogin.h"
#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/chat/data/ConvertToCommonEmoticonsHelper.h"
#include "app/chat/screens/bar/DXMessageTextView.h"
#include "app/chat/screens/rows/EMChatViewBaseCell.h"
#include "app/chat/screens/rows/EMChatViewCell.h"
#include "app/chat/data/MessageModel.h"
#include "app/chat/screens/SimpleChatViewController.h"
#include "app/chat/data/MessageReadManager.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/messages/screens/settings/GroupChatDetailViewController.h"
#include "app/resource/data/records/QMResInfo.h"
#include "platform/kits/chat/EMCDDeviceManager.h"
#include "platform/kits/chat/EMChatVoice.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/media/AmrConversion.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/FileAudioDevice.h"
#include "platform/ui/UIImageView.h"
#include "tests/e2e/HomePageItem.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/AudioTest.h"
#include "app/foundation/state/AppState.h"
#include "app/group/screens/home/GroupHomeScreens.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/topic/EnterSectionViewController.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMPopMenuView.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/TopicImages.h"
#include "platform/core/Clock.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/chat/EMChatImage.h"
#include "platform/ui/UIButton.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "tests/e2e/ChatRoadServer.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/PhotoLibraryFixture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

constexpr const char* kGroupChatRoadPeer = "80002";  // a member of the group "9144"
constexpr const char* kGroupChatRoadPeerPassword = "peer-chat-2026";

// The group chat's road from the real start-up: the local service with a loopback
// Prosody beside it (the login carries the demo user's chat account, the group's
// chat is a room on it), the demo user's home page, the group page's "一键群聊",
// then a conversation with a second member's kit, and a message that fails while
// the server is down and goes once it is back.
class GroupChatRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(chat_.ok()) << chat_.server().logTail();
    session_ = std::make_unique<ServiceSession>("qm-e2e-group-chat");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    GroupHomeScreens::install();
    ChatScreens::install();
    MessageCentreScreens::install();  // the third tab's root, which marks mentions
  }

  void TearDown() override {
    ChatRoadServer::logOffClientKit();
    client_.quit();
    ScreenMakers::removeMaker(ScreenMakers::kEnterSection);
    ScreenMakers::removeMaker(ChatScreens::kSimpleChat);
    ScreenMakers::removeMaker(ScreenMakers::kSimpleSession);
    session_.reset();
  }

  UINavigationController* stack() { return client_.selectedStack(); }
  template <typename Screen>
  Screen* top() {
    return dynamic_cast<Screen*>(stack()->topViewController());
  }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }

  // From the demo log-in through the home page's group row and the group page's
  // "一键群聊" to the group's chat screen, loaded.
  void openGroupChat(SimpleChatViewController*& opened) {
    ASSERT_TRUE(client_.launch());
    ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
    ASSERT_FALSE(AppState::shared().userInfor()->im_username.empty()) << "the login carries the chat account";
    EXPECT_EQ(AppState::shared().userInfor()->im_username, "80001");
    AccountChatLogin::start();  // as the login screen does after a login
    EMChatManager& mine = EaseMob::sharedInstance().chatManager();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return mine.isLoggedIn() && mine.isConnected(); }, 30))
        << chat_.server().logTail();
    client_.root().dismissUserStartView();
    AccountNotifications::post(AccountNotifications::kUserDidChanged);
    auto* home = top<MyHomepageViewController>();
    ASSERT_NE(home, nullptr);

    // The home page's row of the group opens its page.
    const std::optional<Json> row = homePageInfoMatching(*home, kHomePageGroupRow);
    ASSERT_TRUE(row) << "the home page with a group's row";
    home->dispatchPageCommand("CLIENT_OPEN_GROUP", *row);
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return top<EnterSectionViewController>() && !top<EnterSectionViewController>()->isBusy(); }, 30));
    EnterSectionViewController& group = *top<EnterSectionViewController>();
    ASSERT_EQ(group.groupInfo()->groupId, "9144");

    // "一键群聊" from the page's menu: the service makes the group's room and the chat opens.
    group.menu().showInfoView();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return group.menu().popMenu() != nullptr; }, 10));
    const auto entries = group.menu().popMenu()->menuTitleArray();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), SectionPageMenu::kChatEntry);
    group.menu().qmpopMenuView(*group.menu().popMenu(), SectionPageMenu::kGroupChatTag);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<SimpleChatViewController>() != nullptr; }, 30))
        << group.hintBox().message() << " " << ScreenMakers::nameOf(*stack()->topViewController());
    SimpleChatViewController& chat = *top<SimpleChatViewController>();
    EXPECT_EQ(chat.chatter(), "circle9144");
    EXPECT_EQ(chat.conversationType(), 1);
    // The page's title for the room, until the chat kit has fetched the room and the
    // title becomes the room's subject, the group's name (under load that can come first).
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return chat.chatTitle() == "图书馆读书角"; }, 30))
        << chat.chatTitle();
    // Pushed is not yet shown: the first page is asked for when the view loads.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return chat.isViewLoaded() && !chat.session().loading(); }, 10));
    opened = &chat;
  }

  // Typed into the bar and sent with the keyboard's Send key.
  static void typeAndSend(SimpleChatViewController& chat, const std::string& text) {
    DXMessageTextView& field = chat.chatToolBar().inputTextView();
    ASSERT_TRUE(field.isFirstResponder() || field.becomeFirstResponder());
    UIKeyboard::shared().typeText(text);
    ASSERT_TRUE(UIKeyboard::shared().pressReturn());
  }

  // The rows of the chat's own and received texts, as they read.
  static std::vector<std::string> shownTexts(const SimpleChatViewController& chat) {
    std::vector<std::string> texts;
    for (const ChatRow& row : chat.session().rows())
      if (const MessageModel* model = ChatRowList::model(row)) texts.push_back(model->content);
    return texts;
  }
  // Whether a row on the chat screen shows its message's "重发" (a failed delivery) now:
  // the screen hears of a delivery from the kit's delegate after the message is marked.
  static bool showsRetry(const SimpleChatViewController& chat) {
    for (const auto& cell : chat.list().tableView().visibleCells())
      if (const auto* row = dynamic_cast<const EMChatViewCell*>(cell.get()); row && row->retryButton())
        if (!row->retryButton()->isHidden()) return true;
    return false;
  }

  ChatRoadServer chat_;
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(GroupChatRoad, TheGroupPagesOneKeyChatTalksWithAnotherMemberThroughTheChatServer) {
  SimpleChatViewController* opened = nullptr;
  openGroupChat(opened);
  ASSERT_NE(opened, nullptr);
  SimpleChatViewController& chat = *opened;
  EMChatManager& mine = EaseMob::sharedInstance().chatManager();
  EXPECT_EQ(chat.list().tipLabel().text(), ChatMessageList::kEmptyTip);
  ASSERT_FALSE(chat.list().tipLabel().isHidden());

  // The second member comes online in the room.
  std::string why;
  const auto peer = chat_.logInPeer(kGroupChatRoadPeer, kGroupChatRoadPeerPassword,
                                    session_->scratchFolder() / "peer", "circle9144", why);
  ASSERT_TRUE(peer) << why;
  const auto& emoji = ConvertToCommonEmoticonsHelper::allEmoji();
  ASSERT_GE(emoji.size(), 2u);

  // Emoji text from the bar reaches the peer as the wire carries it.
  const std::string mineText = "大家好" + emoji[0];
  typeAndSend(chat, mineText);
  EXPECT_EQ(chat.chatToolBar().inputTextView().text(), "") << "the field is emptied";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !peer->received.empty(); }, 30)) << chat_.server().logTail();
  EXPECT_EQ(peer->texts().front(), ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(mineText));
  EXPECT_EQ(peer->received.front()->conversationChatter(), "circle9144");

  // And back: the peer's emoji text shows in the chat as emoji.
  const std::string peerText = "收到" + emoji[1];
  ChatRoadServer::peerSends(*peer, "circle9144", ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(peerText),
                            true);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        const auto texts = shownTexts(chat);
        return std::find(texts.begin(), texts.end(), peerText) != texts.end();
      },
      30));
  EXPECT_EQ(shownTexts(chat), (std::vector<std::string>{mineText, peerText}));
  EXPECT_TRUE(chat.list().tipLabel().isHidden());
  // The screen asks the service who sent it: the row shows her name.
  EXPECT_TRUE(RunLoop::main().runUntil(
      [&] {
        for (const auto& cell : chat.list().tableView().visibleCells())
          if (const auto* row = dynamic_cast<const EMChatViewCell*>(cell.get()); row && row->receive_name == "韦佳丽")
            return true;
        return false;
      },
      30));
  shot("chat-group.png");

  // The server stops: a message fails; once the server is back and the kit has
  // reconnected, the resend goes through and arrives once.
  chat_.server().stop();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !mine.isConnected(); }, 30));
  const std::string lostText = "服务器停了吗？";
  typeAndSend(chat, lostText);
  std::shared_ptr<EMMessage> lost;
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        for (const ChatRow& row : chat.session().rows())
          if (const MessageModel* model = ChatRowList::model(row); model && model->content == lostText)
            lost = model->message;
        return lost && lost->deliveryState() == EMMessageDeliveryStateFailure &&
               chat.list().tableView().numberOfRowsInSection(0) == static_cast<int64_t>(chat.session().rows().size()) &&
               showsRetry(chat);
      },
      30));
  shot("chat-failed.png");
  ASSERT_TRUE(chat_.server().start()) << chat_.server().logTail();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mine.isConnected(); }, 60)) << chat_.server().logTail();
  const size_t heard = peer->received.size();
  mine.asyncResendMessage(lost);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return lost->deliveryState() == EMMessageDeliveryStateDelivered; }, 30));
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        const auto texts = peer->texts();
        return std::count(texts.begin(), texts.end(), lostText) == 1;
      },
      60))
      << "heard " << peer->received.size() - heard << chat_.server().logTail();
  // The resent row as the screen redraws it once the kit tells it: without its "重发".
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !showsRetry(chat); }, 30));
  shot("chat-resent.png");
}

// The chat's settings ("群聊详情") from its title bar: the group's name and its three
// members as the chat server and the service know them.
TEST_F(GroupChatRoad, TheGroupChatsDetailsShowTheGroupsNameAndMembers) {
  SimpleChatViewController* opened = nullptr;
  openGroupChat(opened);
  ASSERT_NE(opened, nullptr);
  // The chat server's room tells the chat its name.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return opened->chatTitle() == "图书馆读书角"; }, 30)) << opened->chatTitle();
  opened->settingsButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<GroupChatDetailViewController>() != nullptr; }, 10));
  GroupChatDetailViewController& details = *top<GroupChatDetailViewController>();
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return details.chatGroup() && !details.isFetching() && !details.isLoadingMembers(); }, 30))
      << chat_.server().logTail();
  EXPECT_EQ(details.chatGroup()->groupSubject(), "图书馆读书角");
  EXPECT_EQ(details.chatGroup()->occupants().size(), 3u);
  ASSERT_EQ(details.membersData().size(), 3u) << "the members the service names";
  shot("group-chat-details.png");
}

// Composing in the group chat: a text with a mention reaches the other member with
// the mention list, the more panel offers a photo just taken, and album photos go
// out scaled to a shorter side of 1080.
TEST_F(GroupChatRoad, AMentionReachesTheOtherMemberAndAlbumPhotosGoScaled) {
  SimpleChatViewController* opened = nullptr;
  openGroupChat(opened);
  ASSERT_NE(opened, nullptr);
  SimpleChatViewController& chat = *opened;
  std::string why;
  const auto peer = chat_.logInPeer(kGroupChatRoadPeer, kGroupChatRoadPeerPassword,
                                    session_->scratchFolder() / "peer", "circle9144", why);
  ASSERT_TRUE(peer) << why;

  typeAndSend(chat, "@同学 明天交作业");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !peer->received.empty(); }, 30)) << chat_.server().logTail();
  const Json atToInfo = peer->received.front()->ext().value("atToInfo", Json());
  ASSERT_TRUE(atToInfo.is_array());
  ASSERT_EQ(atToInfo.size(), 1u);
  EXPECT_EQ(atToInfo[0].value("name", ""), "同学");

  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
  PhotoLibraryFixture::addSample();
  PhotoLibraryFixture::addPicture(PhotoLibraryFixture::kSavedPhotosFolder, "IMG_0300.JPG", 3000, 2000,
                                  Clock::nowSeconds() - 120);
  UIKeyboard::shared().dismiss();
  chat.keyBoardHidden();
  awaitStillScreens();
  chat.chatToolBar().moreButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return chat.photos().latestPhoto() && !chat.photos().latestPhotoView().isHidden(); }, 30));
  shot("chat-compose-photo-hint.png");
  const std::string photo = defaults.stringForKey(TopicImages::kLatestPhotoURLKey).value_or("");
  ASSERT_FALSE(photo.empty());

  auto picker = AssetPickerController::create();
  chat.photos().didFinishPickingAssets(*picker, {AssetPickerEntry::ofURL(photo), AssetPickerEntry::ofURL(photo)});
  // Listed at once, each capped to a shorter side of 1080.
  ASSERT_GE(chat.session().messages().size(), 3u);
  for (size_t i = chat.session().messages().size() - 2; i < chat.session().messages().size(); ++i) {
    auto image = std::dynamic_pointer_cast<EMImageMessageBody>(chat.session().messages()[i]->messageBodies().at(0));
    ASSERT_TRUE(image) << i;
    EXPECT_EQ(image->chatObject()->size().width, 1620) << i;
    EXPECT_EQ(image->chatObject()->size().height, 1080) << i;
  }
  chat.keyBoardHidden();
  shot("chat-compose-photos.png");
  // The other member's kit gets both at that size.
  std::vector<std::shared_ptr<EMImageMessageBody>> arrived;
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        arrived.clear();
        for (const auto& message : peer->received)
          if (auto image = std::dynamic_pointer_cast<EMImageMessageBody>(message->firstBody())) arrived.push_back(image);
        return arrived.size() == 2;
      },
      60))
      << chat_.server().logTail();
  for (const auto& image : arrived) {
    EXPECT_EQ(image->chatObject()->size().width, 1620);
    EXPECT_EQ(image->chatObject()->size().height, 1080);
  }
  defaults.removeObjectForKey(TopicImages::kLatestPhotoSentKey);
  defaults.removeObjectForKey(TopicImages::kLatestPhotoURLKey);
}

TEST_F(GroupChatRoad, AVoiceCardsAndAPeersVoiceAndMentionGoThroughTheChat) {
  // The microphone plays a WAV fixture; what is played is written to files.
  auto previousDevice = AudioDevice::current();
  std::filesystem::create_directories(session_->scratchFolder() / "sound");
  auto device = std::make_shared<FileAudioDevice>((session_->scratchFolder() / "sound").string());
  AudioDevice::setCurrent(device);
  const std::string microphone = (session_->scratchFolder() / "microphone.wav").string();
  ASSERT_TRUE(audio_test::writeWav(microphone, audio_test::tone(8000, 1, 6, 440)));
  device->setMicrophoneFile(microphone);

  SimpleChatViewController* opened = nullptr;
  openGroupChat(opened);
  ASSERT_NE(opened, nullptr);
  SimpleChatViewController& chat = *opened;
  std::string why;
  const auto peer = chat_.logInPeer(kGroupChatRoadPeer, kGroupChatRoadPeerPassword,
                                    session_->scratchFolder() / "peer", "circle9144", why);
  ASSERT_TRUE(peer) << why;

  // A held talk button: the hold is what is recorded.
  DXMessageToolBar& bar = chat.chatToolBar();
  bar.styleChangeButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  awaitStillScreens();
  bar.recordButtonTouchDown();
  ASSERT_TRUE(RunLoop::main().runUntil([] { return EMCDDeviceManager::sharedInstance().isRecording(); }, 10));
  const double holdStart = Clock::nowSeconds();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return Clock::nowSeconds() - holdStart >= 2.5; }, 30));
  shot("chat-compose-recording.png");
  bar.recordButtonTouchUpInside();
  std::shared_ptr<EMMessage> voice;
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        for (const auto& message : peer->received)
          if (std::dynamic_pointer_cast<EMVoiceMessageBody>(message->firstBody())) voice = message;
        return voice != nullptr;
      },
      60))
      << chat_.server().logTail();
  auto heard = std::dynamic_pointer_cast<EMVoiceMessageBody>(voice->firstBody());
  EXPECT_GE(heard->chatObject()->duration(), 2);
  // The peer's copy downloads and decodes as sound.
  peer->kit().chatManager().asyncFetchMessage(voice);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return heard->attachmentDownloadStatus() == EMAttachmentDownloadSuccessed; }, 60));
  const std::string decoded = (session_->scratchFolder() / "heard.wav").string();
  ASSERT_TRUE(AmrConversion::amrToWav(heard->localPath(), decoded).succeeded);
  EXPECT_GE(audio_test::readWav(decoded).duration(), 2.0);

  // Two journal cards from the resource picker arrive in order.
  const auto journal = [](const std::string& name) {
    auto resource = std::make_shared<QMResInfo>();
    resource->cateIdStr = "100000006";
    resource->resJsonContent = Json{{"appname", name}, {"appurl", "http://127.0.0.1:1/" + name}}.dump();
    return resource;
  };
  const size_t before = peer->received.size();
  chat.morePanel().didTriggerSelectConfirmEventWithArrData({journal("数学期刊"), journal("物理期刊")});
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return peer->received.size() == before + 2; }, 60))
      << chat_.server().logTail();
  for (size_t i = 0; i < 2; ++i) {
    const Json card = peer->received[before + i]->ext().value("attachment", Json());
    EXPECT_EQ(card.value("attachmentType", 0), 6);
    EXPECT_EQ(card["att_subject"].value("subjectTitle", ""), i == 0 ? "数学期刊" : "物理期刊");
  }
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return chat.session().messages().size() >= 3; }, 30));
  shot("chat-compose-cards.png");

  // The peer's voice, played once here, keeps its mark.
  const std::string peerWav = (session_->scratchFolder() / "peer.wav").string();
  const std::string peerAmr = (session_->scratchFolder() / "peer.amr").string();
  ASSERT_TRUE(audio_test::writeWav(peerWav, audio_test::tone(8000, 1, 8, 330)));
  ASSERT_TRUE(AmrConversion::wavToAmr(peerWav, peerAmr).succeeded);
  auto peerVoice = std::make_shared<EMMessage>(
      "circle9144", std::vector<std::shared_ptr<IEMMessageBody>>{
                        std::make_shared<EMVoiceMessageBody>(std::make_shared<EMChatVoice>(peerAmr, "audio", 8))});
  peerVoice->setMessageType(EMMessageTypeGroupChat);
  peer->kit().chatManager().asyncSendMessage(peerVoice);
  std::shared_ptr<MessageModel> listed;
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        for (const ChatRow& row : chat.session().rows()) {
          const auto* held = std::get_if<std::shared_ptr<MessageModel>>(&row);
          if (!held || (*held)->isSender || (*held)->type != EMMessageBodyTypeVoice || !(*held)->message) continue;
          auto body = std::dynamic_pointer_cast<EMVoiceMessageBody>((*held)->message->firstBody());
          if (body && body->attachmentDownloadStatus() == EMAttachmentDownloadSuccessed) listed = *held;
        }
        return listed != nullptr;
      },
      60))
      << chat_.server().logTail();
  // The peer's row names its sender once the user service has told who it is.
  const auto peerRow = [&]() -> EMChatViewBaseCell* {
    for (const auto& cell : chat.list().tableView().visibleCells())
      if (auto* row = dynamic_cast<EMChatViewBaseCell*>(cell.get());
          row && row->messageModel() && row->messageModel()->messageId() == listed->messageId())
        return row;
    return nullptr;
  };
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return peerRow() && peerRow()->nameLabel().text() != listed->username; }, 20))
      << "the sender's name";
  awaitStillScreens();
  listed = peerRow()->messageModel();  // the row's model once the names are in
  chat.routerEventWithName({chat_events::kAudioBubbleTap, listed, "", nullptr});
  EXPECT_TRUE(listed->isPlaying);
  ASSERT_TRUE(RunLoop::main().runUntil([] { return EMCDDeviceManager::sharedInstance().isPlaying(); }, 10));
  // The bubble's speaker turns through its pictures while the voice plays: the picture
  // is of its last (the whole speaker), with the clock held while it is taken.
  const std::function<UIImageView*(UIView&)> turning = [&](UIView& view) -> UIImageView* {
    if (auto* image = dynamic_cast<UIImageView*>(&view); image && image->isAnimating()) return image;
    for (const auto& child : view.subviews())
      if (UIImageView* found = turning(*child)) return found;
    return nullptr;
  };
  UIImageView* speaker = nullptr;
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return peerRow() && (speaker = turning(*peerRow())) != nullptr; }, 10))
      << "the playing bubble's speaker";
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return speaker->displayedImage() == speaker->animationImages().back(); }, 10));
  const double held = Clock::nowSeconds();
  Clock::useVirtual(held);
  EXPECT_TRUE(writeRoadPicture("chat-compose-voice-playing.png"));
  Clock::useRealFrom(held);
  const auto conversation = EaseMob::sharedInstance().chatManager().conversationForChatter("circle9144", 1);
  ASSERT_TRUE(conversation);
  const auto kept = conversation->loadMessage(listed->messageId());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->ext().value("isPlayed", false), true);
  chat.rowTaps().stopAudioPlaying();
  // The row's model now: the row is made again when the news of the voice's download
  // comes, which can be after the tap.
  ASSERT_TRUE(peerRow() && peerRow()->messageModel());
  EXPECT_FALSE(peerRow()->messageModel()->isPlaying);

  // Back on the group page, a mention from the peer marks the chat; opened again it
  // shows "@我的".
  chat.didClickBackBtn();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<EnterSectionViewController>() != nullptr; }, 10));
  ChatRoadServer::peerSends(*peer, "circle9144", "@演示用户 请看第三章", true,
                            {{"atToInfo", Json::array({{{"uid", "80001"}, {"name", "演示用户"}}})}});
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return conversation->ext().is_object() && conversation->ext().value("hasAtTo", false) == true; }, 60))
      << chat_.server().logTail();
  EnterSectionViewController& group = *top<EnterSectionViewController>();
  group.menu().showInfoView();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return group.menu().popMenu() != nullptr; }, 10));
  group.menu().qmpopMenuView(*group.menu().popMenu(), SectionPageMenu::kGroupChatTag);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return top<SimpleChatViewController>() && top<SimpleChatViewController>()->isViewLoaded() &&
                   !top<SimpleChatViewController>()->session().loading(); },
      30));
  SimpleChatViewController& again = *top<SimpleChatViewController>();
  ASSERT_TRUE(again.composer().hasAtTo());
  EXPECT_FALSE(again.composer().atToView().isHidden());
  shot("chat-compose-at-me.png");
  AudioDevice::setCurrent(previousDevice);
}
