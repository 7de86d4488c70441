#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMReceipt.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/kits/chat/IChatManagerDelegate.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "tests/support/ChatServer.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/VirtualClockTest.h"

namespace chat_kit_test {

// Everything a kit tells its delegates, in order, read on the main thread.
class Recorder : public IChatManagerDelegate {
 public:
  std::vector<std::string> events;
  std::vector<std::shared_ptr<EMMessage>> sent;
  std::vector<std::shared_ptr<EMMessage>> received;
  std::vector<std::shared_ptr<EMMessage>> commands;
  std::vector<std::shared_ptr<EMMessage>> offline;
  std::vector<std::shared_ptr<EMMessage>> offlineCommands;
  std::vector<std::vector<std::shared_ptr<EMMessage>>> offlineEnds;
  std::vector<EMReceipt> receipts;
  std::vector<std::string> failedIds;
  std::vector<std::shared_ptr<EMGroup>> groupUpdates;
  std::vector<std::vector<std::shared_ptr<EMGroup>>> groupLists;
  std::vector<std::shared_ptr<EMMessage>> attachments;
  int kicked = 0;
  int reconnected = 0;

  void didLoginWithInfo(const Json&, const EMErrorPtr& error) override {
    events.push_back(error ? "login-failed" : "login");
  }
  void didAutoLoginWithInfo(const Json&, const EMErrorPtr& error) override {
    events.push_back(error ? "auto-login-failed" : "auto-login");
  }
  void didLoginFromOtherDevice() override {
    ++kicked;
    events.push_back("kicked");
  }
  void willAutoReconnect() override { events.push_back("will-reconnect"); }
  void didAutoReconnectFinishedWithError(const EMErrorPtr& error) override {
    if (!error) ++reconnected;
    events.push_back(error ? "reconnect-failed" : "reconnected");
  }
  void didSendMessage(const std::shared_ptr<EMMessage>& message, const EMErrorPtr&) override {
    sent.push_back(message);
  }
  void didReceiveMessage(const std::shared_ptr<EMMessage>& message) override { received.push_back(message); }
  void didReceiveCmdMessage(const std::shared_ptr<EMMessage>& message) override { commands.push_back(message); }
  void didReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>& messages) override {
    offline.insert(offline.end(), messages.begin(), messages.end());
    events.push_back("offline");
  }
  void didReceiveOfflineCmdMessages(const std::vector<std::shared_ptr<EMMessage>>& messages) override {
    offlineCommands.insert(offlineCommands.end(), messages.begin(), messages.end());
  }
  void didFinishedReceiveOfflineMessages(const std::vector<std::shared_ptr<EMMessage>>& messages) override {
    offlineEnds.push_back(messages);
    events.push_back("offline-end");
  }
  void didReceiveMessageId(const std::string& id, const std::string&, const EMErrorPtr&) override {
    failedIds.push_back(id);
  }
  void didReceiveHasReadResponse(const EMReceipt& receipt) override { receipts.push_back(receipt); }
  void groupDidUpdateInfo(const std::shared_ptr<EMGroup>& group, const EMErrorPtr&) override {
    groupUpdates.push_back(group);
  }
  void didUpdateGroupList(const std::vector<std::shared_ptr<EMGroup>>& groups, const EMErrorPtr&) override {
    groupLists.push_back(groups);
  }
  void didMessageAttachmentsStatusChanged(const std::shared_ptr<EMMessage>& message, const EMErrorPtr&) override {
    attachments.push_back(message);
  }

  // Sends reported for this message (by id), in order.
  std::vector<int> statesOf(const std::string& id) const {
    std::vector<int> states;
    for (const auto& message : sent)
      if (message->messageId() == id) states.push_back(message->deliveryState());
    return states;
  }
  int count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
  // Between the start of an automatic reconnection and its end.
  bool reconnecting() const {
    return count("will-reconnect") > count("reconnected") + count("reconnect-failed");
  }
};

// One kit on the fixture's server, with its own home folder and keychain, and
// a recorder as its delegate.
struct Kit {
  std::unique_ptr<EaseMob> easemob;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::string account;

  EMChatManager& manager() { return easemob->chatManager(); }
};

// A chat server shared by the tests of a suite (each test makes accounts of its
// own), kits on the virtual clock, and waits for what the network brings.
class ChatKitTest : public VirtualClockTest {
 protected:
  static void TearDownTestSuite() { sharedServers_.clear(); }

  void SetUp() override {
    VirtualClockTest::SetUp();
    home_ = std::make_unique<ScratchAppHome>("qm-chat-home");
    ASSERT_TRUE(home_->ok());
    ASSERT_TRUE(server().ok()) << server().logTail();
    if (!server().running()) {
      ASSERT_TRUE(server().start()) << server().logTail();
    }
  }
  void TearDown() override {
    kits_.clear();
    home_.reset();
    VirtualClockTest::TearDown();
  }

  // The set-up of the server the test runs against.
  virtual ChatServer::Setup serverSetup() const { return ChatServer::Setup::Standard; }
  // The suite's server of that set-up, made on first use, so suites with a server
  // of their own start only theirs.
  virtual ChatServer& server() {
    auto& shared = sharedServers_[serverSetup()];
    if (!shared) shared = std::make_unique<ChatServer>(serverSetup());
    return *shared;
  }

