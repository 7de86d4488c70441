// The chat member manager against the local service in this process, as the demo
// account, with the service's group chats made on the tests' loopback Prosody.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/account/data/records/User_Infor.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "service/LocalService.h"
#include "service/routes/ChatRoutes.h"
#include "tests/platform/kits/chat/ChatKitFixture.h"
#include "tests/support/LocalServiceFixture.h"

namespace chat_service_test {

namespace fs = std::filesystem;
// Serves as both the user id and the chat account, and is the owner expected for the rooms made
// below.
constexpr const char* kDemo = "80001";

// Puts the manager, the service's routes and the chat server in one chain, and keeps a list of the
// rooms that the routes ask for.
class ChatServiceTest : public chat_kit_test::ChatKitTest {
 protected:
  void SetUp() override {
    // The base comes first, because the room maker installed below needs its chat server.
    ChatKitTest::SetUp();
    service_.emplace("qm-chat-service");
    // A failed ASSERT here ends the set-up, and the test body is then not run.
    ASSERT_TRUE(service_->ok()) << service_->error();
    ASSERT_TRUE(service_->logIn());
    auto user = std::make_shared<User_Infor>();
    user->uuid = kDemo;
    user->im_username = kDemo;
    AppState::shared().setUserInfor(user);
    ChatServer& chatServer = server();
    // Every room the service wants goes through this maker, which notes it and passes it to the
    // real chat server. It holds the fixture and the server by reference, so it must be removed
    // before either goes away.
    ServiceChatRooms::setMaker([&chatServer, this](const ServiceChatRoom& room) {
      // The class chats that stand with every new maker are not the routes' doing.
      const auto classes = courseChatRooms();
      const bool classChat = std::any_of(classes.begin(), classes.end(),
                                         [&room](const ServiceChatRoom& c) { return c.id == room.id; });
      // Noted before the server is asked, so the list shows what was requested, whatever the
      // server then answers.
      if (!classChat) made_.push_back(room);
      return chatServer.createRoom({room.id, room.subject, room.description, room.owner, room.members});
    });
  }
  void TearDown() override {
    // Removed first, while the fixture and the chat server that it refers to still exist. The
    // service is stopped next, and the base with its server last.
    ServiceChatRooms::setMaker(nullptr);
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    service_.reset();
    ChatKitTest::TearDown();
  }

  // One callback's values; a count of -1 means that no callback came.
  struct Created {
    std::optional<std::string> error, groupId;
    int64_t count = -1;
  };
  // Creates a chat by either route and waits for the callback, giving the default Created after a
  // timeout.
  Created create(const ChatMemberManager::Persons& members, const ChatMemberManager::NoUidMembers& noUid,
                 bool section) {
    std::optional<Created> result;
    auto completion = [&result](std::optional<std::string> error, std::optional<std::string> id, int64_t count) {
      result = Created{std::move(error), std::move(id), count};
    };
    if (section) {
      ChatMemberManager::createGroupChatForEnterSectionVC(members, noUid, completion);
    } else {
      ChatMemberManager::createGroupChat(members, noUid, completion);
    }
    EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
    return result.value_or(Created{});
  }
  // The phone matters only for typed numbers, which have no uid.
  static std::shared_ptr<PersonInfo> person(int64_t kind, const std::string& uid, const std::string& phone = "") {
    auto p = std::make_shared<PersonInfo>();
    p->addPersonType = kind;
    p->uid = uid;
    p->mphone = phone;
    return p;
  }

