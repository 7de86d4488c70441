#include "app/forwarding/screens/share/SinaWeibo.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/ui/UIImage.h"
#include "tests/support/FakeService.h"

namespace {

class SinaRecorder : public SinaWeiboDelegate {
 public:
  void sinaweiboDidLogIn(SinaWeibo&) override { ++logIns; }
  void popViewController() override { ++pops; }
  void sinaweiboDidLogOut(SinaWeibo&) override { ++logOuts; }
  void sinaweiboLogInDidCancel(SinaWeibo&) override { ++cancels; }
  void sinaweiboLogInDidFailWithError(SinaWeibo&, const ShareError& error) override { loginError = error; }
  void sinaweiboAccessTokenInvalidOrExpired(SinaWeibo&, const ShareError& error) override { tokenError = error; }
  void sinaweiboDidFinishedPostStatus(SinaWeibo&, const std::optional<ShareError>& error) override {
    ++posts;
    postError = error;
  }
  int logIns = 0, pops = 0, logOuts = 0, cancels = 0, posts = 0;
  std::optional<ShareError> loginError, tokenError, postError;
};

class SinaWeiboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    VendorKitSettings::setValue("shareAccounts", "sinaOpenURL", service.baseUrl());
    VendorKitSettings::setValue("shareAccounts", "sinaApiURL", service.baseUrl());
    service.onJson("/2/users/show.json", Json{{"screen_name", "读者"}});
    client->setDelegate(recorder);
  }
  void TearDown() override {
    VendorKitSettings::setOverride(std::nullopt);
    Clock::useReal();
  }
  void exchange(const Json& tokenAnswer) {
    service.onJson("/2/oauth2/access_token", tokenAnswer);
    const int logIns = recorder->logIns;
    client->didReceiveAuthorizationCode("abc");
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !client->isExchangingToken(); }));
    if (tokenAnswer.contains("uid") && tokenAnswer.contains("access_token")) {
      ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->logIns == logIns + 1; }));
    }
  }

  FakeService service;
  std::shared_ptr<SinaWeibo> client = std::make_shared<SinaWeibo>("3000000001", "sinasecret", "http://cb/");
  std::shared_ptr<SinaRecorder> recorder = std::make_shared<SinaRecorder>();
};

}  // namespace

TEST_F(SinaWeiboTest, TheCodeIsExchangedAndTheTokenExpiresAfterRemindIn) {
  exchange(Json{{"access_token", "2.00tok"}, {"uid", "17"}, {"remind_in", "3600"}, {"refresh_token", "r"}});
  EXPECT_EQ(recorder->pops, 1);
  EXPECT_TRUE(client->isAuthValid());
  EXPECT_EQ(client->screenName, "读者");
  const auto sent = service.requestsTo("/2/oauth2/access_token");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"client_id", "3000000001"}, {"client_secret", "sinasecret"}, {"grant_type", "authorization_code"},
           {"redirect_uri", "http://cb/"}, {"code", "abc"}}) {
    EXPECT_EQ(sent[0].queryValue(name), value) << name;
  }
  EXPECT_EQ(service.requestsTo("/2/users/show.json").at(0).queryValue("uid"), "17");

  Clock::advanceVirtual(3601);
  EXPECT_FALSE(client->isAuthValid());
  client->postStatus("late");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->tokenError.has_value(); }));
  EXPECT_EQ(recorder->tokenError->code, 21315);
  EXPECT_EQ(recorder->tokenError->description, "Token expired");
  EXPECT_TRUE(service.requestsTo("/2/statuses/update.json").empty());
  EXPECT_EQ(recorder->posts, 0);

  // remind_in 0 never expires.
  exchange(Json{{"access_token", "2.00tok"}, {"uid", "17"}, {"remind_in", 0}});
  Clock::advanceVirtual(100.0 * 365 * 24 * 3600);
  EXPECT_TRUE(client->isAuthValid());
}

TEST_F(SinaWeiboTest, BadTokenAnswersLeaveTheClientAsItWas) {
  exchange(Json{{"access_token", "2.00tok"}, {"uid", "17"}, {"remind_in", 60}});
  exchange(Json{{"access_token", "other"}});
  EXPECT_EQ(client->accessToken, "2.00tok");
  EXPECT_EQ(recorder->logIns, 1);
  EXPECT_FALSE(recorder->loginError);

  service.onText("/2/oauth2/access_token", "<html>error</html>", 500);
  client->didReceiveAuthorizationCode("abc");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->loginError.has_value(); }));
  EXPECT_EQ(recorder->loginError->code, 200);
  EXPECT_EQ(client->accessToken, "2.00tok");
  EXPECT_FALSE(client->isExchangingToken());
}

TEST_F(SinaWeiboTest, PageErrorsAreACancelOrAFailure) {
  client->didFailWithErrorInfo({{"error_code", "21330"}, {"error", "access_denied"}});
  EXPECT_EQ(recorder->cancels, 1);
  client->didFailWithErrorInfo({{"error_code", "21323"}, {"error_description", "bad request"}});
  ASSERT_TRUE(recorder->loginError);
  EXPECT_EQ(recorder->loginError->code, 21323);
  EXPECT_EQ(recorder->loginError->description, "bad request");
}

TEST_F(SinaWeiboTest, PostsReportTheirEndAndTokenRefusalsGoToTheTokenCallback) {
  exchange(Json{{"access_token", "2.00tok"}, {"uid", "17"}, {"remind_in", 3600}});
  service.onJson("/2/statuses/upload.json", Json{{"id", 1}});
  const auto jpeg = UIImageJPEGRepresentation(*UIImage::imageWithPixelSize(2, 2), 0.8);
  client->postStatus("pic", jpeg);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->posts == 1; }));
  EXPECT_FALSE(recorder->postError);
  const auto sent = service.requestsTo("/2/statuses/upload.json");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].queryValue("access_token"), "2.00tok");
  bool sawPng = false;
  for (const auto& part : sent[0].parts) {
    if (part.name == "pic") sawPng = part.content.rfind("\x89PNG", 0) == 0 && part.fileName == "file";
  }
  EXPECT_TRUE(sawPng);

  service.onJson("/2/statuses/update.json", Json{{"error_code", 21327}, {"error", "expired_token"}});
  client->postStatus("text");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->tokenError.has_value(); }));
  EXPECT_EQ(recorder->tokenError->code, 21327);
  EXPECT_EQ(recorder->posts, 1);

  client->logOut();
  EXPECT_EQ(recorder->logOuts, 1);
  EXPECT_FALSE(client->isLoggedIn());
  EXPECT_EQ(client->screenName, "读者");
}
