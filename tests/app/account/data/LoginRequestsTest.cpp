/*
 * Runs the login, bind and older-account calls of UserAuthorityActions against a loopback service
 * and reads back the queries they sent, then checks how a verification reply is parsed into a user
 * record. A test scripts a reply for a path, makes the call, and looks at the last request
 * recorded for that path. Expected passwords are computed through QMDESEncrypt with the login key,
 * so no cipher text is written down here. AppState is shared by the whole process, which is why
 * the fixture resets it before and after a test.
 */
#include <gtest/gtest.h>

#include "app/foundation/LoginSecrets.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/foundation/state/UserInfoParser.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/QMDESEncrypt.h"
#include "platform/core/Log.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"

namespace {

class LoginRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home.ok());
    AppState::shared().resetState();
    service.onText(UserAuthorityActions::kUserLoginPath, R"({"result":1})");
  }
  void TearDown() override { AppState::shared().resetState(); }

  // A failed encryption turns into "?", so the comparison with the sent password fails visibly
  // instead of two empty strings matching.
  static std::string cipher(const std::string& text) {
    return QMDESEncrypt::encryptUseDesByHex(text, LoginSecrets::loginKey()).value_or("?");
  }

  ScratchAppHome home;
  FakeService service;
  // Must stay below service: members are built in order of declaration, and this initialiser reads
  // service.baseUrl().
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

TEST_F(LoginRequestsTest, PasswordLoginSendsTheCipherAndNoLogLineHoldsIt) {
  std::vector<std::string> lines;
  Log::setSink([&lines](Log::Level, const std::string& line) { lines.emplace_back(line); });
  UserAuthorityActions actions;
  const loginResult result = actions.login("li@example.org", "s3cret&x");
  // The sink writes into the local vector, so it is taken out before the first ASSERT. A failing
  // ASSERT returns from the function and would otherwise leave the logger writing to a destroyed
  // vector.
  Log::setSink({});
  ASSERT_TRUE(result.status);
  const auto request = service.lastRequest(UserAuthorityActions::kUserLoginPath);
  EXPECT_EQ(request.queryValue("username"), "li@example.org");
  EXPECT_EQ(request.queryValue("password"), cipher("s3cret&x"));
  EXPECT_EQ(request.queryValue("encrypted"), "0") << "sent as the service expects";
  EXPECT_EQ(LoginSecrets::loginKey().size(), 8u) << "the key comes from the settings";
  // Both forms of the password are looked for. The clear text is searched without its "&x", so a
  // line holding a percent-encoded "s3cret%26x" is caught as well.
  for (const auto& line : lines) {
    EXPECT_EQ(line.find(cipher("s3cret&x")), std::string::npos) << line;
    EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
  }
}

