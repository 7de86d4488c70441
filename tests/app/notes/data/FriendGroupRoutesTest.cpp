// The local service's friend groups as the contacts client asks them: the demo
// user's sample group, a new one with its "gid", a rename, a refused delete of
// another user's group and a delete of the user's own.
#include <gtest/gtest.h>

#include "app/contacts/ContactsAPI.h"
#include "platform/core/JsonValues.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/LocalServiceFixture.h"

namespace friend_group_routes_test {

// The names of the demo user's groups, "name(count)" each, in list order.
std::string friendGroupNames(const std::optional<Json>& list) {
  std::string text;
  if (!list) return "(no answer)";
  for (const Json& group : list->value("data", Json::array()))
    text += (text.empty() ? "" : " ") + group.value("name", std::string()) + "(" +
            std::to_string(JsonValues::integer(group.value("memberCount", Json()))) + ")";
  return text;
}

TEST(FriendGroupRoutesTest, CreateRenameAndDeleteOnlyTheUsersOwnGroups) {
  LocalServiceFixture service("qm-friend-group-routes");
  ASSERT_TRUE(service.ok()) << service.error();
  StoreTestHome home;
  StoreTestHome::signIn("80001", "20001");
  ASSERT_TRUE(service.logIn());
  EXPECT_EQ(friendGroupNames(ContactsAPI::getFriendGroupListWithUid("80001", "1", "9999")), "读书会好友(2)");

  const auto made = ContactsAPI::createFriendGroupWithUid("80001", "同学");
  ASSERT_TRUE(made);
  EXPECT_EQ(JsonValues::integer(made->value("result", Json())), 1);
  const std::string gid = made->value("data", Json::object()).value("gid", std::string());
  ASSERT_FALSE(gid.empty()) << made->dump();
  const auto renamed = ContactsAPI::updateFriendGroupInfoWithUid("80001", gid, "老同学", 0);
  ASSERT_TRUE(renamed);
  EXPECT_EQ(JsonValues::integer(renamed->value("result", Json())), 1);
  const std::string names = friendGroupNames(ContactsAPI::getFriendGroupListWithUid("80001", "1", "9999"));
  EXPECT_NE(names.find("老同学(0)"), std::string::npos) << names;

  struct Case {
    const char* name;
    std::string gid;
    int64_t result;
    const char* errorMsg;
  };
  for (const Case& c : std::vector<Case>{{"another user's group", "fg803", 0, "只能删除自己的好友分组"},
                                         {"no such group", "fg-none", 0, "只能删除自己的好友分组"},
                                         {"the user's own", gid, 1, ""}}) {
    const auto answer = ContactsAPI::deleteFriendGroupWithUid("80001", c.gid);
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(JsonValues::integer(answer->value("result", Json())), c.result) << c.name;
    EXPECT_EQ(answer->value("errorMsg", std::string()), c.errorMsg) << c.name;
  }
  EXPECT_EQ(friendGroupNames(ContactsAPI::getFriendGroupListWithUid("80001", "1", "9999")), "读书会好友(2)");
}

}  // namespace friend_group_routes_test
