/*
 * Checks what UserInfoParser writes into the user and unit records for success replies, refusals
 * and unreadable texts. The parser changes records in place, so parse() starts it on copies of
 * given records and returns them with the result and the message. A test that fills a record
 * beforehand can thus tell a value the parser kept from one it cleared or replaced.
 */
#include "app/foundation/state/UserInfoParser.h"

#include <gtest/gtest.h>

namespace {

// The message starts as a stock text in the way a caller would preset it, so finding it unchanged
// means the parser had nothing to put there.
struct Parsed {
  bool ok = false;
  User_Infor user;
  facility_Infor unit;
  std::string message = "stock text";
};

// Takes the records by value, so the caller's "before" stays as it was and can start a second
// parse.
Parsed parse(const std::string& reply, User_Infor user = {}, facility_Infor unit = {}) {
  Parsed p;
  p.user = std::move(user);
  p.unit = std::move(unit);
  p.ok = UserInfoParser::parseUserInforInString(reply, p.user, p.unit, &p.message);
  return p;
}

// Numbers and texts are mixed: type and boundaccount are texts that end up as the numbers 3 and 2,
// while fid is a number that ends up as the text "1200".
const char* kFullReply = R"({"result":1,"msg":{
  "schoolname":"第一中学","rzfid":"R9","fid":1200,"homepageTitle":"我的主页","invitecode":"IC",
  "uid":"u-1","uname":"zhang","type":"3","loginId":3,"rights":5,"boundaccount":"2","maintype":2,
  "name":"张三","nick":"小张","phone":"138","email":"z@example.org","sex":1,"pic":"http://p/1.jpg",
  "dept":"数学系","codeInfos":{"homeConfig":{"dwtype":1}},"unitConfigInfo":{},
  "accountInfo":{"imAccount":{"username":"im-z","password":"im-p"},
                 "qm_veldo":{"uid":"v1","roleid":"3","loginUrl":"http://x/login"}}}})";

}  // namespace

TEST(UserInfoParser, FillsUserAndUnitFromASuccessReply) {
  Parsed p = parse(kFullReply);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.unit.facilityName, "第一中学");
  // The unit's name and both of its ids are written to the user as well as to the unit; the checks
  // go in pairs so that the two records cannot drift apart.
  EXPECT_EQ(p.user.facilityName, "第一中学");
  EXPECT_EQ(p.user.rzFidStr, "R9");
  EXPECT_EQ(p.unit.rzFidStr, "R9");
  EXPECT_EQ(p.user.ppFidStr, "1200");
  EXPECT_EQ(p.unit.ppFidStr, "1200");
  EXPECT_EQ(p.user.uuid, "u-1");
  EXPECT_EQ(p.user.name, "zhang");
  EXPECT_EQ(p.user.acType, 3);
  EXPECT_EQ(p.user.loginId, 3);
  EXPECT_EQ(p.user.rightId, 5);
  EXPECT_EQ(p.user.boundId, 2);
  // maintype decides which contact can be edited: 2 opens the mail address and locks the phone
  // number, and 1, used further down, does the reverse.
  EXPECT_TRUE(p.user.mailaddresEditable);
  EXPECT_FALSE(p.user.phoneNumEditable);
  EXPECT_EQ(p.user.realName, "张三");
  EXPECT_EQ(p.user.im_username, "im-z");
  EXPECT_EQ(p.user.im_password, "im-p");
  EXPECT_EQ(p.user.dictCodeInfo["homeConfig"]["dwtype"], 1);
  EXPECT_TRUE(p.user.dictUnitConfig.is_null()) << "an object without members is no configuration";
  EXPECT_EQ(p.user.dictAccountInfo["qm_veldo"]["roleid"], "3");
  // The user object itself is filed under main_account beside the other accounts, without its
  // accountInfo, which would otherwise nest the dictionary within itself.
  const Json& main = p.user.dictAccountInfo["main_account"];
  EXPECT_EQ(main["uid"], "u-1");
  EXPECT_FALSE(main.contains("accountInfo"));
  EXPECT_EQ(p.user.errorCode, 0);
}

