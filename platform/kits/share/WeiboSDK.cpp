#include "platform/kits/share/WeiboSDK.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Strings.h"
#include "platform/kits/share/OAuthAuthorization.h"
#include "platform/kits/share/OutsidePlatform.h"
#include "platform/ui/UIApplication.h"

namespace weibo_sdk_detail {

struct State {
  std::string appKey;
  std::string pendingState;
};

State& state() {
  static State* s = new State();
  return *s;
}

}  // namespace weibo_sdk_detail

bool WeiboSDK::registerApp(const std::string& appKey) {
  if (appKey.empty()) return false;
  weibo_sdk_detail::state().appKey = appKey;
  UIApplication::sharedApplication().inboundURLRouter().addScheme(OutsidePlatform::weibo().schemeFor(appKey));
  return true;
}

bool WeiboSDK::isWeiboAppInstalled() { return OutsidePlatform::weibo().isInstalled(); }

bool WeiboSDK::sendRequest(const WBBaseRequest& request) {
  weibo_sdk_detail::State& s = weibo_sdk_detail::state();
  auto* authorize = dynamic_cast<const WBAuthorizeRequest*>(&request);
  const OutsidePlatform weibo = OutsidePlatform::weibo();
  if (!authorize || s.appKey.empty()) return false;
  OAuthAuthorization::Request login;
  login.authorizeURL = weibo.setting("authorizeURL");
  if (login.authorizeURL.empty()) return false;
  login.clientIdName = "client_id";
  login.clientId = s.appKey;
  login.redirectURI = authorize->redirectURI;
  login.scope = authorize->scope;
  login.responseType = "token";
  login.state = OAuthAuthorization::newState();
  s.pendingState = login.state;
  return UIApplication::sharedApplication().openURL(OAuthAuthorization::authorizeAddress(login));
}

bool WeiboSDK::handleOpenURL(const std::string& url, WeiboSDKDelegate* delegate) {
  weibo_sdk_detail::State& s = weibo_sdk_detail::state();
  if (s.appKey.empty()) return false;
  auto values = OAuthAuthorization::readHandBack(url, OutsidePlatform::weibo().redirectURIFor(s.appKey));
  if (!values) return false;
  const std::string type = values->value("type");
  const int status = static_cast<int>(Strings::integerValue(values->value("status_code")));
  if (type == "authorize") {
    if (s.pendingState.empty() || values->value("state") != s.pendingState) {
      Log::warning("weibo: an authorisation answer to no request of ours was dropped");
      return false;
    }
    s.pendingState.clear();
    WBAuthorizeResponse response;
    response.statusCode = status;
    const OAuthTokens tokens = OAuthAuthorization::tokensFrom(*values);
    response.userID = tokens.userId;
    response.accessToken = tokens.accessToken;
    response.refreshToken = tokens.refreshToken;
    if (tokens.expiresIn > 0) response.expirationDate = Clock::nowSeconds() + tokens.expiresIn;
    if (delegate) delegate->didReceiveWeiboResponse(response);
    return true;
  }
  if (type == "message") {
    WBSendMessageToWeiboResponse response;
    response.statusCode = status;
    if (delegate) delegate->didReceiveWeiboResponse(response);
    return true;
  }
  if (type == "payment") {
    WBPaymentResponse response;
    response.statusCode = status;
    if (delegate) delegate->didReceiveWeiboResponse(response);
    return true;
  }
  return false;
}

void WeiboSDK::reset() { weibo_sdk_detail::state() = weibo_sdk_detail::State(); }