  // Optional, so that it can start after the base's set-up and stop before the base's tear-down,
  // instead of living as long as the fixture object.
  std::optional<LocalServiceFixture> service_;
  std::vector<ServiceChatRoom> made_;
};

TEST_F(ChatServiceTest, AGroupsChatIsMadeOnTheChatServerOnlyForItsMembers) {
  const Created chat = create({person(PersonInfo::kGroup, "1001")}, {}, true);
  EXPECT_FALSE(chat.error);
  // The room id is made from the group's own id, so group 1001 gives "circle1001".
  EXPECT_EQ(chat.groupId, "circle1001");
  // The owner counts too but is not in the member list: 80001 with 80003 and 80002 makes three.
  EXPECT_EQ(chat.count, 3);
  ASSERT_EQ(made_.size(), 1u);
  EXPECT_EQ(made_[0].owner, kDemo);
  EXPECT_EQ(made_[0].members, (std::vector<std::string>{"80003", "80002"}));

  // The demo account is not in group 1003. The refusal has to come before any room is made, which
  // the unchanged list confirms.
  const Created outside = create({person(PersonInfo::kGroup, "1003")}, {}, true);
  EXPECT_EQ(outside.error, "你不是该小组成员，不能进入小组群聊");
  EXPECT_FALSE(outside.groupId);
  EXPECT_EQ(made_.size(), 1u) << "no room for a refused user";

  // The group page's own group ("一键群聊" from its menu).
  const Created page = create({person(PersonInfo::kGroup, "9144")}, {}, true);
  EXPECT_FALSE(page.error) << page.error.value_or("");
  EXPECT_EQ(page.groupId, "circle9144");
  EXPECT_EQ(page.count, 3);
  ASSERT_EQ(made_.size(), 2u);
  EXPECT_EQ(made_[1].owner, kDemo);
}

TEST_F(ChatServiceTest, GroupChatsTakePersonsDepartmentsAndTypedNumbersAndAddMembers) {
  // The typed number belongs to account 810001, so the service has to turn it into that id before
  // the room is made.
  const Created chat = create({person(PersonInfo::kUser, "80002")}, {person(PersonInfo::kTypedPhone, "", "13900810001")},
                              false);
  ASSERT_FALSE(chat.error) << *chat.error;
  ASSERT_TRUE(chat.groupId);
  EXPECT_EQ(chat.count, 3) << "the owner, the person and the one the number names";
  ASSERT_EQ(made_.size(), 1u);
  EXPECT_EQ(made_[0].members, (std::vector<std::string>{"80002", "810001"}));

  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  manager.groupId = *chat.groupId;
  // The outer optional says whether the callback has run, the inner one whether it brought an
  // error text.
  std::optional<std::optional<std::string>> added;
  manager.addMembers({person(PersonInfo::kUser, "80003")}, {}, [&](std::optional<std::string> error) { added = error; });
  ASSERT_TRUE(waitFor([&] { return added.has_value(); }));
  EXPECT_FALSE(*added);
  // Adding sends the whole room through the maker again, with the new member after the old ones,
  // so a second entry appears rather than a change to the first.
  ASSERT_EQ(made_.size(), 2u);
  EXPECT_EQ(made_[1].members, (std::vector<std::string>{"80002", "810001", "80003"}));

  manager.groupId = "no-such-chat";
  // Cleared so that the next wait can't end on the earlier answer.
  added.reset();
  manager.addMembers({person(PersonInfo::kUser, "80003")}, {}, [&](std::optional<std::string> error) { added = error; });
  ASSERT_TRUE(waitFor([&] { return added.has_value(); }));
  EXPECT_EQ(*added, "群聊不存在") << "the service's own text";
  // The manager is shared and this fixture's tear-down doesn't touch its group id.
  manager.groupId.clear();

  std::optional<std::shared_ptr<PersonInfo>> found;
  // The same number as above, now looked up for a single chat, has to lead to the same account.
  ChatMemberManager::createSingleChat(person(PersonInfo::kTypedPhone, "", "13900810001"),
                                      [&](std::shared_ptr<PersonInfo> p) { found = p; });
  ASSERT_TRUE(waitFor([&] { return found.has_value(); }));
  ASSERT_TRUE(*found);
  EXPECT_EQ((*found)->uid, "810001");
  EXPECT_EQ((*found)->name, "林雨桐");
}

}  // namespace chat_service_test
