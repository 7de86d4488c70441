#include <gtest/gtest.h>

#include <regex>

#include "app/account/AccountChatLogin.h"
#include "app/account/AccountScreens.h"
#include "app/account/records/AccountNotifications.h"
#include "app/chat/view/ChatScreens.h"
#include "app/chat/view/ConvertToCommonEmoticonsHelper.h"
#include "app/chat/view/DXMessageTextView.h"
#include "app/chat/view/MessageModel.h"
#include "app/chat/view/SimpleChatViewController.h"
#include "app/foundation/AppState.h"
#include "app/group/home/GroupHomeScreens.h"
#include "app/group/records/GroupInfo.h"
#include "app/group/topic/EnterSectionViewController.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMPopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMChatText.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMError.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/kits/chat/IChatManagerDelegate.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWebView.h"
#include "service/routes/ChatRoutes.h"
#include "service/routes/ServiceChatAccounts.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/support/ChatServer.h"
#include "tests/support/ScreenshotPath.h"

namespace {

constexpr const char* kGroupChatRoadPeer = "80002";  // a member of the group "9144"
constexpr const char* kGroupChatRoadPeerPassword = "peer-chat-2026";

// What the second account's kit hears.
class GroupChatRoadPeer : public IChatManagerDelegate {
 public:
  std::vector<std::shared_ptr<EMMessage>> received;
  bool offlineOver = false;
  void didReceiveMessage(const std::shared_ptr<EMMessage>& message) override { received.push_back(message); }
  void didReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>& messages) override {
    received.insert(received.end(), messages.begin(), messages.end());
  }
  void didFinishedReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>&) override {
    offlineOver = true;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> all;
    for (const auto& message : received)
      if (const auto* body = dynamic_cast<const EMTextMessageBody*>(message->firstBody().get()))
        all.push_back(body->text());
    return all;
  }
};