// Success is reported even though there is no user to read, so a true result alone does not mean
// the records were filled. The second reply also shows that a textual "1" counts as success and
// that a msg of plain text is passed over.
TEST(UserInfoParser, SuccessWithoutUserObjectChangesNothing) {
  User_Infor before;
  before.name = "kept";
  before.uuid = "old";
  for (const char* reply : {R"({"result":1})", R"({"result":"1","msg":"welcome"})"}) {
    Parsed p = parse(reply, before);
    EXPECT_TRUE(p.ok) << reply;
    EXPECT_EQ(p.user.uuid, "old") << reply;
  }
}

// Absent members do not share one rule. The name is kept, rzfid is cleared in both records, and
// the chat account depends on accountInfo: kept without it, cleared when it is there but lacks
// imAccount.
TEST(UserInfoParser, MissingMembersFallBackAsTheReplyRulesSay) {
  User_Infor before;
  before.name = "stored";
  before.im_username = "im-old";
  before.rzFidStr = "R-old";
  Parsed p = parse(R"({"result":1,"msg":{"uid":"u2","maintype":1}})", before);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.user.name, "stored") << "no uname keeps the stored name";
  EXPECT_EQ(p.user.rzFidStr, "");
  EXPECT_EQ(p.unit.rzFidStr, "");
  EXPECT_EQ(p.user.im_username, "im-old") << "no accountInfo keeps the chat account";
  EXPECT_FALSE(p.user.mailaddresEditable);
  EXPECT_TRUE(p.user.phoneNumEditable);
  EXPECT_EQ(p.user.dictAccountInfo["main_account"]["uid"], "u2");

  Parsed noIm = parse(R"({"result":1,"msg":{"accountInfo":{"qm_opac":{"uname":"a"}}}})", before);
  EXPECT_EQ(noIm.user.im_username, "") << "accountInfo without imAccount clears the chat account";
}

TEST(UserInfoParser, RefusalsKeepTheirCodeAndMessage) {
  // On a refusal msg may be an object describing a page, which goes to dictErrorConfig. A msg of
  // plain text, as in the second reply, leaves that member null.
  Parsed page = parse(R"({"result":0,"errorCode":-5,"errorMsg":"去看看","msg":{"url":"http://x","toolbarType":1}})");
  EXPECT_FALSE(page.ok);
  EXPECT_EQ(page.user.errorCode, -5);
  EXPECT_EQ(page.user.dictErrorConfig["toolbarType"], 1);
  EXPECT_EQ(page.message, "去看看");

  Parsed text = parse(R"({"result":0,"errorCode":-5,"errorMsg":"","msg":"no page"})");
  EXPECT_FALSE(text.ok);
  EXPECT_TRUE(text.user.dictErrorConfig.is_null());
  EXPECT_EQ(text.message, "stock text") << "an empty errorMsg leaves the caller's text";
}

TEST(UserInfoParser, TextsThatAreNoObjectWithMembersChangeNothing) {
  // "{}" belongs here although it is valid JSON, since it has no members. The preset 601 would be
  // lost if the parser reset the record before it looked at the reply.
  for (const char* reply : {"", "not json", "[1,2]", "{}", "\"text\""}) {
    User_Infor before;
    before.errorCode = 601;
    Parsed p = parse(reply, before);
    EXPECT_FALSE(p.ok) << reply;
    EXPECT_EQ(p.user.errorCode, 601) << reply;
    EXPECT_EQ(p.message, "stock text") << reply;
  }
}

// The byte 0xff cannot occur in UTF-8. It is replaced by U+FFFD, whose three bytes EF BF BD are
// expected after the "a", and the rest of the reply is read as usual.
TEST(UserInfoParser, MalformedUtf8IsReadNotRefused) {
  Parsed p = parse("{\"result\":1,\"msg\":{\"name\":\"a\xff\"}}");
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.user.realName, "a\xEF\xBF\xBD");
}
