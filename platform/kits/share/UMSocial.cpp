#include "platform/kits/share/UMSocial.h"

#include "platform/core/Clock.h"
#include "platform/kits/share/internal/UMSocialSession.h"

std::map<std::string, UMSocialAccountEntity> UMSocialAccountManager::socialAccountDictionary() {
  return UMSocialSession::shared()->accounts();
}

bool UMSocialAccountManager::isOauthAndTokenNotExpired(const std::string& platformName) {
  const auto accounts = UMSocialSession::shared()->accounts();
  auto it = accounts.find(platformName);
  return it != accounts.end() && !it->second.accessToken.empty() && it->second.expirationDate > Clock::nowSeconds();
}

void UMSocialAccountManager::removeAccount(const std::string& platformName) {
  UMSocialSession::shared()->removeAccount(platformName);
}

UMSocialData& UMSocialData::defaultData() {
  static UMSocialData* data = new UMSocialData();
  return *data;
}

void UMSocialData::setAppKey(const std::string& appKey) { UMSocialSession::shared()->setAppKey(appKey); }

std::string UMSocialData::appKey() { return UMSocialSession::shared()->appKey(); }

void UMSocialWechatHandler::setWXAppId(const std::string& appId, const std::string& appSecret,
                                       const std::string& url) {
  (void)url;
  UMSocialSession::shared()->setWechat(appId, appSecret);
}

void UMSocialQQHandler::setQQWithAppId(const std::string& appId, const std::string& appKey, const std::string& url) {
  (void)url;
  UMSocialSession::shared()->setQQ(appId, appKey);
}

void UMSocialQQHandler::setSupportWebView(bool supported) { UMSocialSession::shared()->setQQWebView(supported); }

bool UMSocialQQHandler::isSupportWebView() { return UMSocialSession::shared()->qqWebView(); }

bool UMSocialSnsService::handleOpenURL(const std::string& url) { return UMSocialSession::shared()->handleOpenURL(url); }

void UMSocialSnsService::applicationDidBecomeActive() { UMSocialSession::shared()->applicationDidBecomeActive(); }

void UMSocialSnsService::reset() {
  UMSocialSession::shared()->reset();
  UMSocialData::defaultData().extConfig = UMSocialExtConfig();
}
