/*
 * Takes WeChat, QQ and Weibo logins through a fake open platform and checks the one answer each
 * request gets. The kit opens an authorisation page in outsideApp, which comes back to the
 * application by URL; WeChat then trades the returned code for tokens, while QQ's tokens are
 * already in the hand-back. LoginTest adds ids and keys to ShareKitFixture, whose platform,
 * outsideApp and delegate the tests steer and inspect. The login helper covers a full round trip,
 * and tests that must act before the answer start the click handler themselves.
 */
#include <gtest/gtest.h>

#include "platform/kits/share/TencentOAuth.h"
#include "platform/kits/share/UMSocialSnsPlatform.h"
#include "tests/platform/kits/share/ShareKitFixture.h"

namespace share_login_test {


class LoginTest : public share_kit_test::ShareKitFixture {
 protected:
  void SetUp() override {
    // The base goes first, because the ids below are set on top of what it prepares. The tests
    // look for these same ids later in the page requests.
    ShareKitFixture::SetUp();
    UMSocialData::setAppKey("507fcab25270157b37000010");
    UMSocialWechatHandler::setWXAppId(share_kit_test::kWechatId, share_kit_test::kWechatSecret, "http://share.client.test");
    UMSocialQQHandler::setQQWithAppId(share_kit_test::kQQId, share_kit_test::kQQKey, "http://share.client.test");
  }
  // A login as the login screen starts it; waits for its answer.
  UMSocialResponseEntity login(const std::string& platformName) {
    // Empty until the callback runs, which tells no answer yet apart from a failed one. The
    // callback writes to this local by reference, so the helper stays here until it has the answer
    // or the wait runs out.
    std::optional<UMSocialResponseEntity> answer;
    UMSocialSnsPlatformManager::getSocialPlatformWithName(platformName)
        ->loginClickHandler(nullptr, UMSocialControllerService::defaultControllerService(), true,
                            [&](const UMSocialResponseEntity& entity) {
                              // Catches a repeated answer while the loop is still turning in this
                              // helper.
                              EXPECT_FALSE(answer) << "a second answer";
                              answer = entity;
                            });
    EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
    // If the wait ran out, the test has already been marked as failed; the default entity spares
    // the caller from reading an empty optional.
    return answer.value_or(UMSocialResponseEntity());
  }
};

// What QQ's login object tells its delegate.
class QQListener : public TencentSessionDelegate {
 public:
  void tencentDidLogin() override { events.push_back("login"); }
  // One callback reports two outcomes, and the flag tells a user's refusal from any other failure.
  void tencentDidNotLogin(bool cancelled) override { events.push_back(cancelled ? "cancelled" : "failed"); }
  void tencentDidNotNetWork() override { events.push_back("no network"); }
  // Kept in order of arrival, so a test can compare the whole sequence and would notice an extra
  // event.
  std::vector<std::string> events;
};

}  // namespace share_login_test

using share_login_test::LoginTest;

