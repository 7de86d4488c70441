#include "platform/kits/share/TencentOAuth.h"

#include <algorithm>
#include <mutex>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/kits/share/OAuthAuthorization.h"
#include "platform/kits/share/OutsidePlatform.h"
#include "platform/ui/UIApplication.h"

namespace tencent_oauth_detail {

// Every login object alive (main thread); a hand-back goes to the one it belongs to.
std::vector<TencentOAuth*>& logins() {
  static std::vector<TencentOAuth*>* list = new std::vector<TencentOAuth*>();
  return *list;
}

}  // namespace tencent_oauth_detail

std::shared_ptr<TencentOAuth> TencentOAuth::initWithAppId(const std::string& appId,
                                                          std::weak_ptr<TencentSessionDelegate> delegate) {
  return std::make_shared<TencentOAuth>(appId, std::move(delegate));
}

TencentOAuth::TencentOAuth(std::string appId, std::weak_ptr<TencentSessionDelegate> delegate)
    : appId_(std::move(appId)), delegate_(std::move(delegate)) {
  if (!appId_.empty()) {
    UIApplication::sharedApplication().inboundURLRouter().addScheme(OutsidePlatform::qq().schemeFor(appId_));
  }
  tencent_oauth_detail::logins().push_back(this);
}

TencentOAuth::~TencentOAuth() {
  auto& list = tencent_oauth_detail::logins();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool TencentOAuth::iphoneQQInstalled() { return OutsidePlatform::qq().isInstalled(); }

bool TencentOAuth::authorize(const std::vector<std::string>& permissions, bool inSafari) {
  (void)inSafari;
  const OutsidePlatform qq = OutsidePlatform::qq();
  OAuthAuthorization::Request login;
  login.authorizeURL = qq.setting("authorizeURL");
  if (appId_.empty() || login.authorizeURL.empty()) return false;
  login.clientIdName = "client_id";
  login.clientId = appId_;
  login.redirectURI = qq.redirectURIFor(appId_);
  login.responseType = "token";
  std::string scope;
  for (const std::string& permission : permissions) scope += (scope.empty() ? "" : ",") + permission;
  login.scope = scope;
  login.state = OAuthAuthorization::newState();
  state_ = login.state;
  if (!UIApplication::sharedApplication().openURL(OAuthAuthorization::authorizeAddress(login))) {
    state_.clear();
    std::weak_ptr<TencentSessionDelegate> delegate = delegate_;
    RunLoop::main().post([delegate] {
      if (auto d = delegate.lock()) d->tencentDidNotNetWork();
    });
  }
  return true;
}

bool TencentOAuth::CanHandleOpenURL(const std::string& url) {
  const std::string scheme = Strings::urlScheme(url);
  for (TencentOAuth* login : tencent_oauth_detail::logins()) {
    if (scheme == Strings::asciiLowercase(OutsidePlatform::qq().schemeFor(login->appId_))) return true;
  }
  return false;
}

bool TencentOAuth::HandleOpenURL(const std::string& url) {
  // A copy: a delegate may make or drop login objects.
  const std::vector<TencentOAuth*> list = tencent_oauth_detail::logins();
  for (TencentOAuth* login : list) {
    if (login->take(url)) return true;
  }
  return false;
}

bool TencentOAuth::take(const std::string& url) {
  if (state_.empty()) return false;
  auto values = OAuthAuthorization::readHandBack(url, OutsidePlatform::qq().redirectURIFor(appId_));
  if (!values || values->value("state") != state_) return false;
  state_.clear();
  auto delegate = delegate_.lock();
  const std::string error = values->value("error");
  const OAuthTokens tokens = OAuthAuthorization::tokensFrom(*values);
  if (error.empty() && !tokens.accessToken.empty() && !tokens.openId.empty()) {
    accessToken_ = tokens.accessToken;
    refreshToken_ = tokens.refreshToken;
    openId_ = tokens.openId;
    expirationDate_ = Clock::nowSeconds() + tokens.expiresIn;
    if (delegate) delegate->tencentDidLogin();
    return true;
  }
  if (delegate) delegate->tencentDidNotLogin(error == "access_denied" || error == "cancel");
  return true;
}
