/*
 * Drives the chat member manager through a fake service that answers with canned replies, then
 * compares the query values it sent with what its callback received. The fixture's two helpers
 * turn callback calls into plain return values by running the main run loop until the answer
 * arrives. The manager and the app state are shared objects, so each test starts by signing in a
 * user and ends by resetting what it may have changed. Within a test, a reply has to be registered
 * before the call that should receive it, and the sent request is read afterwards.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/account/data/records/User_Infor.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "platform/core/RunLoop.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"

namespace chat_member_manager_test {

// Builds a list entry of the given kind. The last argument marks the person as already chosen,
// which the adding test uses for someone who is in the chat already.
std::shared_ptr<PersonInfo> member(int64_t kind, const std::string& uid, bool always = false) {
  auto person = std::make_shared<PersonInfo>();
  person->addPersonType = kind;
  person->uid = uid;
  person->alwaysSelected = always;
  return person;
}

// A typed number has no uid, so the phone is all that identifies the person.
std::shared_ptr<PersonInfo> typedPhone(const std::string& phone) {
  auto person = member(PersonInfo::kTypedPhone, "");
  person->mphone = phone;
  return person;
}

// The manager against a fake contacts service, as the current user 1001 (chat
// account "im1").
class ChatMemberManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto user = std::make_shared<User_Infor>();
    // The two ids must differ here: the section chat sends uuid as "uid", while the ordinary chat
    // sends im_username as "owner", and equal values would hide a mix-up.
    user->uuid = "1001";
    user->im_username = "im1";
    AppState::shared().setUserInfor(user);
  }
  void TearDown() override {
    // The manager outlives the fixture, so a group id or delegate left here would reach the next
    // test.
    ChatMemberManager::sharedManager().groupId.clear();
    ChatMemberManager::sharedManager().delegate.reset();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
  }

  // What one callback delivered. The count starts at -1 because the manager itself reports 0 for
  // replies without a count, so -1 can only mean that no callback came.
  struct Created {
    std::optional<std::string> error, groupId;
    int64_t count = -1;
  };

  // Calls one of the two creating methods, chosen by the flag, and waits for its single callback.
  Created create(const ChatMemberManager::Persons& members, const ChatMemberManager::NoUidMembers& noUid,
                 bool section = false) {
    // Stays empty until the callback runs, which is what the wait below tests for.
    std::optional<Created> result;
    auto completion = [&result](std::optional<std::string> error, std::optional<std::string> id, int64_t count) {
      result = Created{std::move(error), std::move(id), count};
    };
    if (section) {
      ChatMemberManager::createGroupChatForEnterSectionVC(members, noUid, completion);
    } else {
      ChatMemberManager::createGroupChat(members, noUid, completion);
    }
    // This has to be EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand
    // in a function that returns one. After a timeout the default Created goes back, with its
    // count of -1.
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
    return result.value_or(Created{});
  }

  // Adds members to the chat named by the manager's groupId and gives the error text, where no
  // value means success.
  std::optional<std::string> add(const ChatMemberManager::Persons& members,
                                 const ChatMemberManager::NoUidMembers& noUid = {}) {
    bool done = false;
    std::optional<std::string> error;
    ChatMemberManager::sharedManager().addMembers(members, noUid, [&](std::optional<std::string> text) {
      error = std::move(text);
      done = true;
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 20));
    return error;
  }

  // Must stay declared before the settings, whose initializer asks it for its base URL; members
  // are built in the order of declaration.
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

// Counts the notices, so that a test can tell one call from several and from none.
class AddRecorder : public ChatMemberManagerDelegate {
 public:
  void didFinishAddMembers() override { ++finished; }
  int finished = 0;
};

TEST_F(ChatMemberManagerTest, CreatingSendsBracketListsAndUserEntriesAndReadsTheAnswer) {
  service.onText("/apis/im/creatChatGroups", R"({"result":true,"msg":{"groupid":"g7","count":4}})");
  // An entry that is already JSON is expected to be sent on unchanged, next to the entry made from
  // a typed person.
  const Json entry{{"phone", "13900000000"}, {"name", "Ann"}, {"nick", ""}, {"email", ""}};
  // The same number stands in both lists on purpose: only its place in the second list may produce
  // a user entry. The department in the second list must produce nothing.
  const Created created = create({member(PersonInfo::kDepartment, "d1"), member(PersonInfo::kUser, "a"),
                                  member(PersonInfo::kUser, "b"), typedPhone("13800000000")},
                                 {typedPhone("13800000000"), entry, member(PersonInfo::kDepartment, "skipped")});
  EXPECT_FALSE(created.error);
  EXPECT_EQ(created.groupId, "g7");
  EXPECT_EQ(created.count, 4);
  const auto sent = service.lastRequest("/apis/im/creatChatGroups");
  EXPECT_EQ(sent.queryValue("owner"), "im1");
  // These lists are plain text with unquoted ids, so they are compared as strings; an empty kind
  // is still sent, as "[]".
  EXPECT_EQ(sent.queryValue("deptids"), "[d1]");
  EXPECT_EQ(sent.queryValue("members"), "[a,b]");
  EXPECT_EQ(sent.queryValue("circleIds"), "[]");
  // Compared after parsing, so that spacing and key order in the sent text don't matter.
  EXPECT_EQ(Json::parse(sent.queryValue("users")),
            Json::array({{{"phone", "13800000000"}, {"name", ""}, {"nick", ""}, {"email", ""}}, entry}))
      << "typed members of the first list are skipped; the second list's go as user entries";

  // A refusal gives the service's text; a message without a count is 0 members;
  // a reply that is no JSON object gives nothing at all.
  service.onText("/apis/im/creatChatGroups", R"({"result":false,"errorMsg":"人数太多"})");
  EXPECT_EQ(create({}, {}).error, "人数太多");
  service.onText("/apis/im/creatChatGroups", R"({"result":true,"msg":{"groupid":"g8"}})");
  const Created noCount = create({}, {});
  EXPECT_EQ(noCount.groupId, "g8");
  EXPECT_EQ(noCount.count, 0);
  // This is valid JSON but an array, so the case goes beyond a parse failure. The callback must
  // still run, with neither error nor group id.
  service.onText("/apis/im/creatChatGroups", "[1]");
  const Created broken = create({}, {});
  EXPECT_FALSE(broken.error || broken.groupId);
  EXPECT_EQ(broken.count, 0);
}

TEST_F(ChatMemberManagerTest, TheSectionChatSendsOnlyTheGroupsAndNeedsItsData) {
  // This reply has its own shape: the chat id and the count lie under "data", with names other
  // than those of the ordinary creating call.
  service.onText("/apis/circle/circleGroupChat",
                 R"({"result":true,"msg":"ok","data":{"groupChatId":"gc1","groupChatMemcount":12}})");
  const Created created =
      create({member(PersonInfo::kGroup, "9144"), member(PersonInfo::kUser, "a"), member(PersonInfo::kGroup, "9145"),
              member(PersonInfo::kDepartment, "d1")},
             {typedPhone("13800000000")}, true);
  EXPECT_EQ(created.groupId, "gc1");
  EXPECT_EQ(created.count, 12);
  const auto sent = service.lastRequest("/apis/circle/circleGroupChat");
  // Unlike the ordinary call, the ids are joined by commas without brackets, in list order: 9144
  // and 9145 come first and third in the input and give "9144,9145".
  EXPECT_EQ(sent.queryValue("circleId"), "9144,9145");
  EXPECT_EQ(sent.queryValue("uid"), "1001");
  EXPECT_EQ(sent.queryValue("members"), "");

  service.onText("/apis/circle/circleGroupChat", R"({"result":true,"msg":"ok"})");
  const Created noData = create({member(PersonInfo::kGroup, "9144")}, {}, true);
  // Success without data ends with no error and no id, so a caller has to check the id and can't
  // rely on the error alone.
  EXPECT_FALSE(noData.error || noData.groupId) << "a reply without data is no chat";
  EXPECT_EQ(noData.count, 0);
  service.onText("/apis/circle/circleGroupChat", R"({"result":false,"errorMsg":"不是小组成员"})");
  EXPECT_EQ(create({member(PersonInfo::kGroup, "9144")}, {}, true).error, "不是小组成员");
}

TEST_F(ChatMemberManagerTest, AddingSkipsExistingMembersAndReportsEveryFailureWithText) {
  auto delegate = std::make_shared<AddRecorder>();
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  manager.delegate = delegate;
  // The group id is not an argument of addMembers, so it has to be set before the call.
  manager.groupId = "g7";

  service.onText("/apis/im/addUsersToGroupBatch", R"({"result":true,"msg":"ok"})");
  // Person "a" is marked and drops out, "b" is not and is sent. The group is marked too but goes
  // out all the same.
  EXPECT_FALSE(add({member(PersonInfo::kUser, "a", true), member(PersonInfo::kUser, "b"),
                    member(PersonInfo::kGroup, "9144", true)}));
  auto sent = service.lastRequest("/apis/im/addUsersToGroupBatch");
  EXPECT_EQ(sent.queryValue("groupid"), "g7");
  EXPECT_EQ(sent.queryValue("members"), "[b]");
  EXPECT_EQ(sent.queryValue("circleIds"), "[9144]") << "groups are taken whether marked or not";
  EXPECT_EQ(delegate->finished, 1);

  // With the only person marked, nothing is left to add, yet a request with empty lists is still
  // sent and the delegate is still told.
  EXPECT_FALSE(add({member(PersonInfo::kUser, "a", true)}));
  sent = service.lastRequest("/apis/im/addUsersToGroupBatch");
  EXPECT_EQ(sent.queryValue("members"), "[]");
  EXPECT_EQ(sent.queryValue("users"), "[]");
  EXPECT_EQ(delegate->finished, 2);

  // A reply and its HTTP status, with the text expected from them.
  struct Case {
    const char* reply;
    int status;
    std::string error;
  };
  // The service's own text is used when there is one. The third case shows that the status counts
  // before the body: "result" is true, but a 500 is still a failure.
  for (const Case& c : {Case{R"({"result":false,"errorMsg":"该用户不在小组中"})", 200, "该用户不在小组中"},
                        Case{R"({"result":false})", 200, ChatMemberManager::kAddMembersFailedText},
                        Case{R"({"result":true})", 500, ChatMemberManager::kAddMembersFailedText},
                        Case{"not json", 200, ChatMemberManager::kAddMembersFailedText}}) {
    service.onText("/apis/im/addUsersToGroupBatch", c.reply, c.status);
    // An optional equals a string only when it holds that very text, so a missing error fails here
    // as well.
    EXPECT_EQ(add({member(PersonInfo::kUser, "c")}), c.error) << c.reply;
  }
  EXPECT_EQ(delegate->finished, 2) << "a failure never tells the delegate";
}

TEST_F(ChatMemberManagerTest, ALookupOpensTheLastPersonFoundAndNobodyIsNothing) {
  service.onText("/apis/user/getUser4CByEmailOrPhone",
                 R"({"result":true,"msg":[{"uid":"p1","name":"甲","pic":"h1"},{"uid":"p2","name":"乙","nick":"n",
                     "pic":"h2"}]})");
  // Two levels of absence: the outer one means that no callback has come yet, the inner null
  // pointer that nobody was found.
  std::optional<std::shared_ptr<PersonInfo>> found;
  ChatMemberManager::createSingleChat(typedPhone("13800000000"), [&](std::shared_ptr<PersonInfo> p) { found = p; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return found.has_value(); }, 20));
  ASSERT_TRUE(*found);
  EXPECT_EQ((*found)->uid, "p2");
  EXPECT_EQ((*found)->name, "乙");
  EXPECT_EQ((*found)->headUrl, "h2");
  EXPECT_EQ(Json::parse(service.lastRequest("/apis/user/getUser4CByEmailOrPhone").queryValue("users")),
            Json::array({{{"phone", "13800000000"}, {"name", ""}, {"nick", ""}, {"email", ""}}}));

  service.onText("/apis/user/getUser4CByEmailOrPhone", R"({"result":true,"msg":[]})");
  // Without this the next wait would end at once on the first lookup's answer.
  found.reset();
  ChatMemberManager::createSingleChat(typedPhone("13800000001"), [&](std::shared_ptr<PersonInfo> p) { found = p; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return found.has_value(); }, 20));
  EXPECT_FALSE(*found);
}

TEST_F(ChatMemberManagerTest, TheSourceIdComesOnlyFromResourceCards) {
  // The id is a number here and is expected back as the text "77".
  const Json subject{{"settings", {{"aid", 77}}}};
  struct Case {
    Json attachments;
    std::string aid;
  };
  // The same subject gives its id under types 3 and 99 but not under type 1, so the type decides
  // and not the mere presence of a subject. Type 3 without a subject gives an empty id.
  for (const Case& c : {Case{Json::array(), ""},
                        Case{Json::array({{{"attachmentType", 3}, {"att_subject", subject}}}), "77"},
                        Case{Json::array({{{"attachmentType", 1}, {"att_subject", subject}}}), ""},
                        Case{Json::array({{{"attachmentType", 99}, {"att_subject", subject}}}), "77"},
                        Case{Json::array({{{"attachmentType", 3}}}), ""}}) {
    EXPECT_EQ(ChatMemberManager::getTransmitSourceIdWithAttachment(c.attachments), c.aid) << c.attachments.dump();
  }
}

}  // namespace chat_member_manager_test
