#include "app/forwarding/screens/share/TencentWeibo.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TextEncoding.h"
#include "platform/kits/VendorKitSettings.h"
#include "tests/support/FakeService.h"

namespace {

class TencentRecorder : public TencentWeiboDelegate {
 public:
  void tencentweiboDidLogIn(TencentWeibo&) override { ++logIns; }
  void tencentweiboDidLogOut(TencentWeibo&) override { ++logOuts; }
  void tencentweiboLogInDidFailWithError(TencentWeibo&, const ShareError& error) override { loginError = error; }
  void tencentweiboDidFinishedPostStatus(TencentWeibo&, const std::optional<ShareError>& error) override {
    ++posts;
    postError = error;
  }
  int logIns = 0, logOuts = 0, posts = 0;
  std::optional<ShareError> loginError, postError;
};

class TencentWeiboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    VendorKitSettings::setValue("shareAccounts", "tencentApiURL", service.baseUrl());
    client->setDelegate(recorder);
  }
  void TearDown() override {
    VendorKitSettings::setOverride(std::nullopt);
    Clock::useReal();
  }
  void logIn() { client->didReceiveAuthorizationCode("access_token=tok1&expires_in=604800&openid=OID&openkey=OKEY&refresh_token=r1&name=reader"); }
  void waitForPost(int count) {
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->posts == count; }));
  }

  FakeService service;
  std::shared_ptr<TencentWeibo> client = std::make_shared<TencentWeibo>("800000001", "secret", "http://cb/");
  std::shared_ptr<TencentRecorder> recorder = std::make_shared<TencentRecorder>();
};

}  // namespace

TEST_F(TencentWeiboTest, TheFragmentLogsInForItsLifetimeAndErrorsLeaveTheClientAsItWas) {
  EXPECT_FALSE(client->isAuthValid());
  logIn();
  EXPECT_EQ(recorder->logIns, 1);
  EXPECT_TRUE(client->isAuthValid());
  EXPECT_EQ(client->userID, "reader");
  EXPECT_EQ(client->openId, "OID");
  EXPECT_EQ(client->refreshToken, "r1");
  EXPECT_DOUBLE_EQ(client->expirationDate, Clock::nowSeconds() + 7 * 24 * 3600);
  Clock::advanceVirtual(7 * 24 * 3600 + 1);
  EXPECT_TRUE(client->isAuthorizeExpired());
  EXPECT_FALSE(client->isAuthValid());

  // Without openid and openkey the earlier ones stay.
  client->didReceiveAuthorizationCode("access_token=tok2&expires_in=60&name=reader");
  EXPECT_EQ(client->accessToken, "tok2");
  EXPECT_EQ(client->openKey, "OKEY");

  client->didReceiveAuthorizationCode("errorCode=27&access_token=bad");
  ASSERT_TRUE(recorder->loginError);
  EXPECT_EQ(recorder->loginError->domain, "TCSDKErrorDomain");
  EXPECT_EQ(recorder->loginError->code, 27);
  EXPECT_EQ(client->accessToken, "tok2");

  client->logOut();
  EXPECT_EQ(recorder->logOuts, 1);
  EXPECT_FALSE(client->isLoggedIn());
  EXPECT_EQ(client->openId, "OID");
}

