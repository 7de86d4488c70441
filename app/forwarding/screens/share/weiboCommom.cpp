/*
 * Maps each share platform to a table of keychain items and uses that one table to save, read and
 * delete the platform's authorisation. The service name comes from the platform's app key, while
 * each table entry supplies the account name and the record key. The process's three share clients
 * are filled from the same records through readAuthorizeData and then kept until reset() is
 * called. Because the keychain is read only while the clients are being made, a later save or
 * delete does not change clients that already exist.
 */
#include "app/forwarding/screens/share/weiboCommom.h"

#include <vector>

#include "app/forwarding/screens/share/RenRenWeibo.h"
#include "app/forwarding/data/share/ShareAccountKeys.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/screens/share/TencentWeibo.h"
#include "platform/core/Strings.h"
#include "platform/core/DateFormatter.h"
#include "platform/system/KeychainStore.h"

namespace {

struct ShareKeychainItem {
  const char* account;
  const char* recordKey;
  bool optional;  // written only when the record holds it
};

// The tables are static, so the returned pointer stays valid for the whole process; null means the
// number has no table. This switch and the one in serviceNameForWeibotype must accept the same
// numbers, because the callers test only this pointer before they dereference the service name.
const std::vector<ShareKeychainItem>* shareItemsOf(int weiboType) {
  static const std::vector<ShareKeychainItem> sina = {
      {"SinaAccessToken", weiboCommom::kAccessToken, false},
      {"SinaExpireTime", weiboCommom::kExpireTime, false},
      {"SinaUserScreenName", weiboCommom::kScreenName, true},
      {"SinaUserID", weiboCommom::kUserID, false}};
  static const std::vector<ShareKeychainItem> tencent = {
      {"TencentAccessToken", weiboCommom::kAccessToken, false},
      {"TencentOpenId", weiboCommom::kOpenId, false},
      {"TencentOpenKey", weiboCommom::kOpenKey, false},
      {"TencentExpireTime", weiboCommom::kExpireTime, false},
      {"TencentRefreshToken", weiboCommom::kRefreshToken, false},
      {"TencentUserName", weiboCommom::kUserName, false}};
  static const std::vector<ShareKeychainItem> netease = {
      {"NeteaseAccessToken", weiboCommom::kAccessToken, false},
      {"NeteaseExpireTime", weiboCommom::kExpireTime, false},
      {"NeteaseUserName", weiboCommom::kUserName, false}};
  static const std::vector<ShareKeychainItem> renren = {
      {"RenRenAccessToken", weiboCommom::kAccessToken, false},
      {"RenRenExpireTime", weiboCommom::kExpireTime, false},
      {"RenRenUserName", weiboCommom::kUserName, false}};
  switch (weiboType) {
    case weiboCommom::kSina: return &sina;
    case weiboCommom::kTencent: return &tencent;
    case weiboCommom::kNetease: return &netease;
    case weiboCommom::kRenRen: return &renren;
    default: return nullptr;
  }
}

}  // namespace

// The app key is part of the name, so items saved under one key are not found once the key
// changes. A key of "K1" gives "Marrowlight_K1_WeiBoShare".
std::optional<std::string> weiboCommom::serviceNameForWeibotype(int weiboType) {
  std::string key;
  switch (weiboType) {
    case kSina: key = ShareAccountKeys::sinaAppKey(); break;
    case kTencent: key = ShareAccountKeys::tencentAppKey(); break;
    case kNetease: key = ShareAccountKeys::neteaseAppKey(); break;
    case kRenRen: key = ShareAccountKeys::renrenAppKey(); break;
    default: return std::nullopt;
  }
  return "Marrowlight_" + key + "_WeiBoShare";
}

bool weiboCommom::saveAuthorizeData(const Record& record, int weiboType) {
  const auto* items = shareItemsOf(weiboType);
  if (!items || record.empty()) return false;
  const std::string service = *serviceNameForWeibotype(weiboType);
  auto& keychain = KeychainStore::shared();
  // A failure is remembered but neither stops the loop nor undoes earlier writes, so false can
  // mean that some of the items were stored.
  bool allStored = true;
  for (const auto& item : *items) {
    const auto value = record.find(item.recordKey);
    // The keychain item itself is left alone here. Saving a Sina record without a screen name
    // returns true if the other three writes succeed, and a screen name stored earlier stays.
    if (value == record.end()) {
      if (!item.optional) allStored = false;
      continue;
    }
    if (!keychain.setPassword(value->second, service, item.account)) allStored = false;
  }
  return allStored;
}

std::optional<weiboCommom::Record> weiboCommom::readAuthorizeData(int weiboType) {
  const auto* items = shareItemsOf(weiboType);
  if (!items) return std::nullopt;
  const std::string service = *serviceNameForWeibotype(weiboType);
  const auto& keychain = KeychainStore::shared();
  Record record;
  for (const auto& item : *items) {
    // An absent item adds no key, so the record can be partial and callers must expect keys to be
    // missing.
    if (auto value = keychain.passwordFor(service, item.account)) record[item.recordKey] = std::move(*value);
  }
  return record;
}