TEST_F(LoginTest, WechatLoginChecksRedirectAndScopeAndTradesTheCodeForTheFourValues) {
  std::vector<std::string> lines;
  Log::setLevel(Log::Level::Debug);
  // Records the whole login at debug level; the lines are searched for secrets at the end, after
  // the trade has shown which code was used.
  Log::setSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
  const UMSocialResponseEntity answer = login(UMShareToWechatSession);
  Log::setSink(nullptr);
  Log::setLevel(Log::Level::Info);

  EXPECT_EQ(answer.responseCode, UMSResponseCodeSuccess);
  EXPECT_EQ(answer.platformName, UMShareToWechatSession);
  const auto accounts = UMSocialAccountManager::socialAccountDictionary();
  ASSERT_EQ(accounts.count(UMShareToWechatSession), 1u);
  const UMSocialAccountEntity& account = accounts.at(UMShareToWechatSession);
  EXPECT_EQ(account.accessToken, platform.tokens().accessToken);
  EXPECT_EQ(account.refreshToken, platform.tokens().refreshToken);
  EXPECT_EQ(account.openId, platform.tokens().openId);
  EXPECT_EQ(account.unionId, platform.tokens().unionId);
  // For WeChat the usid is the openId, not the unionId.
  EXPECT_EQ(account.usid, platform.tokens().openId);
  // The lifetime is stored as a point in time: with a clock at 1000, a lifetime of 7200 seconds
  // gives 8200.
  EXPECT_EQ(account.expirationDate, Clock::nowSeconds() + 7200);
  EXPECT_TRUE(UMSocialAccountManager::isOauthAndTokenNotExpired(UMShareToWechatSession));

  // The page got our id, our hand-back address and the scope; the code was traded
  // with the secret, in the body.
  ASSERT_EQ(platform.authorizeRequests().size(), 1u);
  const FakeService::Request page = platform.authorizeRequests()[0];
  EXPECT_EQ(page.queryValue("appid"), share_kit_test::kWechatId);
  // The hand-back address uses the application's own scheme, wx followed by the app id, which is
  // how the page's answer finds its way back.
  EXPECT_EQ(page.queryValue("redirect_uri"), std::string("wx") + share_kit_test::kWechatId + "://oauth");
  EXPECT_EQ(page.queryValue("scope"), "snsapi_userinfo");
  EXPECT_EQ(page.queryValue("response_type"), "code");
  // The state ties a hand-back to this request; one with another state is ignored, as the forged
  // hand-backs below show.
  EXPECT_EQ(page.queryValue("state").size(), 32u);
  ASSERT_EQ(platform.tokenRequests().size(), 1u);
  const FakeService::Request trade = platform.tokenRequests()[0];
  EXPECT_EQ(trade.method, "POST");
  EXPECT_EQ(trade.formValue("secret"), share_kit_test::kWechatSecret);
  EXPECT_EQ(trade.formValue("grant_type"), "authorization_code");
  EXPECT_TRUE(trade.query.empty());
  // One entry means one hand-back, and it names the application the URL came from.
  EXPECT_EQ(delegate->sources, std::vector<std::string>{"com.tencent.xin"});
  for (const std::string& line : lines) {
    // Both tokens, the app secret and the one-time code must stay out of the log. The openId is
    // not searched for.
    for (const std::string& secret : {platform.tokens().accessToken, platform.tokens().refreshToken,
                                      std::string(share_kit_test::kWechatSecret), trade.formValue("code")}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST_F(LoginTest, ACancelAndARefusedCodeFailWithTheirTexts) {
  platform.setUserRefuses(true);
  UMSocialResponseEntity cancelled = login(UMShareToWechatSession);
  EXPECT_EQ(cancelled.responseCode, UMSResponseCodeCancel);
  EXPECT_EQ(cancelled.message, UMSocialSnsService::kLoginCancelledText);

  platform.setUserRefuses(false);
  // Here the user agrees and the page hands back a code, but the trade fails. The message is
  // therefore the platform's text, where the cancel above carries the kit's own.
  platform.setRefuseCodes(true);
  UMSocialResponseEntity refused = login(UMShareToWechatSession);
  EXPECT_EQ(refused.responseCode, UMSResponseCodeGetNoUidFromOauth);
  EXPECT_EQ(refused.message, FakeOpenPlatform::kInvalidCodeText);
  // Neither failure has left an account behind.
  EXPECT_TRUE(UMSocialAccountManager::socialAccountDictionary().empty());

  // A scope the platform does not grant this app: refused in the hand-back, no trade.
  platform.setRefuseCodes(false);
  // Id, secret and redirect address are those of the normal login, so the scope decides: the kit
  // asks for snsapi_userinfo and this client has snsapi_base.
  FakeOpenPlatform::Client narrow;
  narrow.id = share_kit_test::kWechatId;
  narrow.secret = share_kit_test::kWechatSecret;
  narrow.redirectURI = std::string("wx") + share_kit_test::kWechatId + "://oauth";
  narrow.scope = "snsapi_base";
  platform.addClient(narrow);
  // The refused code above already made a trade, so the count is compared with this value and not
  // with 0.
  const size_t trades = platform.tokenRequests().size();
  UMSocialResponseEntity unscoped = login(UMShareToWechatSession);
  EXPECT_EQ(unscoped.responseCode, UMSResponseCodeFaild);
  EXPECT_EQ(platform.tokenRequests().size(), trades);

  // A page that cannot be opened at all.
  outsideApp->setRefusing(true);
  std::optional<UMSocialResponseEntity> answer;
  UMSocialSnsPlatformManager::getSocialPlatformWithName(UMShareToQQ)
      ->loginClickHandler(nullptr, UMSocialControllerService::defaultControllerService(), true,
                          [&](const UMSocialResponseEntity& e) { answer = e; });
  // No page opens and nothing has to come back, so the answer is there once the loop is idle.
  RunLoop::main().runUntilIdle();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->responseCode, UMSResponseCodeNetworkError);
}

TEST_F(LoginTest, ComingBackWithoutAHandBackIsACancelAfterTheGrace) {
  // A redirect address the platform does not know: its page shows an error and
  // nothing comes back.
  VendorKitSettings::setValue("wechat", "redirectURI", "wx{appid}://elsewhere");
  std::optional<UMSocialResponseEntity> answer;
  UMSocialSnsPlatformManager::getSocialPlatformWithName(UMShareToWechatSession)
      ->loginClickHandler(nullptr, UMSocialControllerService::defaultControllerService(), true,
                          [&](const UMSocialResponseEntity& e) { answer = e; });
  // The error page must have been shown before the application becomes active again, or the return
  // would not follow a visit to the page.
  ASSERT_TRUE(waitFor([&] { return outsideApp->pages().size() == 1; }));
  EXPECT_EQ(outsideApp->pages()[0], (std::pair<int, std::string>{400, FakeOpenPlatform::kBadRedirectText}));
  UMSocialSnsService::applicationDidBecomeActive();
  // The grace is tested from both sides: 0.1 before its end there is no answer yet, and 0.2 later,
  // 0.1 past the end, the login counts as cancelled.
  RunLoop::main().runFor(UMSocialSnsService::kHandBackGraceSeconds - 0.1);
  EXPECT_FALSE(answer);
  RunLoop::main().runFor(0.2);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->responseCode, UMSResponseCodeCancel);
  EXPECT_TRUE(platform.tokenRequests().empty());
}

TEST_F(LoginTest, OnlyAHandBackToTheRedirectAddressWithTheWaitingStateIsTaken) {
  std::optional<UMSocialResponseEntity> answer;
  outsideApp->setIdle(true);  // the page never answers; the test forges hand-backs
  UMSocialSnsPlatformManager::getSocialPlatformWithName(UMShareToWechatSession)
      ->loginClickHandler(nullptr, UMSocialControllerService::defaultControllerService(), true,
                          [&](const UMSocialResponseEntity& e) { answer = e; });
  // The page is opened within the click handler call itself, so it can be read without turning the
  // loop.
  const std::string page = outsideApp->opened().at(0);
  // Skips the six characters of "state=" and takes the rest of the address, which works only while
  // state is its last parameter.
  const std::string state = page.substr(page.find("state=") + 6);
  const std::string base = std::string("wx") + share_kit_test::kWechatId + "://";
  // Each forgery breaks one thing. The first has the right address and a wrong state; the other
  // two have the right state, but an address that merely begins with the expected one, so a plain
  // prefix comparison would let them through.
  for (const std::string& forged : {base + "oauth?code=CODE1&state=other", base + "oauthx?code=CODE1&state=" + state,
                                    base + "oauth.evil/x?code=CODE1&state=" + state}) {
    app().handleOpenURL(forged, "elsewhere");
  }
  RunLoop::main().runUntilIdle();
  EXPECT_FALSE(answer);
  EXPECT_TRUE(platform.tokenRequests().empty());
  // The real one, in upper case scheme letters, is taken.
  app().handleOpenURL(Strings::uppercase(std::string("wx") + share_kit_test::kWechatId) + "://oauth?code=CODE1&state=" + state, "com.tencent.xin");
  // The dropped hand-backs have not ended the waiting login, and just one trade follows. Only the
  // presence of an answer is checked, because the test made up CODE1 itself.
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
  EXPECT_EQ(platform.tokenRequests().size(), 1u);
}

TEST_F(LoginTest, QQGivesItsTokensInTheHandBackAndItsLoginObjectTellsItsDelegate) {
  const UMSocialResponseEntity answer = login(UMShareToQQ);
  ASSERT_EQ(answer.responseCode, UMSResponseCodeSuccess);
  const UMSocialAccountEntity account = UMSocialAccountManager::socialAccountDictionary().at(UMShareToQQ);
  EXPECT_EQ(account.accessToken, platform.tokens().accessToken);
  EXPECT_EQ(account.refreshToken, platform.tokens().refreshToken);
  EXPECT_EQ(account.openId, platform.tokens().openId);
  const FakeService::Request page = platform.authorizeRequests().back();
  EXPECT_EQ(page.queryValue("client_id"), share_kit_test::kQQId);
  EXPECT_EQ(page.queryValue("response_type"), "token");
  EXPECT_EQ(page.queryValue("scope"), "get_user_info,get_simple_userinfo,add_t");
  // With response_type token, the tokens come in the hand-back, so there is no code to trade.
  EXPECT_TRUE(platform.tokenRequests().empty());

  // The login object on its own: a refusal, then a page that cannot be opened.
  auto listener = std::make_shared<share_login_test::QQListener>();
  auto oauth = TencentOAuth::initWithAppId(share_kit_test::kQQId, listener);
  platform.setUserRefuses(true);
  // True means only that the request was started; the outcome comes later through the listener.
  ASSERT_TRUE(oauth->authorize({"get_user_info"}, false));
  ASSERT_TRUE(waitFor([&] { return listener->events.size() == 1; }));
  outsideApp->setRefusing(true);
  // Still true although the page cannot be opened: that failure, too, is told to the listener and
  // not through the return value.
  ASSERT_TRUE(oauth->authorize({"get_user_info"}, false));
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(listener->events, (std::vector<std::string>{"cancelled", "no network"}));
  EXPECT_EQ(oauth->accessToken(), "");
}

TEST_F(LoginTest, WeiboAnswersAnAuthorisationOnlyForItsOwnRequest) {
  ASSERT_TRUE(WeiboSDK::registerApp(share_kit_test::kWeiboKey));
  // An answer nobody asked for is dropped.
  EXPECT_FALSE(app().handleOpenURL(std::string("wb") + share_kit_test::kWeiboKey +
                                       "://response?type=authorize&status_code=0&uid=1&access_token=x&state=s",
                                   "elsewhere"));
  auto request = WBAuthorizeRequest::request();
  request->redirectURI = share_kit_test::kWeiboRedirect;
  request->scope = "all";
  ASSERT_TRUE(WeiboSDK::sendRequest(*request));
  // A count of exactly 1 also shows that the unrequested answer above did not reach the delegate.
  ASSERT_TRUE(waitFor([&] { return delegate->weiboLogins.size() == 1; }));
  EXPECT_EQ(delegate->weiboLogins[0].userID, platform.tokens().userId);
  EXPECT_EQ(delegate->weiboLogins[0].accessToken, platform.tokens().accessToken);
  EXPECT_EQ(delegate->weiboLogins[0].statusCode, WeiboSDKResponseStatusCodeSuccess);
  EXPECT_EQ(platform.authorizeRequests().back().queryValue("redirect_uri"), share_kit_test::kWeiboRedirect);

  // A share answer is passed on as what it is.
  EXPECT_TRUE(app().handleOpenURL(std::string("wb") + share_kit_test::kWeiboKey +
                                      "://response?type=message&status_code=-1",
                                  "com.sina.weibo"));
  // A share answer is taken with no request waiting, unlike an authorisation. Its status -1
  // arrives as a user cancel in weiboStatus, and the login list keeps its single entry.
  EXPECT_EQ(delegate->weiboStatus.back(), WeiboSDKResponseStatusCodeUserCancel);
  EXPECT_EQ(delegate->weiboLogins.size(), 1u);
}
