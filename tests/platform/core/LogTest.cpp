/*
 * Checks that secrets are masked before a log line reaches its sink. The first test gives whole
 * lines with the output expected for each, the second sends lines through the level filter and a
 * captured sink, and the third runs long lists of field names through both the name test and the
 * masking, so that the two stay in agreement.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Log, RedactsQueriesAndSecretFields) {
  struct Case { const char* in; const char* out; };
  // The cases fix where a mask ends. A query goes up to the space or the # after it, a quoted
  // value up to its real closing quote and not the escaped one, DESKey up to the comma, but a
  // cookie up to the line's end, since a=b; c=d is all one value. A name without a separator masks
  // nothing.
  for (const Case& c : {
           Case{"GET http://h.example/api/login?uname=a&pwd=secret failed",
                "GET http://h.example/api/login?*** failed"},
           Case{"url https://h/x?token=t#frag end", "url https://h/x?***#frag end"},
           Case{"no query http://h/a/b", "no query http://h/a/b"},
           Case{"token=abc&_time=1&inf_enc=ff", "token=***&_time=1&inf_enc=***"},
           Case{R"({"uname":"a","pwd":"p\"w","access_token":"x1"})",
                R"({"uname":"a","pwd":"***","access_token":"***"})"},
           Case{"DESKey: 12345678, next", "DESKey: ***, next"},
           Case{"Cookie: a=b; c=d\nnext", "Cookie: ***\nnext"},
           Case{"password = hunter2", "password = ***"},
           Case{"the token is short", "the token is short"},
           Case{"keyboard=on monkey=1", "keyboard=on monkey=***"},
           // An error's number stays; a code elsewhere is still a secret.
           Case{"ERROR:Error Domain=mail Code=19 \"no message\"", "ERROR:Error Domain=mail Code=19 \"no message\""},
           Case{"Error Domain=mail Code=5 \"x\" code=483920", "Error Domain=mail Code=5 \"x\" code=***"},
           Case{"Domain=mail Code=12ab", "Domain=mail Code=***"},
           Case{"verify Code=483920", "verify Code=***"},
       }) {
    EXPECT_EQ(Log::redact(c.in), c.out) << c.in;
  }
}

TEST(Log, WritesRedactedLinesAtOrAboveTheLevel) {
  std::vector<std::string> lines;
  // The sink outlives this statement and holds a reference to the local vector, so it has to be
  // cleared before the test returns. That is done ahead of the first ASSERT, which may leave
  // early.
  Log::setSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
  Log::setLevel(Log::Level::Info);
  Log::debug("hidden");
  Log::info("login pcode=123456");
  Log::error("sqlite error near x");
  Log::setSink(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "login pcode=***");
  EXPECT_EQ(lines[1], "sqlite error near x");
}

// The password, token, secret and key field names of the stored and sent records: each one is
// masked wherever it reaches a log line; look-alike names that hold no secret are not.
TEST(Log, SecretNamesCoverEveryPasswordTokenAndKeyField) {
  // The names vary in case, prefix, underscores and plural.
  for (const char* name :
       {"pwd", "pswd", "passwd", "passWord", "password", "upwd", "newPwd", "tippwd", "opacUserPswd",
        "credentialPswd", "m_credentialPswd", "vevAvovPswd", "im_password", "im_password_",
        "user_login_password", "m_userPassword", "m_ownerPassword", "oldPassword", "newPassword",
        "mail_passwd_key", "token", "tokenStr", "accessToken", "access_token", "refreshToken",
        "refresh_token", "deviceToken", "device_token", "autoLoginToken_", "thirdAccountToken",
        "m_token", "secret", "appSecret", "client_secret", "wechatSecret_", "key", "skey", "deskey",
        "DESKey", "appKey", "appkey", "openKey", "publicKey", "loginKey", "pushAccessKey",
        "cipherKey", "urlCipherKey", "userDatabaseCipherKey", "thirdPartyApiKey", "weixinApiKey",
        "oauth_consumer_key", "login_public_key", "passwords", "tokens", "secrets", "keys", "sn",
        "enc", "inf_enc", "sign", "signature", "cookie", "Set-Cookie"}) {
    EXPECT_TRUE(Log::isSecretName(name)) << name;
    const std::string line = std::string(name) + "=v4lue";
    // The name has to survive the masking, so the log still tells which field was there.
    EXPECT_EQ(Log::redact(line), std::string(name) + "=***") << name;
  }
  // These contain or begin with a secret word without being one: signed starts with sign, encoding
  // with enc, and passwordHost names a host.
  for (const char* name : {"keyboard", "keyword", "keyWords", "tokenised", "passwordHost",
                           "uname", "name", "encoding", "signed", "address", "class"}) {
    EXPECT_FALSE(Log::isSecretName(name)) << name;
  }
}