// The group chat's road from the real start-up: the local service with a loopback
// Prosody beside it (the login carries the demo user's chat account, the group's
// chat is a room on it), the demo user's home page, the group page's "一键群聊",
// then a conversation with a second member's kit, and a message that fails while
// the server is down and goes once it is back.
class GroupChatRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(chatServer_.ok()) << chatServer_.logTail();
    session_ = std::make_unique<ServiceSession>("qm-e2e-group-chat");
    ASSERT_TRUE(session_->ok()) << session_->error();
    ServiceChatAccounts::setKeeper([this](const std::string& account, const std::string& password) {
      return chatServer_.registerAccount(account, password);
    });
    ServiceChatRooms::setMaker([this](const ServiceChatRoom& room) {
      return chatServer_.createRoom({room.id, room.subject, room.description, room.owner, room.members});
    });
    VendorKitSettings::setValue("chat", "domain", chatServer_.domain());
    VendorKitSettings::setValue("chat", "serverHost", ChatServer::host());
    VendorKitSettings::setValue("chat", "serverPort", chatServer_.clientPort());
    VendorKitSettings::setValue("chat", "trustAnchorFile", chatServer_.trustAnchorFile());
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    GroupHomeScreens::install();
    ChatScreens::install();
  }

  void TearDown() override {
    if (peer_) {
      bool off = false;
      peer_->chatManager().asyncLogoffWithUnbindDeviceToken(true, [&off](const Json&, const EMErrorPtr&) { off = true; });
      RunLoop::main().runUntil([&] { return off; }, 20);
      peer_.reset();
    }
    EMChatManager& mine = EaseMob::sharedInstance().chatManager();
    if (mine.isLoggedIn()) {
      bool off = false;
      mine.asyncLogoffWithUnbindDeviceToken(true, [&off](const Json&, const EMErrorPtr&) { off = true; });
      RunLoop::main().runUntil([&] { return off; }, 20);
    }
    client_.quit();
    ScreenMakers::removeMaker(ScreenMakers::kEnterSection);
    ScreenMakers::removeMaker(ChatScreens::kSimpleChat);
    ServiceChatAccounts::setKeeper({});
    ServiceChatRooms::setMaker({});
    VendorKitSettings::setOverride(std::nullopt);
    session_.reset();
  }

  UINavigationController* stack() {
    return dynamic_cast<UINavigationController*>(client_.root().selectedViewController());
  }
  template <typename Screen>
  Screen* top() {
    return dynamic_cast<Screen*>(stack()->topViewController());
  }
  void shot(const std::string& name) {
    RunLoop::main().runUntil([] { return !CALayer::anyAnimationRunning(); }, 3);
    EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath(name, "main-road")));
  }

  // The second member on a device of its own, once its first offline sync is over.
  void logInPeer() {
    ASSERT_TRUE(chatServer_.registerAccount(kGroupChatRoadPeer, kGroupChatRoadPeerPassword));
    EaseMobOptions options;
    options.domain = chatServer_.domain();
    options.serverHost = ChatServer::host();
    options.serverPort = chatServer_.clientPort();
    options.trustAnchorFile = chatServer_.trustAnchorFile();
    options.homeFolder = (session_->scratchFolder() / "peer-kit").string();
    options.keychain = std::make_shared<KeychainStore>((session_->scratchFolder() / "peer.keychain").string(),
                                                       std::make_shared<InMemoryKeychainKey>());
    options.reconnectDelays = {1};
    peer_ = std::make_unique<EaseMob>(options);
    peer_->chatManager().addDelegate(peerHeard_);
    int code = -1;
    bool done = false;
    peer_->chatManager().asyncLoginWithUsername(kGroupChatRoadPeer, kGroupChatRoadPeerPassword,
                                                [&](const Json&, const EMErrorPtr& error) {
                                                  code = error ? error->errorCode() : 0;
                                                  done = true;
                                                });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return done; }, 30));
    ASSERT_EQ(code, 0) << chatServer_.logTail();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return peerHeard_->offlineOver; }, 30));
    // A device that has never seen the group enters its room as the kit's group
    // list would have it do at its next login.
    bool joined = false;
    EMErrorPtr failure;
    peer_->chatManager().asyncJoinPublicGroup("circle9144", [&](const std::shared_ptr<EMGroup>&, const EMErrorPtr& error) {
      failure = error;
      joined = true;
    });
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return joined; }, 30));
    ASSERT_FALSE(failure) << failure->description() << chatServer_.logTail();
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
    for (const ChatRow& row : chat.dataSource())
      if (const MessageModel* model = ChatRowList::model(row)) texts.push_back(model->content);
    return texts;
  }

  ChatServer chatServer_;
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
  std::unique_ptr<EaseMob> peer_;
  std::shared_ptr<GroupChatRoadPeer> peerHeard_ = std::make_shared<GroupChatRoadPeer>();
};

}  // namespace

