/*
 * Sends ContactsAPI calls to a fake HTTP service and checks both directions: the query or form
 * that leaves, and the records, dictionaries or empty results read from the reply. A test sets the
 * canned reply for a path, makes the call and then inspects the last request on that path. The
 * fixture holds time on the virtual clock, because requests carry it in _time and the digest
 * covers it. The last two tests leave the API itself for the relative time texts and for the list
 * editor that shows such replies to the user.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/ContactsRowTexts.h"
#include "app/contacts/screens/CreateDeptViewController.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseApi.h"
#include "app/friends/data/records/FriendCheckInfo.h"
#include "platform/core/Clock.h"
#include "platform/crypto/Md5.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"

namespace contacts_api_test {

// The virtual clock's start, 2026-01-01 00:00:00 UTC, in milliseconds.
constexpr const char* kContactsApiTime = "1767225600000";

class ContactsAPITest : public ::testing::Test {
 protected:
  // Signed queries are compared with the fixed kContactsApiTime, which holds only while the clock
  // stands at its start.
  void SetUp() override { Clock::useVirtual(); }
  // The clock is shared by the whole process, so tests that run afterwards need the real one back.
  void TearDown() override { Clock::useReal(); }

  FakeService service;
  // Built from the address of the service, so it has to stay below it.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

TEST_F(ContactsAPITest, TheQueryKeepsEmptyValuesAndItsOrderAndIsDigestedAsSent) {
  // The keys are not in alphabetical order, so the expected query relies on Json keeping them as
  // inserted.
  const Json params{{"fid", "0"}, {"name", ""}, {"kw", "C++ & co"}, {"_time", kContactsApiTime}};
  const std::string query =
      "token=" + BaseApi::requestToken() + "&fid=0&name=&kw=C%2B%2B%20%26%20co&_time=" + kContactsApiTime;
  // The digest is taken over the encoded query with the key appended, but only the query and the
  // digest are sent. Encoding a blank as + instead of %20 would change the digest too.
  EXPECT_EQ(ContactsAPI::signedQuery(params),
            query + "&inf_enc=" + Md5::hex(query + "&DESKey=" + BaseApi::requestKey()));
  // Assigning to an existing key keeps its place. "co" and "cO" encode to the same length, so
  // cutting both texts at query.size() leaves just the digest parts to compare.
  Json changed = params;
  changed["kw"] = "C++ & cO";
  EXPECT_NE(ContactsAPI::signedQuery(changed).substr(query.size()),
            ContactsAPI::signedQuery(params).substr(query.size()))
      << "one character of a value changes the digest";

  service.onJson("/apis/user/searchUser", {{"result", true}, {"msg", Json::array()}});
  ASSERT_TRUE(ContactsAPI::searchUser("C++ & co", 1, 99999));
  const auto sent = service.lastRequest("/apis/user/searchUser");
  // Without the encoding, the & inside the keyword would end the value and start another
  // parameter.
  EXPECT_EQ(sent.queryValue("kw"), "C++ & co") << "arrives as one value";
  EXPECT_EQ(sent.queryValue("_time"), kContactsApiTime);
  EXPECT_EQ(sent.query.front().first, "token");
  EXPECT_EQ(sent.query.back().first, "inf_enc");
}

TEST_F(ContactsAPITest, DepartmentsSendUnitZeroForMinusOneAndNeedResultOne) {
  service.onJson("/apis/roster/getDepts", {{"result", 1}, {"msg", {{{"id", 1}, {"name", "文学院"}}}}});
  auto departments = ContactsAPI::getDepartmentListInfo("-1", "0", "1", "99999", "unit");
  ASSERT_TRUE(departments);
  ASSERT_EQ(departments->size(), 1u);
  EXPECT_EQ(departments->front()->departmentName, "文学院");
  const auto sent = service.lastRequest("/apis/roster/getDepts");
  EXPECT_EQ(sent.queryValue("fid"), "0");
  EXPECT_EQ(sent.queryValue("type"), "unit");
  ContactsAPI::getDepartmentListInfo("20001", "0", "1", "99999", "unit");
  EXPECT_EQ(service.lastRequest("/apis/roster/getDepts").queryValue("fid"), "20001");

  struct Case {
    Json result;
    bool accepted;
  };
  // The accepted values are true and "1", besides the number 1 used above; 2, 0 and false are
  // refused. An accepted reply with no departments gives an empty list, which callers can tell
  // from no answer.
  for (const Case& c : {Case{true, true}, Case{2, false}, Case{"1", true}, Case{0, false}, Case{false, false}}) {
    service.onJson("/apis/roster/getDepts", {{"result", c.result}, {"msg", Json::array()}});
    const auto answer = ContactsAPI::getDepartmentListInfo("1", "0", "1", "9", "unit");
    EXPECT_EQ(answer.has_value(), c.accepted) << c.result.dump();
    if (answer) {
      EXPECT_TRUE(answer->empty());
    }
  }
}

TEST_F(ContactsAPITest, PersonListsSendTheEmptyNameAndTheTypeAsEachFormWants) {
  service.onText("/apis/roster/getUsers",
                 R"({"result":true,"msg":{"innerUsers":[{"uid":"1"}],"ownerUsers":[{"uid":"2"}],"otherUsers":[]}})");
  const auto groups = ContactsAPI::getPersonListInfoNew("-1", "", "", "u", "1", "99999", "");
  ASSERT_TRUE(groups);
  // The reply holds nothing but a uid for this person, so the type comes from the group it was
  // listed in.
  EXPECT_EQ(groups->at("ownerUsers").front()->userType, 2);
  EXPECT_TRUE(groups->at("otherUsers").empty());
  auto sent = service.lastRequest("/apis/roster/getUsers");
  // Searches for the parameter by name, since what counts is that it is present although its value
  // is empty.
  EXPECT_TRUE(std::any_of(sent.query.begin(), sent.query.end(), [](const auto& pair) { return pair.first == "name"; }))
      << "the empty name is sent";
  EXPECT_TRUE(std::any_of(sent.query.begin(), sent.query.end(), [](const auto& pair) { return pair.first == "type"; }))
      << "the split form always sends its type";
  EXPECT_EQ(sent.queryValue("fid"), "0");

  // The older form expects an array in msg where the split form expects an object of groups. The
  // numeric uid 3 is read as text.
  service.onJson("/apis/roster/getUsers", {{"result", true}, {"msg", {{{"uid", 3}}}}});
  const auto persons = ContactsAPI::getPersonListInfo("5", "d", "", "u", "1", "99999", "");
  ASSERT_TRUE(persons);
  EXPECT_EQ(persons->front()->uid, "3");
  sent = service.lastRequest("/apis/roster/getUsers");
  EXPECT_FALSE(std::any_of(sent.query.begin(), sent.query.end(), [](const auto& pair) { return pair.first == "type"; }))
      << "the older form leaves an empty type out";
}

TEST_F(ContactsAPITest, StatisticsPostTheUidsJoinedByCommas) {
  service.onText("/apis/user/getUsersTong",
                 R"({"result":true,"data":{"list":[{"uid":7,"count":{"pv":3}},{"count":1}]}})");
  const auto one = ContactsAPI::getUserTongInfoWithUid("me", {"7"});
  ASSERT_TRUE(one);
  // The result is keyed by the uid as text, although the reply gives the number 7.
  EXPECT_EQ(one->at("7")["pv"], 3);
  EXPECT_EQ(one->size(), 1u) << "an item without uid is left out";
  auto sent = service.lastRequest("/apis/user/getUsersTong");
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.formValue("uids"), "7");
  EXPECT_EQ(sent.queryValue("uid"), "me");
  ContactsAPI::getUserTongInfoWithUid("me", {"7", "8"});
  EXPECT_EQ(service.lastRequest("/apis/user/getUsersTong").formValue("uids"), "7,8");
  // Forgets the requests made so far, so the count of zero below speaks for the empty call alone.
  service.clearRequests();
  EXPECT_FALSE(ContactsAPI::getUserTongInfoWithUid("me", {}));
  EXPECT_EQ(service.requestCount("/apis/user/getUsersTong"), 0u) << "no request for no uids";
}

TEST_F(ContactsAPITest, FriendsWithVersionOneNeedDataAndCallTheCompletionFirst) {
  std::atomic<int> calls{0};
  // Starts at -1, because 0 would be a count that the completion could really deliver.
  int64_t starred = -1;
  const auto completion = [&](int64_t count) {
    ++calls;
    starred = count;
  };
  service.onJson("/apis/friend/getFriends4C", {{"result", true}, {"msg", Json::array()}});
  // The second argument is the version. Version 1 reads its list from data, so a reply with only
  // msg is no answer, even with a true result.
  EXPECT_FALSE(ContactsAPI::getFriends(0, 1, 0, completion));
  EXPECT_EQ(calls, 0) << "no data: nothing and no callback";

  service.onJson("/apis/friend/getFriends4C",
                 {{"result", true}, {"data", {{"list", Json::array()}, {"careFriendsCount", 2}}}});
  // An empty list under data is still a full answer: the completion runs with careFriendsCount,
  // here 2, before the call returns.
  const auto none = ContactsAPI::getFriends(0, 1, 0, completion);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(starred, 2);

  service.onJson("/apis/friend/getFriends4C", {{"result", true}, {"msg", {{{"uid", "1"}, {"topsign", 1}}}}});
  // Version 0 reads the list from msg. The third argument goes out as topsign, and the topsign of
  // a person in the reply becomes friendFollow.
  const auto stars = ContactsAPI::getFriends(0, 0, 1, completion);
  ASSERT_TRUE(stars);
  EXPECT_EQ(stars->front()->friendFollow, 1);
  EXPECT_EQ(calls, 1) << "vs 0 calls no completion";
  EXPECT_EQ(service.lastRequest("/apis/friend/getFriends4C").queryValue("topsign"), "1");
}

TEST_F(ContactsAPITest, FriendChecksRequestsAndCounts) {
  service.onJson("/apis/friend/isFriend2C", {{"result", true}, {"msg", true}, {"data", {{"isCare", 1}}}});
  // One reply serves both questions: isFriend reads msg, while isconcer reads isCare inside data.
  EXPECT_TRUE(ContactsAPI::isFriend("5"));
  EXPECT_TRUE(ContactsAPI::isconcer("5", "1"));
  service.onJson("/apis/friend/isFriend2C", {{"result", true}, {"msg", false}});
  EXPECT_FALSE(ContactsAPI::isFriend("5"));
  EXPECT_FALSE(ContactsAPI::isconcer("5", "1")) << "no data reads as not starred";

  service.onJson("/apis/friend/asks", {{"result", true}, {"msg", {{{"id", 3}, {"status", 1}}}}});
  const auto asks = ContactsAPI::getFriendAsks("u");
  ASSERT_TRUE(asks);
  // The status of a request is turned into isFriend when the record is written as a dictionary.
  EXPECT_EQ(asks->front()->dictionary()["isFriend"], 1);
  EXPECT_EQ(service.lastRequest("/apis/friend/asks").queryValue("v"), "1");

  // The count in msg is ignored because the result is false; the answer is 0, not an empty
  // optional. A caller cannot tell a failed call from a person without friends.
  service.onJson("/apis/friend/friendSummer", {{"result", false}, {"msg", {{"friends", 9}}}});
  EXPECT_EQ(ContactsAPI::getFriendsCountWithUid("u"), 0);
  service.onJson("/apis/friend/friendSummer", {{"result", true}, {"msg", {{"friends", "9"}}}});
  EXPECT_EQ(ContactsAPI::getFriendsCountWithUid("u"), 9);
}

TEST_F(ContactsAPITest, GroupChatsAnswerTheirMessageOrTheServersText) {
  service.onText("/apis/im/creatChatGroups", R"({"result":true,"msg":{"groupid":"g9"}})");
  // On success only the content of msg is returned, not the whole reply.
  EXPECT_EQ(ContactsAPI::createGroupChat("im1", {"1", "2"}, {"u"}, Json::array(), {}), (Json{{"groupid", "g9"}}));
  const auto sent = service.lastRequest("/apis/im/creatChatGroups");
  // The call passes no group name and no settings, so these four values are supplied by the API
  // itself.
  EXPECT_EQ(sent.queryValue("groupname"), "");
  EXPECT_EQ(sent.queryValue("public"), "true");
  EXPECT_EQ(sent.queryValue("maxusers"), "2000");
  EXPECT_EQ(sent.queryValue("approval"), "false");
  // The ids are strings in the call but are sent without quotes, in brackets, as a list of numbers
  // would be.
  EXPECT_EQ(sent.queryValue("deptids"), "[1,2]");
  EXPECT_EQ(sent.queryValue("circleIds"), "[]");
  EXPECT_EQ(sent.queryValue("users"), "[]");
  service.onText("/apis/im/creatChatGroups", R"({"result":false,"errorMsg":"人数太多"})");
  // A refusal is returned as an object too, so callers have to look for errorMsg before they use
  // groupid. An errorMsg that is not text, like the 7 below, gives nothing at all.
  EXPECT_EQ(ContactsAPI::createGroupChat("im1", {}, {}, Json::array(), {}), (Json{{"errorMsg", "人数太多"}}));
  service.onText("/apis/im/creatChatGroups", R"({"result":false,"errorMsg":7})");
  EXPECT_FALSE(ContactsAPI::createGroupChat("im1", {}, {}, Json::array(), {}));

  service.onText("/apis/circle/circleGroupChat", R"({"result":true,"msg":"ok"})");
  // The result is true, yet without data the reply is dropped. The request has been sent all the
  // same, as the next check shows.
  EXPECT_FALSE(ContactsAPI::createGroupChatForEnterSection("42", {"c1", "c2"})) << "needs msg and data";
  EXPECT_EQ(service.lastRequest("/apis/circle/circleGroupChat").queryValue("circleId"), "c1,c2");
  service.onText("/apis/circle/circleGroupChat", R"({"result":true,"msg":"ok","data":{"groupChatId":"g1"}})");
  // Unlike createGroupChat, this call returns the whole reply, so the id is found under data.
  EXPECT_EQ((*ContactsAPI::createGroupChatForEnterSection("42", {"c1"}))["data"]["groupChatId"], "g1");
}

TEST_F(ContactsAPITest, MessagesAndFriendGroupsAreReadIntoTheirDictionaries) {
  service.onText("/apis/message/getMessageList",
                 R"({"result":true,"msg":"m","data":{"list":[{"id":"3","title":"T","subtitle":["a"],"time":5}],
                     "allCount":1,"pageCount":"1"}})");
  const auto messages = ContactsAPI::messageGetMessageList("1", "", "u", "", "1", "20");
  ASSERT_TRUE(messages);
  // Names and types change on the way: id "3" becomes the number messageId 3, subtitle becomes
  // subtitles, and pageCount "1" becomes totalPage 1. Missing values turn into empty text, even
  // where a number would be expected.
  EXPECT_EQ((*messages)["data"][0]["messageId"], 3);
  EXPECT_EQ((*messages)["data"][0]["subtitles"], Json::array({"a"}));
  EXPECT_EQ((*messages)["data"][0]["deleteUrl"], "");
  EXPECT_EQ((*messages)["totalPage"], 1);
  EXPECT_EQ((*messages)["allNoRead"], "") << "a missing value is the empty text";
  EXPECT_EQ((*messages)["msg"], "m");

  service.onText("/apis/friend/getUserFriendGroup", R"({"result":false,"errorMsg":"无权限"})");
  // The server's errorMsg is moved to msg, and there is no data key; a caller has to check for
  // data before reading it.
  EXPECT_EQ(ContactsAPI::getFriendGroupListWithUid("u", "1", "9999"), (Json{{"msg", "无权限"}}));
  service.onText("/apis/friend/getUserFriendGroup",
                 R"({"result":true,"data":{"list":[{"id":4,"name":"同学","cnt":"3","updatetime":1.5},{"uid":""}],
                     "pageCount":1}})");
  const auto groups = ContactsAPI::getFriendGroupListWithUid("u", "1", "9999");
  // The conversion runs the other way for the id than it does for messages: the number 4 becomes
  // the text "4", while the count "3" becomes a number.
  EXPECT_EQ((*groups)["data"][0], (Json{{"ID", "4"}, {"name", "同学"}, {"memberCount", 3}, {"insertTime", 1.5}}));
  const auto members = ContactsAPI::getFriendGroupMemberListWithUid("u", "4", "1", "9999");
  // Neither item qualifies as a member: the first has no uid and the second an empty one. The data
  // key stays, holding an empty array.
  EXPECT_EQ((*members)["data"], Json::array()) << "items without a uid are left out";
}

TEST_F(ContactsAPITest, InviteCodesCarryTheTimeButNoTokenAndDeleteUrlsGoAsSent) {
  service.onJson("/apis/im/createChatGroupIncode", {{"result", 1}});
  ASSERT_TRUE(ContactsAPI::getGroupChatQR(Json{{"id", "g1"}}, std::string("7")));
  const auto sent = service.lastRequest("/apis/im/createChatGroupIncode");
  // The group object travels as compact JSON text inside a single query value.
  EXPECT_EQ(sent.queryValue("cg"), R"({"id":"g1"})");
  EXPECT_EQ(sent.queryValue("_time"), kContactsApiTime);
  EXPECT_EQ(sent.queryValue("expireTime"), "7");
  // This request is not signed. Checking every name, not just the two ends of the query, shows
  // that neither the token nor the digest slipped in.
  for (const auto& [name, value] : sent.query) {
    EXPECT_NE(name, "token");
    EXPECT_NE(name, "inf_enc");
  }

  service.onJson("/msg/del", {{"result", 1}});
  // The address comes complete from the message, already encoded. Encoding it again would turn %20
  // into %2520, and the value would not arrive as "a b".
  ASSERT_TRUE(ContactsAPI::messageDelete(service.url("/msg/del?id=4&k=a%20b")));
  const auto deleted = service.lastRequest("/msg/del");
  EXPECT_EQ(deleted.query.size(), 2u) << "nothing added to the address";
  EXPECT_EQ(deleted.queryValue("k"), "a b");
}

TEST_F(ContactsAPITest, TheCountedUserSearchGivesItsTotalsAlsoForAnEmptyPage) {
  // The totals do not depend on the list: a page with no members still reports 3 pages and 41
  // results, with pageCount given as text and allCount as a number.
  service.onText("/apis/user/searchUserWithCnt", R"({"result":true,"data":{"list":[],"pageCount":"3","allCount":41}})");
  const auto page = ContactsAPI::searchUserV2("li", 2, 20);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->members.empty());
  EXPECT_EQ(page->totalPage, 3);
  EXPECT_EQ(page->totalResult, 41);
  EXPECT_EQ(service.lastRequest("/apis/user/searchUserWithCnt").queryValue("page"), "2");
  // A data object without a list is no answer, in contrast to the empty list above.
  service.onText("/apis/user/searchUserWithCnt", R"({"result":true,"data":{}})");
  EXPECT_FALSE(ContactsAPI::searchUserV2("li", 1, 20));
}

TEST_F(ContactsAPITest, RepliesParseIndentedAndWithRawControlsInStrings) {
  // Standard JSON forbids raw tabs and line breaks inside strings but allows them between tokens.
  // The reader has to tolerate the first without damaging the second.
  service.onText("/apis/user/searchUser",
                 "{\n\t\"result\": true,\n  \"msg\": [\n    {\"uid\": \"1\", \"name\": \"a\tb\nc\"}\n  ]\n}");
  const auto persons = ContactsAPI::searchUser("a", 1, 99999);
  ASSERT_TRUE(persons) << "an indented reply parses";
  EXPECT_EQ(persons->front()->name, "a\tb\nc") << "raw controls inside strings are kept";
}

TEST_F(ContactsAPITest, BadRepliesGiveNothing) {
  struct Case {
    const char* body;
    int status;
  };
  // The bodies fail at different stages: the top level is no object, the object is empty, the text
  // does not parse, or msg has the wrong type. The last body would be accepted with status 200, so
  // it shows that the status is checked as well.
  for (const Case& c : {Case{"[1,2]", 200}, Case{"{}", 200}, Case{"", 200}, Case{"not json", 200},
                        Case{R"({"result":true,"msg":"text"})", 200}, Case{R"({"result":true,"msg":{"a":1}})", 200},
                        Case{R"({"result":true,"msg":[]})", 500}}) {
    // The same reply is set on four paths, because each call below reads msg in its own function
    // and must refuse it there.
    service.onText("/apis/user/searchUser", c.body, c.status);
    service.onText("/apis/roster/getDepts", c.body, c.status);
    service.onText("/apis/roster/getUsers", c.body, c.status);
    service.onText("/apis/friend/asks", c.body, c.status);
    EXPECT_FALSE(ContactsAPI::searchUser("a", 1, 9)) << c.body;
    EXPECT_FALSE(ContactsAPI::getDepartmentListInfo("1", "0", "1", "9", "unit")) << c.body;
    EXPECT_FALSE(ContactsAPI::getPersonListInfo("1", "", "", "", "1", "9", "")) << c.body;
    EXPECT_FALSE(ContactsAPI::getFriendAsks("u")) << c.body;
  }
  // An array suits the older form of the list, so only the split form is asked here.
  service.onText("/apis/roster/getUsers", R"({"result":true,"msg":[1]})");
  EXPECT_FALSE(ContactsAPI::getPersonListInfoNew("1", "", "", "", "1", "9", "bycata"))
      << "the split form wants an object";
  EXPECT_FALSE(ContactsAPI::replyFromBody(200, "{}"));
  // The common reader wants a non-empty object and does not look for result; that check is left to
  // the calls built on it.
  EXPECT_TRUE(ContactsAPI::replyFromBody(200, R"({"a":1})"));
}

TEST_F(ContactsAPITest, RelativeTimesFollowTheirBoundaries) {
  const double now = 1781524800;  // 2026-06-15 12:00:00 UTC
  Clock::setVirtual(now);
  const auto before = [now](double seconds) {
    // Takes milliseconds, whereas the clock and the offsets here are in seconds.
    return ContactsRowTexts::getTimeByGroupTimeFormTimestmp((now - seconds) * 1000);
  };
  // Each upper limit belongs to the smaller unit: 60 seconds are still "just now", 3600 still
  // minutes and 86400 still hours. One second more moves on, and the division rounds down, so 61
  // seconds give 1 minute and 3601 give 1 hour.
  EXPECT_EQ(before(60), "刚刚");
  EXPECT_EQ(before(-30), "刚刚") << "a time in the future";
  EXPECT_EQ(before(61), "1分钟前");
  EXPECT_EQ(before(3600), "60分钟前");
  EXPECT_EQ(before(3601), "1小时前");
  EXPECT_EQ(before(86400), "24小时前");
  // One second over a day before noon on 15 June falls on 14 June, and the year is left out.
  EXPECT_EQ(before(86401), "06-14");
  // A time from another year is written with its year.
  EXPECT_EQ(ContactsRowTexts::getTimeByGroupTimeForm("1709640000000"), "2024-03-05");
  // Zero stands for no time and gives empty text, not a date in 1970.
  EXPECT_EQ(ContactsRowTexts::getTimeByGroupTimeForm("0"), "");
}

// The list editor on odd answers: a reply without "result" and an empty body end in
// a message and a usable "确定"; nothing waits for ever.
TEST_F(ContactsAPITest, TheListEditorSurvivesAnswersWithoutAResult) {
  UIDriver ui;
  auto root = std::make_shared<UIViewController>();
  auto nav = std::make_shared<UINavigationController>();
  nav->pushViewController(root, false);
  ui.window().setRootViewController(nav);
  auto editor = std::make_shared<CreateDeptViewController>();
  nav->pushViewController(editor, false);
  ui.advance(0.5);
  struct Case {
    Json reply;
    std::string hint;
  };
  // The first reply has a msg but no result, and its text is not shown: the general network
  // message replaces it. With a result, 0 shows errorMsg and "1" shows msg.
  const std::vector<Case> cases = {
      {Json{{"msg", "好的"}}, "网络出错，请稍后再试哦！"},
      {Json{{"result", 0}, {"errorMsg", "名称太长"}}, "名称太长"},
      {Json{{"result", "1"}, {"msg", "创建成功"}}, "创建成功"},
  };
  for (const Case& c : cases) {
    service.onJson("/apis/dept/createDept", c.reply);
    editor->nameField()->setText("家人");
    editor->okBtnAction();
    // The button being enabled again marks the end of a request, so the hint is read only after
    // this wait. It also lets the next pass press the same button.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return editor->okButton()->isEnabled(); }, 20)) << jsonCompact(c.reply);
    EXPECT_EQ(editor->hints()->messageView()->message(), c.hint) << jsonCompact(c.reply);
  }
  service.onText("/apis/dept/createDept", "");
  editor->okBtnAction();
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return editor->okButton()->isEnabled(); }, 20));
  EXPECT_EQ(editor->hints()->messageView()->message(), "网络出错，请稍后再试哦！");
  // Three cases and the empty body make four. Each press sent one request, and none was repeated
  // after a bad answer.
  EXPECT_EQ(service.requestCount("/apis/dept/createDept"), 4u);
  RunLoop::main().reset();
}

}  // namespace contacts_api_test