TEST_F(LoginRequestsTest, BindFillsTheTemplateAndAnEmptyCodeSendsNoInviteCode) {
  service.onText("/bind", R"({"result":1})");
  auto user = std::make_shared<User_Infor>();
  // The bind address is a template inside the current user's account dictionary, so the user has
  // to be in AppState before bind is called. The four placeholders receive the account name, the
  // encrypted password and the two unit ids.
  user->dictAccountInfo = Json{{"qm_opac", {{"boundUrl", service.url("/bind") + "?u=${uname}&p=${pwd}&r=${rzfid}&f=${ppfid}"}}}};
  AppState::shared().setUserInfor(user);
  const struct {
    const char* code;
    bool sent;
  } cases[] = {{"", false}, {"IC 7", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    UserAuthorityActions actions;
    // The "&" in "R&1" shows the encoding: put in raw, it would end the parameter and the service
    // would read r as "R".
    ASSERT_TRUE(actions.bind(1, "R&1", "P2", "张三", "pw", c.code).status);
    const auto request = service.lastRequest("/bind");
    EXPECT_EQ(request.queryValue("u"), "张三");
    EXPECT_EQ(request.queryValue("p"), cipher("pw"));
    EXPECT_EQ(request.queryValue("r"), "R&1") << "each value encoded as one component";
    EXPECT_EQ(request.queryValue("f"), "P2");
    EXPECT_EQ(request.queryValue("encrypted"), "0");
    bool hasCode = false;
    // The keys are searched rather than the value, because a parameter sent with an empty value
    // must count as sent.
    for (const auto& [key, value] : request.query) hasCode |= key == "invitecode";
    EXPECT_EQ(hasCode, c.sent);
    if (c.sent) { EXPECT_EQ(request.queryValue("invitecode"), c.code); }
  }
  UserAuthorityActions actions;
  EXPECT_FALSE(actions.bind(2, "", "", "a", "b", "").status) << "no bind address for the course account";
  // The two table rows made one request each; the refused account kind 2 added none.
  EXPECT_EQ(service.requestCount("/bind"), 2u);
}

TEST_F(LoginRequestsTest, OlderAccountVerificationLeavesEmptyValuesOut) {
  service.onText(UserAuthorityActions::kThirdLoginPath, R"({"result":1})");
  UserAuthorityActions actions;
  ASSERT_TRUE(actions.verifyOrTiedBack("old", "pw", "1", "", "S9", "", "13800000000", "new").status);
  const auto request = service.lastRequest(UserAuthorityActions::kThirdLoginPath);
  EXPECT_EQ(request.queryValue("username"), "old");
  EXPECT_EQ(request.queryValue("phone"), "13800000000");
  EXPECT_EQ(request.queryValue("schoolid"), "S9");
  EXPECT_EQ(request.queryValue("token"), LoginSecrets::thirdAccountToken()) << "the second token of the settings";
  // Walks the keys, so "email=" or "areaid=" with nothing behind it fails too, which a check for
  // an empty value could miss.
  for (const auto& [key, value] : request.query) {
    EXPECT_NE(key, "email");
    EXPECT_NE(key, "areaid");
  }
}

// Both calls return the finished address as a string. The last check covers requests to any path,
// so a call that also contacted the service would fail here.
TEST_F(LoginRequestsTest, TheThirdPartyAddressesAreBuiltNotSent) {
  UserAuthorityActions actions;
  const std::string qq = actions.theThridAuthorization("tok", "", "ref", "", "open-1", "");
  const std::string wx = actions.theWXThridAuthorization("wtok", "union-1", "", "");
  EXPECT_NE(qq.find(service.url(UserAuthorityActions::kQQLoginPath)), std::string::npos) << qq;
  EXPECT_NE(qq.find("openid1=open-1"), std::string::npos) << qq;
  EXPECT_NE(qq.find("&enc="), std::string::npos) << qq;
  EXPECT_NE(wx.find(service.url(UserAuthorityActions::kWeChatLoginPath)), std::string::npos) << wx;
  EXPECT_NE(wx.find("unionid=union-1"), std::string::npos) << wx;
  EXPECT_TRUE(service.requests().empty());
}

TEST(UserInfoParserThirdAccount, VerificationRepliesGiveCodeNameAndPassword) {
  ScratchAppHome home;
  // The reply carries the password encrypted with the login key and the parser stores it in clear:
  // "opac-pw" goes in as cipher text and is expected back in user.pswd.
  const std::string pwd = QMDESEncrypt::encryptUseDesByHex("opac-pw", LoginSecrets::loginKey()).value_or("");
  // A row that expects "stock", 99, "kept" or "kept-pw" says the parser left the caller's value
  // alone. So {"result":1} succeeds with code 1 and touches nothing else, a textual "0" is read as
  // code 0, an empty errorMsg does not replace the message, and text that is no JSON leaves even
  // the code at 99.
  const struct {
    std::string reply;
    bool ok;
    int64_t code;
    const char* message;
    const char* name;
    const char* password;
  } cases[] = {
      {R"({"result":1,"msg":"已绑定","data":{"uname":"n1","pwd":")" + pwd + R"("}})", true, 1, "已绑定", "n1", "opac-pw"},
      {R"({"result":1})", true, 1, "stock", "kept", "kept-pw"},
      {R"({"result":-1,"errorMsg":"未找到"})", false, -1, "未找到", "kept", "kept-pw"},
      {R"({"result":"0","errorMsg":""})", false, 0, "stock", "kept", "kept-pw"},
      {"not json", false, 99, "stock", "kept", "kept-pw"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // Records, message and code are made anew for each row; otherwise "n1" from the first row
    // would show up in the second.
    User_Infor user;
    user.name = "kept";
    user.pswd = "kept-pw";
    facility_Infor unit;
    std::string message = "stock";
    int64_t code = 99;
    EXPECT_EQ(UserInfoParser::parseUserThirdAccountInforInString(c.reply, user, unit, &message, code), c.ok);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(user.name, c.name);
    EXPECT_EQ(user.pswd, c.password);
  }
}

}  // namespace