TEST_F(GroupChatRoad, TheGroupPagesOneKeyChatTalksWithAnotherMemberThroughTheChatServer) {
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  ASSERT_FALSE(AppState::shared().userInfor()->im_username.empty()) << "the login carries the chat account";
  EXPECT_EQ(AppState::shared().userInfor()->im_username, "80001");
  AccountChatLogin::start();  // as the login screen does after a login
  EMChatManager& mine = EaseMob::sharedInstance().chatManager();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mine.isLoggedIn() && mine.isConnected(); }, 30))
      << chatServer_.logTail();
  client_.root().dismissUserStartView();
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  auto* home = top<MyHomepageViewController>();
  ASSERT_NE(home, nullptr);

  // The home page's row of the group opens its page.
  std::smatch found;
  std::string body;
  const std::regex groupRow("data-bridge-name=\"CLIENT_OPEN_GROUP\" data-bridge-info=\"([^\"]*)\"");
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        std::vector<UIView*> todo{home->view()};
        while (!todo.empty()) {
          UIView* next = todo.back();
          todo.pop_back();
          if (auto* web = dynamic_cast<UIWebView*>(next)) body = web->document().body;
          for (const auto& child : next->subviews()) todo.push_back(child.get());
        }
        return std::regex_search(body, found, groupRow);
      },
      30));
  home->dispatchPageCommand("CLIENT_OPEN_GROUP", parseJsonLenient(HtmlEntities::decode(found[1].str())).value_or(Json()));
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return top<EnterSectionViewController>() && !top<EnterSectionViewController>()->isBusy(); }, 30));
  EnterSectionViewController& group = *top<EnterSectionViewController>();
  ASSERT_EQ(group.groupInfo()->groupId, "9144");

  // "一键群聊" from the page's menu: the service makes the group's room and the chat opens.
  group.showInfoView();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return group.popMenu() != nullptr; }, 10));
  const auto entries = group.popMenu()->menuTitleArray();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.front(), EnterSectionViewController::kChatEntry);
  group.qmpopMenuView(*group.popMenu(), EnterSectionViewController::kGroupChatTag);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<SimpleChatViewController>() != nullptr; }, 30))
      << group.hintBox().message() << " " << ScreenMakers::nameOf(*stack()->topViewController());
  SimpleChatViewController& chat = *top<SimpleChatViewController>();
  EXPECT_EQ(chat.chatter(), "circle9144");
  EXPECT_EQ(chat.conversationType(), 1);
  EXPECT_EQ(chat.chatTitle(), "群聊（3）");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !chat.isRefreshing(); }, 10));
  EXPECT_EQ(chat.tipLabel().text(), SimpleChatViewController::kEmptyTip);
  ASSERT_FALSE(chat.tipLabel().isHidden());

  // The second member comes online in the room.
  logInPeer();
  const auto& emoji = ConvertToCommonEmoticonsHelper::allEmoji();
  ASSERT_GE(emoji.size(), 2u);

  // Emoji text from the bar reaches the peer as the wire carries it.
  const std::string mineText = "大家好" + emoji[0];
  typeAndSend(chat, mineText);
  EXPECT_EQ(chat.chatToolBar().inputTextView().text(), "") << "the field is emptied";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !peerHeard_->received.empty(); }, 30)) << chatServer_.logTail();
  EXPECT_EQ(peerHeard_->texts().front(), ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(mineText));
  EXPECT_EQ(peerHeard_->received.front()->conversationChatter(), "circle9144");

  // And back: the peer's emoji text shows in the chat as emoji.
  const std::string peerText = "收到" + emoji[1];
  auto reply = std::make_shared<EMMessage>(
      "circle9144", std::vector<std::shared_ptr<IEMMessageBody>>{std::make_shared<EMTextMessageBody>(
                        std::make_shared<EMChatText>(ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(peerText)))});
  reply->setMessageType(EMMessageTypeGroupChat);
  peer_->chatManager().asyncSendMessage(reply);
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        const auto texts = shownTexts(chat);
        return std::find(texts.begin(), texts.end(), peerText) != texts.end();
      },
      30));
  EXPECT_EQ(shownTexts(chat), (std::vector<std::string>{mineText, peerText}));
  EXPECT_TRUE(chat.tipLabel().isHidden());
  shot("chat-group.png");

  // The server stops: a message fails; once the server is back and the kit has
  // reconnected, the resend goes through and arrives once.
  chatServer_.stop();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !mine.isConnected(); }, 30));
  const std::string lostText = "服务器停了吗？";
  typeAndSend(chat, lostText);
  std::shared_ptr<EMMessage> lost;
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        for (const ChatRow& row : chat.dataSource())
          if (const MessageModel* model = ChatRowList::model(row); model && model->content == lostText)
            lost = model->message;
        return lost && lost->deliveryState() == EMMessageDeliveryStateFailure &&
               chat.tableView().numberOfRowsInSection(0) == static_cast<int64_t>(chat.dataSource().size());
      },
      30));
  shot("chat-failed.png");
  ASSERT_TRUE(chatServer_.start()) << chatServer_.logTail();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mine.isConnected(); }, 60)) << chatServer_.logTail();
  const size_t heard = peerHeard_->received.size();
  mine.asyncResendMessage(lost);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return lost->deliveryState() == EMMessageDeliveryStateDelivered; }, 30));
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        const auto texts = peerHeard_->texts();
        return std::count(texts.begin(), texts.end(), lostText) == 1;
      },
      60))
      << "heard " << peerHeard_->received.size() - heard << chatServer_.logTail();
  shot("chat-resent.png");
}
