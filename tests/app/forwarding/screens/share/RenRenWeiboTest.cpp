/*
 * Runs a RenRenWeibo client against a fake HTTP service on virtual time and checks what it reports
 * to its delegate and what it puts on the wire. Each fixture test scripts an answer for a path,
 * triggers a login or a post, then pumps the main run loop until the client or the recorder shows
 * the result. The scripted answer has to be in place before the call that uses it. A separate test
 * checks URL parsing and building without a client.
 */
#include "app/forwarding/screens/share/RenRenWeibo.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/VendorKitSettings.h"
#include "tests/support/FakeService.h"

namespace {

// Counts add up over a whole test, while the error fields keep only the latest value. A successful
// post sets postError back to empty; loginError and tokenError are never cleared.
class RenRenRecorder : public RenRenWeiboDelegate {
 public:
  void renrenweiboDidLogIn(RenRenWeibo&) override { ++logIns; }
  void renrenweiboLogInDidCancel(RenRenWeibo&) override { ++cancels; }
  void renrenweiboLogInDidFailWithError(RenRenWeibo&, const ShareError& error) override { loginError = error; }
  void renrenweiboAccessTokenInvalidOrExpired(RenRenWeibo&, const ShareError& error) override { tokenError = error; }
  void renrenweiboDidFinishedPostStatus(RenRenWeibo&, const std::optional<ShareError>& error) override {
    ++posts;
    postError = error;
  }
  int logIns = 0, cancels = 0, posts = 0;
  std::optional<ShareError> loginError, tokenError, postError;
};

class RenRenWeiboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    // The client is a fixture member, so it already exists when SetUp runs. The addresses set here
    // take effect because they are looked up after construction.
    VendorKitSettings::setValue("shareAccounts", "renrenOAuthURL", service.baseUrl());
    VendorKitSettings::setValue("shareAccounts", "renrenApiURL", service.baseUrl());
    client->setDelegate(recorder);
  }
  void TearDown() override {
    VendorKitSettings::setOverride(std::nullopt);
    Clock::useReal();
  }
  // Returns once the exchange is over, whether or not it logged in, so callers check the outcome
  // themselves.
  void exchange(const Json& answer) {
    service.onJson("/oauth/token", answer);
    client->didReceiveAuthorizationCode("c1");
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !client->isExchangingToken(); }));
  }
  // The count is the total since the test began, not the number of new posts.
  void waitForPost(int count) { ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->posts == count; })); }

  FakeService service;
  std::shared_ptr<RenRenWeibo> client = std::make_shared<RenRenWeibo>("rrkey", "rrsecret", "http://cb/");
  std::shared_ptr<RenRenRecorder> recorder = std::make_shared<RenRenRecorder>();
};

}  // namespace

TEST_F(RenRenWeiboTest, TheCodeGivesATokenAndTheUsersName) {
  // A token without a user is not a login: no callback arrives and the client stays logged out.
  exchange(Json{{"access_token", "rrtok"}, {"expires_in", 0}});
  EXPECT_EQ(recorder->logIns, 0);
  EXPECT_FALSE(client->isLoggedIn());

  // The name, not the id 9, ends up in userID.
  exchange(Json{{"access_token", "rrtok"}, {"expires_in", 0}, {"user", {{"id", 9}, {"name", "小明"}}}});
  EXPECT_EQ(recorder->logIns, 1);
  EXPECT_EQ(client->userID, "小明");
  // With expires_in 0 the login does not lapse: it is still valid after 1,576,800,000 virtual
  // seconds.
  Clock::advanceVirtual(50.0 * 365 * 24 * 3600);
  EXPECT_TRUE(client->isAuthValid());
  const auto sent = service.requestsTo("/oauth/token");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].queryValue("client_secret"), "rrsecret");
  EXPECT_EQ(sent[1].queryValue("code"), "c1");

  // This code is reported as a cancel.
  client->didFailWithErrorInfo({{"error_code", "21330"}});
  EXPECT_EQ(recorder->cancels, 1);
  EXPECT_EQ(client->authorizeParams().at("scope"), "publish_feed");
}

TEST_F(RenRenWeiboTest, FeedPostsAndTheirErrors) {
  // Without a login the post ends in the token callback.
  client->postStatusMessage("m", "t", "d", "http://x/");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return recorder->tokenError.has_value(); }));
  EXPECT_EQ(recorder->tokenError->code, 21315);
  EXPECT_EQ(recorder->tokenError->domain, "RenrenSDKErrorDomain");

  exchange(Json{{"access_token", "rrtok"}, {"expires_in", 3600}, {"user", {{"name", "n"}}}});
  service.onJson("/v2/feed/put", Json{{"response", {{"id", 1}}}});
  client->postStatusMessage("m a", "t", "d", "http://x/", std::string("http://x/p.png"));
  waitForPost(1);
  EXPECT_FALSE(recorder->postError);
  const auto sent = service.requestsTo("/v2/feed/put");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].queryValue("message"), "m a");
  EXPECT_EQ(sent[0].queryValue("imageUrl"), "http://x/p.png");
  EXPECT_EQ(sent[0].queryValue("access_token"), "rrtok");
  // The picture travels as an address in the query, so no multipart body is expected. A missing
  // header passes too.
  EXPECT_FALSE(sent[0].hasHeader("Content-Type") && sent[0].header("Content-Type").rfind("multipart", 0) == 0);

  // The inner error object becomes userInfo, and its textual code is mapped to 203.
  service.onJson("/v2/feed/put", Json{{"error", {{"code", "invalid_request"}}}});
  client->postStatusMessage("m", "t", "d", "http://x/");
  waitForPost(2);
  ASSERT_TRUE(recorder->postError);
  EXPECT_EQ(recorder->postError->code, 203);
  EXPECT_EQ(recorder->postError->userInfo, (Json{{"code", "invalid_request"}}));

  // A body that is not JSON gives 200, which is the client's own error code here; the HTTP status
  // was 500.
  service.onText("/v2/feed/put", "<html>oops</html>", 500);
  client->postStatusMessage("m", "t", "d", "http://x/");
  waitForPost(3);
  EXPECT_EQ(recorder->postError->code, 200);
}

TEST(RenRenWeiboRequestFormatTest, ReadsAndBuildsAddressesLikeTheSinaRequest) {
  EXPECT_EQ(RenRenWeiboRequest::getParamValueFromUrl("x://cb?code=12%2034&state=1", "code"), "12 34");
  // "de" is the tail of "code", so a plain search for "de=" would wrongly match.
  EXPECT_EQ(RenRenWeiboRequest::getParamValueFromUrl("x://cb?code=12%2034&state=1", "de"), std::nullopt);
  // The address already has a query, so the parameter is joined with "&", and the "&" inside the
  // value is escaped to keep it one parameter.
  EXPECT_EQ(RenRenWeiboRequest::serializeURL("http://h/p?a=1", {{"status", "a b&c"}}, "POST"), "http://h/p?a=1&status=a%20b%26c");
}
