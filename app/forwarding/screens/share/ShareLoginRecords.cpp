/*
 * Turns a logged-in share client into a key-value record, saves it under its platform's type, and
 * logs the event of binding or unbinding an account. Each store overload builds its record with
 * the matching builder and returns what saveAuthorizeData reports. No state is kept between calls.
 * Storing and logging are separate steps, so a caller that wants both must make both calls.
 */
#include "app/forwarding/screens/share/ShareLoginRecords.h"

#include "app/forwarding/screens/share/RenRenWeibo.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/screens/share/TencentWeibo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "platform/core/Format.h"

namespace {

// The optional is tested for presence, not for its value: an expiry of 0 still goes through
// expiryText, while a missing one gives an empty text, so the record holds its expiry key either
// way.
std::string shareLoginExpiry(const std::optional<double>& seconds) {
  return seconds ? weiboCommom::expiryText(*seconds) : std::string();
}

}  // namespace

weiboCommom::Record ShareLoginRecords::sinaRecord(const SinaWeibo& client) {
  return {{weiboCommom::kAccessToken, client.accessToken},
          {weiboCommom::kExpireTime, shareLoginExpiry(client.expirationDate)},
          {weiboCommom::kUserID, client.userID},
          {weiboCommom::kScreenName, client.screenName}};
}

// The expiry goes in as the number itself with six decimals, 3600 becoming "3600.000000", not as
// expiryText output like in the other two records.
weiboCommom::Record ShareLoginRecords::tencentRecord(const TencentWeibo& client) {
  return {{weiboCommom::kOpenId, client.openId},
          {weiboCommom::kOpenKey, client.openKey},
          {weiboCommom::kAccessToken, client.accessToken},
          {weiboCommom::kRefreshToken, client.refreshToken},
          {weiboCommom::kExpireTime, stringWithFormat("%lf", client.expirationDate)},
          {weiboCommom::kUserName, client.userID}};
}

weiboCommom::Record ShareLoginRecords::renrenRecord(const RenRenWeibo& client) {
  return {{weiboCommom::kAccessToken, client.accessToken},
          {weiboCommom::kExpireTime, shareLoginExpiry(client.expirationDate)},
          {weiboCommom::kUserName, client.userID}};
}

bool ShareLoginRecords::store(const SinaWeibo& client) {
  return weiboCommom::saveAuthorizeData(sinaRecord(client), weiboCommom::kSina);
}

bool ShareLoginRecords::store(const TencentWeibo& client) {
  return weiboCommom::saveAuthorizeData(tencentRecord(client), weiboCommom::kTencent);
}

bool ShareLoginRecords::store(const RenRenWeibo& client) {
  return weiboCommom::saveAuthorizeData(renrenRecord(client), weiboCommom::kRenRen);
}

void ShareLoginRecords::logBinding(int weiboType, bool bound) {
  struct Event {
    const char* bindName;
    const char* bindText;
    const char* unbindName;
    const char* unbindText;
  };
  const Event* event = nullptr;
  static const Event kSinaEvent{"bindsinaweibo", "绑定新浪微博", "unbindsinaweibo", "解绑新浪微博"};
  static const Event kTencentEvent{"bindtencentweibo", "绑定腾讯微博", "unbindtencentweibo", "解绑腾讯微博"};
  static const Event kRenRenEvent{"bindrenren", "绑定人人", "unbindrenren", "解绑人人"};
  if (weiboType == weiboCommom::kSina) event = &kSinaEvent;
  if (weiboType == weiboCommom::kTencent) event = &kTencentEvent;
  if (weiboType == weiboCommom::kRenRen) event = &kRenRenEvent;
  // A type that matches none of the three platforms leaves the pointer null and logs nothing.
  if (!event) return;
  VAVirOdezEd().logEventWithAppid("", bound ? event->bindName : event->unbindName,
                                  bound ? event->bindText : event->unbindText);
}
