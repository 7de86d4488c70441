#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/sqliteObject.h"
#include "app/foundation/state/AppState.h"
#include "platform/core/PrivateFile.h"
#include "platform/kits/chat/EMChatText.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/net/HttpConnectTo.h"
#include "tests/support/LoopbackPort.h"
#include "tests/platform/kits/chat/ChatKitFixture.h"

namespace chat_shared_kit_test {

// The client's own kit (the shared one, which the chat's classes use) logged in
// as the current user, and Bob, who owns a group of the two.
class SharedChatKitTest : public chat_kit_test::ChatKitTest {
 protected:
  void SetUp() override {
    ChatKitTest::SetUp();
    // The screens ask the user service about partners: with no service of the
    // test's own, those requests go to a loopback port nobody answers.
    if (HttpConnectTo::everyHost().empty()) {
      closedHosts_ = HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(loopback_port::freePort()));
    }
    me_ = newAccount("me");
    bob_ = newAccount("bob");
    group_ = uniqueName("room");
    ASSERT_TRUE(server().createRoom({group_, "数学组", "{}", bob_, {me_}})) << server().logTail();
    auto user = std::make_shared<User_Infor>();
    user->uuid = me_;
    user->im_username = me_;
    AppState::shared().setUserInfor(user);
    EaseMob::sharedInstance().setOptions(optionsFor("shared"));
    chat().addDelegate(mine_);
    bool done = false;
    int code = -1;
    chat().asyncLoginWithUsername(me_, password(me_), [&](const Json&, const EMErrorPtr& error) {
      code = error ? error->errorCode() : 0;
      done = true;
    });
    ASSERT_TRUE(waitFor([&] { return done; }));
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(waitFor([&] { return !mine_->offlineEnds.empty(); }));
  }
  void TearDown() override {
    bool off = false;
    chat().asyncLogoffWithUnbindDeviceToken(true, [&off](const Json&, const EMErrorPtr&) { off = true; });
    EXPECT_TRUE(waitFor([&] { return off; }));
    chat().removeDelegate(mine_.get());
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    if (closedHosts_) HttpConnectTo::setEveryHost("");
    ChatKitTest::TearDown();
  }

  static EMChatManager& chat() { return EaseMob::sharedInstance().chatManager(); }

  // Stores `count` texts of Bob's ("第0条" oldest), a minute apart, ending an hour ago.
  void storeBobsTexts(size_t count) {
    std::vector<std::shared_ptr<EMMessage>> stored;
    const int64_t end = static_cast<int64_t>(Clock::nowSeconds() * 1000) - 3600 * 1000;
    for (size_t i = 0; i < count; ++i) {
      auto body = std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>("第" + std::to_string(i) + "条"));
      auto message = std::make_shared<EMMessage>(me_, std::vector<std::shared_ptr<IEMMessageBody>>{body});
      message->setFrom(bob_);
      message->setTimestamp(end - static_cast<int64_t>(count - i) * 60 * 1000);
      message->setConversationChatter(bob_);
      message->setIsReadAcked(true);
      stored.push_back(message);
    }
    ASSERT_TRUE(chat().insertMessagesToDB(stored, bob_, false));
  }

  std::shared_ptr<EMMessage> receivedByMe(size_t count) {
    EXPECT_TRUE(waitFor([&] { return mine_->received.size() >= count; }));
    return mine_->received.size() >= count ? mine_->received[count - 1] : nullptr;
  }

  // A four-second recording to `to`, as the recorder leaves it.
  std::shared_ptr<EMMessage> voiceTo(const std::string& to, Json ext) {
    const std::string recording = home_->path() + "/" + uniqueName("voice") + ".amr";
    EXPECT_TRUE(PrivateFile::writeAtomically(recording, std::string("#!AMR\n") + std::string(320, '\x3c')));
    auto body = std::make_shared<EMVoiceMessageBody>(std::make_shared<EMChatVoice>(recording, "audio", 4));
    auto message = std::make_shared<EMMessage>(to, std::vector<std::shared_ptr<IEMMessageBody>>{body});
    if (!ext.is_null()) message->setExt(std::move(ext));
    return message;
  }

  // The contacts the user's store keeps for the two accounts, so that rows and
  // bubbles show their names (as pictures for people do) rather than chat ids.
  // The user's contacts' store with its person table, empty.
  static void makeContactsStore() {
    std::filesystem::create_directories(sqliteObject::storeFolder());
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite());
    ASSERT_TRUE(store.createPersonInfoTable());
  }
  void rememberTheirNames() {
    makeContactsStore();
    ContactsSqlite store;
    std::vector<std::shared_ptr<PersonInfo>> persons;
    for (const auto& [account, name] : {std::pair{me_, "林晓"}, std::pair{bob_, "周以宁"}}) {
      auto person = std::make_shared<PersonInfo>();
      person->uid = account;
      person->im_username = account;
      person->name = name;
      persons.push_back(person);
    }
    ASSERT_TRUE(store.insertPersonInfos_chat(persons));
  }

  std::string me_, bob_, group_;
  bool closedHosts_ = false;
  std::shared_ptr<chat_kit_test::Recorder> mine_ = std::make_shared<chat_kit_test::Recorder>();
};

}  // namespace chat_shared_kit_test
