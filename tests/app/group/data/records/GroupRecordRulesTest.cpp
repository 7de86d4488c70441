/*
 * Checks readers that turn loosely typed JSON values into numbers, texts and objects, and then
 * three kinds of record: a person found by id, a set of rights and the paging state of a search.
 * The readers differ in strictness, so the choice between them decides whether a value such as
 * "99x" counts. The record tests fix what an absent or malformed value means, which is a refusal
 * for a right and INT64_MAX for a person not found. Each test builds its own records, so their
 * order does not matter.
 */
#include "app/group/data/records/GroupRecordRules.h"

#include <gtest/gtest.h>

#include "app/group/data/records/CircleFlag.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/core/DictionaryValues.h"

namespace group_record_rules_test {

using R = GroupRecordRules;
using V = DictionaryValues;

TEST(GroupRecordRulesTest, ReadingRules) {
  const Json object = Json::parse(R"({"t12":"12","t12a":"12a","yes":true,"s99x":"99x","list":[1],"n":5,
      "a":[{"b":"x"}],"o":{"b":"in"}})");
  struct Row {
    const char* what;
    std::string got;
    std::string expected;
  };
  // V::integer takes a text only when all of it is a number, so "12a" gives 0, whereas
  // R::sentInteger keeps the leading digits and gives 99 for "99x". R::sentText refuses a number
  // and returns an empty text, whereas V::text turns 5 into "5". Every result is made a string so
  // that one table can hold numbers, texts and presence.
  const Row rows[] = {
      {"number of \"12\"", std::to_string(V::integer(object, "t12")), "12"},
      {"number of \"12a\"", std::to_string(V::integer(object, "t12a")), "0"},
      {"number of \"12a\" as a flag", std::to_string(V::flag(object, "t12a")), "0"},
      {"number of true", std::to_string(V::integer(object, "yes")), "1"},
      {"\"99x\" as sent", std::to_string(R::sentInteger(object, "s99x")), "99"},
      {"a list as sent", std::to_string(R::sentInteger(object, "list")), "0"},
      {"a number as sent, as a text", R::sentText(object, "n"), ""},
      {"text of a number", V::text(object, "n"), "5"},
      {"\"a\".\"b\" with \"a\" a list", R::object(object, "a") ? "object" : "none", "none"},
      {"\"o\".\"b\"", V::text(*R::object(object, "o"), "b"), "in"},
  };
  for (const Row& row : rows) EXPECT_EQ(row.got, row.expected) << row.what;
}

TEST(GroupRecordRulesTest, PersonObjectAndNotFoundMarker) {
  MemberInfo nameless;
  // Only the id is set. The fields nobody filled are still written, as an empty name and as -1 for
  // the three numbers, so a reader must take -1 as not known.
  nameless.createrId = "7";
  EXPECT_EQ(nameless.dictionary(), Json::parse(R"({"uid":"7","name":"","sex":-1,"right":-1,"isFriend":-1})"));

  MemberInfo member;
  member.createrId = "123";
  // The result is a position, and 0 is a valid one, which is why not found is INT64_MAX. Here the
  // number 123 at position 0 matches the id text "123".
  EXPECT_EQ(member.isContainedInIdArray(Json::parse(R"([123,"123"])")), 0);
  EXPECT_EQ(member.isContainedInIdArray(Json::parse(R"(["123"])")), INT64_MAX) << "texts never match";
  EXPECT_EQ(MemberInfo().isContainedInIdArray(Json::parse("[123]")), INT64_MAX) << "an empty id";

  auto other = std::make_shared<MemberInfo>();
  other->createrId = "9";
  auto same = std::make_shared<MemberInfo>();
  same->createrId = "123";
  // "same" is a separate object with an equal id, so the match goes by createrId and not by
  // pointer.
  std::vector<std::shared_ptr<MemberInfo>> members{other, same};
  EXPECT_EQ(member.isContainedInObjectArray({}), INT64_MAX);
  // The return value is the position the entry had before it was erased. The second call finds
  // nothing, returns INT64_MAX and leaves the list alone, so the result must be checked before it
  // is used as an index.
  EXPECT_EQ(member.removeObjectInArray(members), 1);
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(member.removeObjectInArray(members), INT64_MAX);
}

