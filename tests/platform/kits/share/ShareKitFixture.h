/*
 * Sets up a virtual clock, a fake open platform and a delegate that records what comes back, so
 * share tests can run whole request and hand-back round trips within the process. Vendor settings
 * point the kits at the platform's URLs, and LoopbackOutsideApp stands for the app on the other
 * side. A URL coming back enters through the delegate, which notes it, picks the handler by scheme
 * and, for the SDKs, receives the parsed result in its own callbacks. The kits, settings, clock
 * and run loop are shared by the process, so each test must reset them at its end.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/kits/VendorKitSettings.h"
#include "platform/kits/share/UMSocial.h"
#include "platform/kits/share/WXApi.h"
#include "platform/kits/share/WeiboSDK.h"
#include "platform/ui/UIApplication.h"
#include "tests/support/FakeOpenPlatform.h"
#include "tests/support/LoopbackOutsideApp.h"

namespace share_kit_test {

// The schemes are the platform's prefix and the id: "wx" + id, "tencent" + id, "wb" + key.
constexpr const char* kWechatId = "d930ea5d5a258f4f";
constexpr const char* kWechatSecret = "db26cf271d99e85225a23d9260a80299";
constexpr const char* kQQId = "1104532311";
constexpr const char* kQQKey = "Uo1cb4ZrQ5";
constexpr const char* kWeiboKey = "2045436852";
constexpr const char* kWeiboRedirect = "http://redirect.weibo.test/callback";

// The application delegate's URL entry, as the client routes hand-backs: the
// Weibo SDK for "wb<key>:", the share service (or, for tests of the messaging
// SDK alone, WeChat's SDK with this delegate) for "wx<id>:" and "tencent<id>:".
class RoutingDelegate : public UIApplicationDelegate, public WXApiDelegate, public WeiboSDKDelegate {
 public:
  // Notes the URL and its source before routing, so refused URLs are recorded too. The scheme is
  // compared in lower case, but the handlers get the URL as it came.
  bool openURL(UIApplication&, const std::string& url, const std::string& source) override {
    urls.push_back(url);
    sources.push_back(source);
    const std::string lower = Strings::asciiLowercase(url);
    if (lower.starts_with(Strings::asciiLowercase(std::string("wb") + kWeiboKey + ":"))) {
      return WeiboSDK::handleOpenURL(url, this);
    }
    // Only the URL is lowercased for this comparison, so kWechatId must itself stay in lower case
    // for the match to work.
    if (wechatToSdk && lower.starts_with(std::string("wx") + kWechatId + ":")) {
      return WXApi::handleOpenURL(url, this);
    }
    return UMSocialSnsService::handleOpenURL(url);
  }
  void onReq(const BaseReq& request) override { requests.push_back(clone(request)); }
  // Each response adds a code, but only message answers add a text. The two lists share their
  // indices as long as a test gets nothing but message answers.
  void onResp(const BaseResp& response) override {
    responseCodes.push_back(response.errCode);
    if (auto* sent = dynamic_cast<const SendMessageToWXResp*>(&response)) sentTexts.push_back(sent->errStr);
  }
  // A status is noted for each response, a login only for an authorize response, so weiboLogins
  // can be the shorter list.
  void didReceiveWeiboResponse(const WBBaseResponse& response) override {
    if (auto* login = dynamic_cast<const WBAuthorizeResponse*>(&response)) weiboLogins.push_back(*login);
    weiboStatus.push_back(response.statusCode);
  }

  // Copies a request by its real type so that it outlives the callback and can still be told apart
  // by dynamic_cast. A new request type needs its own branch here, or it is cut down to a BaseReq.
  static std::shared_ptr<BaseReq> clone(const BaseReq& request) {
    if (auto* show = dynamic_cast<const ShowMessageFromWXReq*>(&request))
      return std::make_shared<ShowMessageFromWXReq>(*show);
    if (auto* get = dynamic_cast<const GetMessageFromWXReq*>(&request))
      return std::make_shared<GetMessageFromWXReq>(*get);
    if (auto* launch = dynamic_cast<const LaunchFromWXReq*>(&request))
      return std::make_shared<LaunchFromWXReq>(*launch);
    return std::make_shared<BaseReq>(request);
  }

  bool wechatToSdk = false;
  // Filled together, one entry each per opened URL, so equal indices belong together.
  std::vector<std::string> urls, sources;
  std::vector<std::shared_ptr<BaseReq>> requests;
  std::vector<int> responseCodes;
  std::vector<std::string> sentTexts;
  std::vector<WBAuthorizeResponse> weiboLogins;
  std::vector<int> weiboStatus;
};

class ShareKitFixture : public ::testing::Test {
 protected:
  // The clock turns virtual before the run loop and the application are reset, so whatever the
  // test schedules is timed by the virtual clock.
  void SetUp() override {
    Clock::useVirtual();
    RunLoop::main().reset();
    app().reset();
    FakeOpenPlatform::Client wechat;
    wechat.id = kWechatId;
    wechat.secret = kWechatSecret;
    wechat.redirectURI = std::string("wx") + kWechatId + "://oauth";
    wechat.scope = "snsapi_userinfo";
    platform.addClient(wechat);
    FakeOpenPlatform::Client qq;
    qq.id = kQQId;
    qq.redirectURI = std::string("tencent") + kQQId + "://oauth";
    qq.scope = "get_user_info,get_simple_userinfo,add_t";
    // This client and the Weibo one get their tokens in the hand-back URL itself, so their
    // settings below need no token URL; the WeChat client has a secret and a token URL instead.
    qq.tokensInHandBack = true;
    qq.tokensInFragment = true;
    platform.addClient(qq);
    FakeOpenPlatform::Client weibo;
    weibo.id = kWeiboKey;
    weibo.redirectURI = kWeiboRedirect;
    weibo.scope = "all";
    weibo.tokensInHandBack = true;
    weibo.handBack = std::string("wb") + kWeiboKey + "://response";
    weibo.handBackExtra = "type=authorize&status_code=0";
    platform.addClient(weibo);
    VendorKitSettings::setOverride(Json{
        {"wechat",
         {{"installed", true},
          {"authorizeURL", platform.authorizeURL()},
          {"tokenURL", platform.tokenURL()},
          {"messageURL", platform.messageURL()}}},
        {"qq", {{"installed", true}, {"authorizeURL", platform.authorizeURL()}}},
        {"weibo", {{"installed", true}, {"authorizeURL", platform.authorizeURL()}}}});
    delegate = std::make_shared<RoutingDelegate>();
    app().setDelegate(delegate);
    outsideApp = std::make_unique<LoopbackOutsideApp>();
  }
  // Lets the outside app finish its pending work, for at most 10 seconds, before it is destroyed.
  // The kits are reset next, and the real clock returns last, after the run loop has been emptied.
  void TearDown() override {
    RunLoop::main().runUntil([&] { return outsideApp->pending() == 0; }, 10);
    outsideApp.reset();
    UMSocialSnsService::reset();
    WXApi::reset();
    WeiboSDK::reset();
    VendorKitSettings::setOverride(std::nullopt);
    app().reset();
    RunLoop::main().reset();
    Clock::useReal();
  }
  static UIApplication& app() { return UIApplication::sharedApplication(); }
  // Turns the main run loop until the condition holds or 10 seconds have passed; the result tells
  // which, so callers must check it.
  static bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 10); }

  FakeOpenPlatform platform;
  std::shared_ptr<RoutingDelegate> delegate;
  std::unique_ptr<LoopbackOutsideApp> outsideApp;
};

}  // namespace share_kit_test