TEST_F(TencentWeiboTest, PostsCarryTheOAuthQueryAndReportTheServicesAnswer) {
  service.onJson("/api/t/add", Json{{"ret", 0}, {"data", {{"id", "1"}}}});
  service.onJson("/api/t/add_pic", Json{{"ret", 4}, {"errcode", 13}, {"msg", "content repeated"}});
  logIn();
  client->postStatus("C++ & co");
  waitForPost(1);
  EXPECT_FALSE(recorder->postError);
  auto sent = service.requestsTo("/api/t/add");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].queryValue("access_token"), "tok1");
  EXPECT_EQ(sent[0].queryValue("oauth_consumer_key"), "800000001");
  EXPECT_EQ(sent[0].queryValue("openid"), "OID");
  EXPECT_EQ(sent[0].queryValue("oauth_version"), "2.a");
  EXPECT_EQ(sent[0].queryValue("scope"), "all");
  EXPECT_EQ(sent[0].query.size(), 6u);
  EXPECT_EQ(sent[0].body.rfind("format=json&content=C%2B%2B%20%26%20co&clientip=", 0), 0u) << sent[0].body;
  EXPECT_NE(sent[0].body.find("&appfrom=ios-sdk-2.0"), std::string::npos);

  client->postStatus("pic", std::vector<uint8_t>{'J', 'P', 'G'});
  waitForPost(2);
  ASSERT_TRUE(recorder->postError);
  EXPECT_EQ(recorder->postError->code, 13);
  EXPECT_EQ(recorder->postError->description, "content repeated");
  sent = service.requestsTo("/api/t/add_pic");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header("Content-Type"), "multipart/form-data; boundary=064tvgepqamwwjrlvltv56wntapd860c16hkbryqnfrj0ak");
  bool sawPicture = false;
  for (const auto& part : sent[0].parts) {
    if (part.name != "pic") continue;
    sawPicture = true;
    EXPECT_EQ(part.fileName, "file");
    EXPECT_EQ(part.content, "JPG");
  }
  EXPECT_TRUE(sawPicture);
  EXPECT_EQ(sent[0].formValue("compatibleflag"), "0");
}

TEST_F(TencentWeiboTest, ErrorCodesUnreadableRepliesAndGB18030) {
  service.onJson("/api/t/add", Json{{"errorcode", 3}, {"msg", "x"}});
  logIn();
  client->postStatus("a");
  waitForPost(1);
  ASSERT_TRUE(recorder->postError);
  EXPECT_EQ(recorder->postError->code, 100);

  service.onText("/api/t/add", "<html>502</html>", 502);
  client->postStatus("b");
  waitForPost(2);
  ASSERT_TRUE(recorder->postError);

  // A GB18030 reply reads like UTF-8.
  const std::string gb = *TextEncoding::toGB18030(R"({"ret":1,"errcode":5,"msg":"内容重复"})");
  service.onText("/api/t/add", gb, 200);
  client->postStatus("c");
  waitForPost(3);
  ASSERT_TRUE(recorder->postError);
  EXPECT_EQ(recorder->postError->code, 5);
  EXPECT_EQ(recorder->postError->description, "内容重复");
}

TEST(TencentWeiboRequestFormatTest, BodiesByType) {
  ShareRequestParams params{{"format", "json"}, {"content", "a b"}};
  params.set("pic", ShareRequestData{{'J'}});
  auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
  EXPECT_EQ(text(TencentWeiboRequest::postBody(params, TencentWeiboRequest::kFormBody)), "format=json&content=a%20b");
  const std::string boundary = "064tvgepqamwwjrlvltv56wntapd860c16hkbryqnfrj0ak";
  EXPECT_EQ(text(TencentWeiboRequest::postBody(params, TencentWeiboRequest::kMultipartBody)),
            "--" + boundary + "\r\nContent-Disposition: form-data; name=\"format\"\r\n\r\njson\r\n--" + boundary +
                "\r\nContent-Disposition: form-data; name=\"content\"\r\n\r\na b\r\n--" + boundary +
                "\r\nContent-Disposition: form-data; name=\"pic\";filename=\"file\"\r\nContent-Type:\"image/jpeg\"\r\n\r\nJ"
                "\r\n--" + boundary + "--\r\n");
  EXPECT_EQ(text(TencentWeiboRequest::postBody(params, 0)), "");
  EXPECT_EQ(TencentWeiboRequest::serializeURL("http://h/a?x=1", params, "GET"), "http://h/a?x=1&format=json&content=a%20b");
  EXPECT_EQ(TencentWeiboRequest::serializeURL("http://h/a", params, "POST"), "http://h/a");
}