TEST(GroupRecordRulesTest, RightsAllowOnlyTheValueOneUnderTheirOwnKeys) {
  struct Row {
    const char* rights;
    bool invite, showQRCode, setTop, editTopic, dismiss;
  };
  // The number 1 and the text "1" grant a right; 2, -1 and "1x" do not. The key names differ from
  // the method names: "addMem" allows inviting and "showBarcode" the QR code, while "invite" and
  // "showQRCode" grant nothing. A part of the wrong kind, or null in place of the rights, refuses
  // all five.
  const Row rows[] = {
      {R"({"groupAuth":{"addMem":1,"showBarcode":1,"dismiss":"1"}})", true, true, false, false, true},
      {R"({"groupAuth":{"invite":1,"showQRCode":1}})", false, false, false, false, false},
      {R"({"groupAuth":{"addMem":2,"showBarcode":-1,"dismiss":"1x"}})", false, false, false, false, false},
      {R"({"operationAuth":{"topSet":1,"update":"1"}})", false, false, true, true, false},
      {R"({"groupAuth":[1],"operationAuth":"1"})", false, false, false, false, false},
      {"null", false, false, false, false, false},
  };
  for (const Row& row : rows) {
    // A record comes back even for null, so the checks below use it without testing the pointer.
    auto rights = UserAuthority::configUserAuthority(Json::parse(row.rights));
    EXPECT_EQ(rights->canInviteMember(), row.invite) << row.rights;
    EXPECT_EQ(rights->canShowQRCode(), row.showQRCode) << row.rights;
    EXPECT_EQ(rights->canSetTopTopic(), row.setTop) << row.rights;
    EXPECT_EQ(rights->canEditTopic(), row.editTopic) << row.rights;
    EXPECT_EQ(rights->canDismissGroup(), row.dismiss) << row.rights;
  }

  // The argument 1 fills a part with granted rights. Both parts are needed, since the questions
  // below are split between them.
  UserAuthority all;
  all.groupAuth = std::make_shared<GroupAuthority>(1);
  all.operationAuth = std::make_shared<OperationAuthority>(1);
  const bool tests[] = {all.canInviteMember(),    all.canDeleteMember(), all.canAddManager(),   all.canSetTopTopic(),
                        all.canEditTopic(),       all.canDeleteTopic(),  all.canShowQRCode(),   all.canSetExpose(),
                        all.canSetVisibleState(), all.canEditName(),     all.canDismissGroup(), all.canJoinGroup(),
                        all.canQuitGroup(),       all.canGroupChat(),    all.canSendNotice()};
  for (bool allowed : tests) EXPECT_TRUE(allowed);
  // Removing one part affects only the rights stored in it: joining is refused, while deleting a
  // topic is still answered from operationAuth.
  all.groupAuth = nullptr;
  EXPECT_FALSE(all.canJoinGroup()) << "a missing part refuses";
  EXPECT_TRUE(all.canDeleteTopic());
}

TEST(GroupRecordRulesTest, SearchWordPagingState) {
  CircleFlag state;
  // A new state counts as fully loaded, so it has to take in a first answer before it can tell
  // that more pages remain.
  EXPECT_TRUE(state.hasLoadALL()) << "0 pages of 0";

  CircleFlag first;
  first.name = "词";
  first.pageNum = 1;
  first.totalPage = 3;
  first.totalResult = 50;
  // Page 1 is taken over whole, totals included: 1 page of 3 loaded, so more remain.
  state.resetWithCircleFlag(first);
  EXPECT_EQ(state.totalResult, 50);
  EXPECT_FALSE(state.hasLoadALL());

  CircleFlag second;
  second.name = "词";
  second.pageNum = 2;
  // The totals of this second answer differ from the first on purpose of comparison: 9 against 3
  // pages and 9 against 50 results show which answer was kept.
  second.totalPage = 9;
  second.totalResult = 9;
  state.resetWithCircleFlag(second);
  EXPECT_EQ(state.pageNum, 2);
  EXPECT_EQ(state.totalPage, 3) << "a later page keeps the totals";
  EXPECT_EQ(state.totalResult, 50);

  // Unlike resetWithCircleFlag, this takes the totals from a later page as well. Once pageNum
  // reaches the new total of 9, the state counts as fully loaded.
  state.resetAllValue(second);
  EXPECT_EQ(state.totalPage, 9);
  state.pageNum = 9;
  EXPECT_TRUE(state.hasLoadALL());
}

}  // namespace group_record_rules_test