  // How long (clock time) the kits wait for the server's acknowledgement of a send.
  static constexpr double kAckTimeout = 5;

  static std::string uniqueName(const std::string& prefix) {
    static std::atomic<int> counter{0};
    return prefix + std::to_string(::getpid()) + "x" + std::to_string(++counter);
  }

  // A registered account (its password is "pw-" and its name).
  std::string newAccount(const std::string& prefix = "u") {
    const std::string name = uniqueName(prefix);
    EXPECT_TRUE(server().registerAccount(name, password(name)));
    return name;
  }
  static std::string password(const std::string& name) { return "pw-" + name; }

  EaseMobOptions optionsFor(const std::string& folder) {
    EaseMobOptions options;
    options.domain = server().domain();
    options.serverHost = ChatServer::host();
    options.serverPort = server().clientPort();
    options.trustAnchorFile = server().trustAnchorFile();
    options.homeFolder = home_->path() + "/" + folder;
    options.keychain = std::make_shared<KeychainStore>(home_->path() + "/" + folder + ".keychain", keychainKey_);
    options.ackTimeout = kAckTimeout;
    options.requestTimeout = 10;
    // Long on the clock: advanceUntil moves it a second at a time while a login runs.
    options.loginTimeout = 120;
    options.reconnectDelays = {1};
    return options;
  }

  // A kit in the folder (the same folder is the same device).
  Kit& makeKit(const std::string& folder) {
    auto kit = std::make_unique<Kit>();
    kit->easemob = std::make_unique<EaseMob>(optionsFor(folder));
    kit->manager().addDelegate(kit->recorder);
    kits_.push_back(std::move(kit));
    return *kits_.back();
  }

  // Logs the kit in and waits for the answer; the error code, 0 for success.
  int login(Kit& kit, const std::string& account, const std::string& pass) {
    bool done = false;
    int code = -1;
    kit.manager().asyncLoginWithUsername(account, pass, [&](const Json&, const EMErrorPtr& error) {
      done = true;
      code = error ? error->errorCode() : 0;
    });
    EXPECT_TRUE(waitFor([&] { return done; })) << "no login answer";
    if (code == 0) kit.account = account;
    return code;
  }

  // A logged-in kit on a new device folder whose first offline sync is over.
  Kit& onlineKit(const std::string& account) {
    Kit& kit = makeKit(uniqueName("device"));
    EXPECT_EQ(login(kit, account, password(account)), 0);
    EXPECT_TRUE(waitFor([&] { return !kit.recorder->offlineEnds.empty(); })) << "no end of offline messages";
    return kit;
  }

  // Runs the main loop (real time) until the condition holds.
  static bool waitFor(const std::function<bool()>& condition, double seconds = 20) {
    return RunLoop::main().runUntil(condition, seconds);
  }

  // Moves the clock a second at a time (the kits' threads see it) until the
  // condition holds; false after `seconds` of clock time, or after two minutes of
  // real time. While a kit has a reconnection under way the clock stands still
  // and the wait is for the reconnection's end, so that however slow the machine,
  // a login never runs out of clock time.
  bool advanceUntil(const std::function<bool()>& condition, double seconds = 60) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    double passed = 0;
    while (passed <= seconds && std::chrono::steady_clock::now() < giveUp) {
      if (waitFor(condition, 0.2)) return true;
      const bool reconnecting =
          std::any_of(kits_.begin(), kits_.end(), [](const auto& kit) { return kit->recorder->reconnecting(); });
      if (reconnecting) continue;
      RunLoop::main().runFor(1);
      passed += 1;
    }
    return condition();
  }

  static std::shared_ptr<EMMessage> textMessage(const std::string& to, const std::string& text, Json ext = Json()) {
    auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(text));
    auto message = std::make_shared<EMMessage>(to, std::vector<std::shared_ptr<IEMMessageBody>>{body});
    if (!ext.is_null()) message->setExt(std::move(ext));
    return message;
  }

  // Now on the server's clock (the real one), in milliseconds.
  static int64_t serverMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  }

  static std::string textOf(const EMMessage& message) {
    const auto* body = dynamic_cast<const EMTextMessageBody*>(message.firstBody().get());
    return body ? body->text() : std::string();
  }

  std::unique_ptr<ScratchAppHome> home_;
  std::vector<std::unique_ptr<Kit>> kits_;

 private:
  static inline std::map<ChatServer::Setup, std::unique_ptr<ChatServer>> sharedServers_;
  std::shared_ptr<KeychainKeySource> keychainKey_ = std::make_shared<InMemoryKeychainKey>();
};

// A suite whose tests (TEST_P) run against every server set-up, one server of
// each per suite: INSTANTIATE_TEST_SUITE_P(Servers, Suite, everySetup(), setupName).
template <class Base = ChatKitTest>
class OnEverySetup : public Base, public testing::WithParamInterface<ChatServer::Setup> {
 protected:
  ChatServer::Setup serverSetup() const override { return this->GetParam(); }
};

inline auto everySetup() { return testing::ValuesIn(ChatServer::kEverySetup); }
inline std::string setupName(const testing::TestParamInfo<ChatServer::Setup>& info) {
  return ChatServer::nameOf(info.param);
}

}  // namespace chat_kit_test
