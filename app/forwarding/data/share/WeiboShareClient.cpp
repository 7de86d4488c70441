#include "app/forwarding/data/share/WeiboShareClient.h"

#include "platform/core/Clock.h"

WeiboShareClient::WeiboShareClient(std::string appKey, std::string appSecret, std::string appRedirectURI)
    : appKey_(std::move(appKey)), appSecret_(std::move(appSecret)), appRedirectURI_(std::move(appRedirectURI)) {}

bool DatedWeiboShareClient::isLoggedIn() const {
  return !userID.empty() && !accessToken.empty() && expirationDate.has_value();
}

bool DatedWeiboShareClient::isAuthorizeExpired() const {
  return !expirationDate || Clock::nowSeconds() > *expirationDate;
}
