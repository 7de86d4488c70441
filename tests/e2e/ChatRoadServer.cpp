/*
 * Gives a test a live chat server with second accounts on it. The constructor hooks the service's
 * account and room making to the server and writes the chat settings; the destructor logs the
 * peers off and then clears the hooks. logInPeer builds a kit on the same server and takes it
 * through login, the end of the offline messages and, if asked, a room. The kit's calls answer
 * through callbacks, so those whose outcome matters here set a local flag while the main run loop
 * turns under a time limit.
 */
#include "tests/e2e/ChatRoadServer.h"

#include <atomic>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMChatText.h"
#include "platform/kits/chat/EMError.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "service/routes/ChatRoutes.h"
#include "service/routes/ServiceChatAccounts.h"

void ChatRoadServer::Peer::didReceiveMessage(const std::shared_ptr<EMMessage>& message) { received.push_back(message); }

// Offline messages join the same list as live ones, so texts() shows both in the order the kit
// handed them over.
void ChatRoadServer::Peer::didReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>& messages) {
  received.insert(received.end(), messages.begin(), messages.end());
}

// Set once and never cleared; logInPeer waits on it before it hands the peer out.
void ChatRoadServer::Peer::didFinishedReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>&) {
  offlineOver = true;
}

std::vector<std::string> ChatRoadServer::Peer::texts() const {
  std::vector<std::string> all;
  // Only the first body counts. A message whose first body is missing or not a text is skipped, so
  // the result can be shorter than `received`.
  for (const auto& message : received)
    if (const auto* body = dynamic_cast<const EMTextMessageBody*>(message->firstBody().get())) all.push_back(body->text());
  return all;
}

ChatRoadServer::ChatRoadServer() {
  ServiceChatAccounts::setKeeper([this](const std::string& account, const std::string& password) {
    return server_.registerAccount(account, password);
  });
  // The fields are passed by position: id, subject, description, owner, members.
  ServiceChatRooms::setMaker([this](const ServiceChatRoom& room) {
    return server_.createRoom({room.id, room.subject, room.description, room.owner, room.members});
  });
  // New group chats are numbered in the order the program's roads make them, the same
  // on every run (their codes and cards show the id); the server is the program's, so
  // a number is never given twice, not even to a room an earlier road removed.
  ServiceChatRooms::setNamer([] {
    // Incremented before use, so the first room is "cg1". Being static, it outlives this object:
    // after "cg1" and "cg2", a later ChatRoadServer in the same process goes on with "cg3".
    static std::atomic<int> made{0};
    return "cg" + std::to_string(++made);
  });
  VendorKitSettings::setValue("chat", "domain", server_.domain());
  VendorKitSettings::setValue("chat", "serverHost", ChatServer::host());
  VendorKitSettings::setValue("chat", "serverPort", server_.clientPort());
  VendorKitSettings::setValue("chat", "trustAnchorFile", server_.trustAnchorFile());
}

ChatRoadServer::~ChatRoadServer() {
  // The outcome of the logoff is ignored and the wait is bounded, so one silent peer can't hold up
  // the teardown. A test may still hold the Peer afterwards and read its messages, but its kit is
  // gone and kit() must not be called.
  for (const auto& peer : peers_) {
    bool off = false;
    peer->kit_->chatManager().asyncLogoffWithUnbindDeviceToken(true, [&off](const Json&, const EMErrorPtr&) { off = true; });
    RunLoop::main().runUntil([&] { return off; }, 20);
    peer->kit_.reset();
  }
  // The keeper and the maker captured `this`, so they must not outlive the object.
  ServiceChatAccounts::setKeeper({});
  ServiceChatRooms::setMaker({});
  ServiceChatRooms::setNamer({});
  VendorKitSettings::setOverride(std::nullopt);
}

std::shared_ptr<ChatRoadServer::Peer> ChatRoadServer::logInPeer(const std::string& account, const std::string& password,
                                                                const std::filesystem::path& folder,
                                                                const std::string& groupId, std::string& error) {
  if (!server_.registerAccount(account, password)) {
    error = "the account was not registered";
    return nullptr;
  }
  EaseMobOptions options;
  options.domain = server_.domain();
  options.serverHost = ChatServer::host();
  options.serverPort = server_.clientPort();
  options.trustAnchorFile = server_.trustAnchorFile();
  // The kit's files and the keychain both lie under `folder`, so each peer needs a folder of its
  // own to count as a separate device.
  options.homeFolder = (folder / "kit").string();
  options.keychain =
      std::make_shared<KeychainStore>((folder / "peer.keychain").string(), std::make_shared<InMemoryKeychainKey>());
  options.reconnectDelays = {1};
  auto peer = std::make_shared<Peer>();
  peer->kit_ = std::make_unique<EaseMob>(options);
  // Kept before the login is tried, so the destructor also logs off and frees a peer whose login
  // or room entry failed.
  peers_.push_back(peer);
  EMChatManager& chat = peer->kit_->chatManager();
  // Added before the login, as the offline messages and their end may be reported as soon as it
  // succeeds.
  chat.addDelegate(peer);
  // Stays -1 when no answer comes, so "the login failed (-1)" means a timeout; another number is
  // the kit's own error code.
  int code = -1;
  bool done = false;
  chat.asyncLoginWithUsername(account, password, [&](const Json&, const EMErrorPtr& failure) {
    code = failure ? failure->errorCode() : 0;
    done = true;
  });
  if (!RunLoop::main().runUntil([&] { return done; }, 30) || code != 0) {
    error = "the login failed (" + std::to_string(code) + "): " + server_.logTail();
    return nullptr;
  }
  // A successful login does not mean the offline messages are in. Once this passes, `received` may
  // already hold some of them.
  if (!RunLoop::main().runUntil([&] { return peer->offlineOver; }, 30)) {
    error = "no end of the offline messages";
    return nullptr;
  }
  if (groupId.empty()) return peer;
  // A device that has never seen the group enters its room as the kit's group
  // list would have it do at its next login.
  bool joined = false;
  EMErrorPtr refusal;
  chat.asyncJoinPublicGroup(groupId, [&](const std::shared_ptr<EMGroup>&, const EMErrorPtr& failure) {
    refusal = failure;
    joined = true;
  });
  // No answer and a refusal both end here; `refusal` stays null on a timeout, and the text then
  // says "no answer".
  if (!RunLoop::main().runUntil([&] { return joined; }, 30) || refusal) {
    error = "the room was not entered: " + (refusal ? refusal->description() : std::string("no answer"));
    return nullptr;
  }
  return peer;
}

// Does nothing when the client's kit is not logged in, so a second call is harmless.
void ChatRoadServer::logOffClientKit() {
  EMChatManager& mine = EaseMob::sharedInstance().chatManager();
  if (!mine.isLoggedIn()) return;
  bool off = false;
  mine.asyncLogoffWithUnbindDeviceToken(true, [&off](const Json&, const EMErrorPtr&) { off = true; });
  RunLoop::main().runUntil([&] { return off; }, 20);
}

// Does not wait for delivery: the caller has to turn the run loop until the other side has the
// message. A null `ext` leaves the message without one.
std::shared_ptr<EMMessage> ChatRoadServer::peerSends(Peer& peer, const std::string& to, const std::string& text,
                                                     bool group, Json ext) {
  auto message = std::make_shared<EMMessage>(
      to, std::vector<std::shared_ptr<IEMMessageBody>>{
              std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(text))});
  if (group) message->setMessageType(EMMessageTypeGroupChat);
  if (!ext.is_null()) message->setExt(std::move(ext));
  return peer.kit().chatManager().asyncSendMessage(message);
}