bool weiboCommom::deleteAuthorizeData(int weiboType) {
  const auto* items = shareItemsOf(weiboType);
  if (!items) return false;
  const std::string service = *serviceNameForWeibotype(weiboType);
  auto& keychain = KeychainStore::shared();
  bool allDeleted = true;
  for (const auto& item : *items) {
    // The loop goes on after a failure so that one missing item does not leave the others in the
    // keychain.
    if (!keychain.removePassword(service, item.account)) allDeleted = false;
  }
  return allDeleted;
}

std::string weiboCommom::expiryText(double secondsSince1970) {
  return DateFormatter::format(secondsSince1970, kExpiryPattern);
}

std::optional<double> weiboCommom::expiryFromText(const std::string& text) {
  return DateFormatter::parse(text, kExpiryPattern);
}

namespace {

// A missing key gives an empty string, so a partial record leaves the matching client field empty
// instead of failing.
std::string shareRecordValue(const weiboCommom::Record& record, const char* key) {
  const auto value = record.find(key);
  return value == record.end() ? std::string() : value->second;
}

weiboCommom::Clients makeShareClients() {
  weiboCommom::Clients clients;
  const std::string redirect = ShareAccountKeys::redirectURI();

  clients.sinaWeibo = std::make_shared<SinaWeibo>(ShareAccountKeys::sinaAppKey(), ShareAccountKeys::sinaAppSecret(), redirect);
  const auto sina = weiboCommom::readAuthorizeData(weiboCommom::kSina).value_or(weiboCommom::Record{});
  if (!sina.empty()) {
    clients.sinaWeibo->accessToken = shareRecordValue(sina, weiboCommom::kAccessToken);
    clients.sinaWeibo->expirationDate = weiboCommom::expiryFromText(shareRecordValue(sina, weiboCommom::kExpireTime));
    clients.sinaWeibo->userID = shareRecordValue(sina, weiboCommom::kUserID);
    clients.sinaWeibo->screenName = shareRecordValue(sina, weiboCommom::kScreenName);
  }

  clients.tencentWeibo =
      std::make_shared<TencentWeibo>(ShareAccountKeys::tencentAppKey(), ShareAccountKeys::tencentAppSecret(), redirect);
  const auto tencent = weiboCommom::readAuthorizeData(weiboCommom::kTencent).value_or(weiboCommom::Record{});
  if (!tencent.empty()) {
    auto& client = *clients.tencentWeibo;
    client.accessToken = shareRecordValue(tencent, weiboCommom::kAccessToken);
    // This expiry is stored as a plain number in text, not in kExpiryPattern, so it must not go
    // through expiryFromText. The user name item fills userID, since this platform's table has no
    // user ID item.
    client.expirationDate = Strings::doubleValue(shareRecordValue(tencent, weiboCommom::kExpireTime));
    client.userID = shareRecordValue(tencent, weiboCommom::kUserName);
    client.openId = shareRecordValue(tencent, weiboCommom::kOpenId);
    client.openKey = shareRecordValue(tencent, weiboCommom::kOpenKey);
    client.refreshToken = shareRecordValue(tencent, weiboCommom::kRefreshToken);
  }

  clients.renRenWeibo =
      std::make_shared<RenRenWeibo>(ShareAccountKeys::renrenAppKey(), ShareAccountKeys::renrenAppSecret(), redirect);
  const auto renren = weiboCommom::readAuthorizeData(weiboCommom::kRenRen).value_or(weiboCommom::Record{});
  if (!renren.empty()) {
    clients.renRenWeibo->accessToken = shareRecordValue(renren, weiboCommom::kAccessToken);
    clients.renRenWeibo->expirationDate = weiboCommom::expiryFromText(shareRecordValue(renren, weiboCommom::kExpireTime));
    clients.renRenWeibo->userID = shareRecordValue(renren, weiboCommom::kUserName);
  }
  return clients;
}

}  // namespace

namespace {

// Made on first use on the main thread and kept for the whole process.
std::unique_ptr<weiboCommom::Clients>& shareClientTable() {
  // The outer pointer is never deleted, so the clients are not torn down by static destruction at
  // exit. reset() can still empty the inner pointer.
  static auto* table = new std::unique_ptr<weiboCommom::Clients>();
  return *table;
}

}  // namespace

// The returned reference is good until reset(); code that needs a client for longer has to copy
// its shared_ptr.
const weiboCommom::Clients& weiboCommom::getAllWeiboInstances() {
  auto& table = shareClientTable();
  if (!table) table = std::make_unique<Clients>(makeShareClients());
  return *table;
}

void weiboCommom::reset() { shareClientTable().reset(); }
