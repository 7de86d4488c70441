#include "app/me/data/AppVersionCheck.h"

#include "app/foundation/Asyhttp_request.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Strings.h"

namespace app_version_check_detail {

// The leading integer of a text as a sign and a run of digits without leading
// zeros (blanks before it skipped, as an integer value is read); compared
// exactly, so a long version text never overflows.
struct LeadingInteger {
  bool negative = false;
  std::string digits;  // "" for 0
};

LeadingInteger leadingInteger(const std::string& text) {
  LeadingInteger value;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) value.negative = text[i++] == '-';
  while (i < text.size() && text[i] == '0') ++i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') value.digits += text[i++];
  if (value.digits.empty()) value.negative = false;
  return value;
}

int compareMagnitude(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

bool greaterThan(const LeadingInteger& a, const LeadingInteger& b) {
  if (a.negative != b.negative) return b.negative;
  const int magnitude = compareMagnitude(a.digits, b.digits);
  return a.negative ? magnitude < 0 : magnitude > 0;
}

bool flagOf(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  return value && JsonValues::flag(*value);
}

}  // namespace app_version_check_detail

std::string AppVersionCheck::cleanVersion(const std::string& version) {
  std::string cleaned = version;
  for (const char* removed : {"\r", "\n", " ", "\u3000"}) cleaned = Strings::replaceAll(cleaned, removed, "");
  return cleaned;
}

bool AppVersionCheck::digitFormGreater(const std::string& a, const std::string& b) {
  namespace d = app_version_check_detail;
  std::string left = Strings::replaceAll(a, ".", "");
  std::string right = Strings::replaceAll(b, ".", "");
  const size_t leftLength = Strings::utf16Length(left);
  const size_t rightLength = Strings::utf16Length(right);
  if (leftLength < rightLength) left.append(rightLength - leftLength, '0');
  if (rightLength < leftLength) right.append(leftLength - rightLength, '0');
  return d::greaterThan(d::leadingInteger(left), d::leadingInteger(right));
}

bool AppVersionCheck::isVersionNewer(const std::string& a, const std::string& b) {
  if (Strings::equals(a, b, Strings::kCaseInsensitive)) return false;
  return digitFormGreater(a, b);
}

std::string AppVersionCheck::installedVersion() { return NSBundle::mainBundle().shortVersion(); }

std::optional<std::string> AppVersionCheck::ignoredVersion() {
  marrowLitSqlite store;
  store.createTable_AppVesion();
  if (!store.GetAppVesionFromTable() || !store.appversion || store.appversion->empty()) return std::nullopt;
  return store.appversion;
}

bool AppVersionCheck::ignoreVersion(const std::string& version) {
  marrowLitSqlite store;
  store.createTable_AppVesion();
  const bool saved = store.saveAppVersionNum(version);
  NSUserDefaults::standardUserDefaults().setString(version, kIgnoredVersionKey);
  return saved;
}

std::string AppVersionCheck::getAppVersionTobeCompared() {
  const std::string installed = installedVersion();
  const auto ignored = ignoredVersion();
  if (ignored && digitFormGreater(*ignored, installed)) return *ignored;
  return installed;
}

std::string AppVersionCheck::apkId() {
  std::string id = NSBundle::mainBundle().bundleIdentifier();
  if (!ConfigUtil::appIsDistributionVersion()) id += kDevelopmentSuffix;
  return id;
}

std::string AppVersionCheck::requestUrl() {
  const std::string host = ServiceHosts::appsHost();
  if (host.empty()) return "";
  const Json params = {{"clientType", kClientType}, {"apkid", apkId()}};
  return BaseAppConfigInfo::getApiURLWithBaseURLString(host + kApkInfosPath, params, BaseApi::requestToken(),
                                                       BaseApi::requestKey(), true)
      .value_or("");
}

AppVersionCheck::Exchange AppVersionCheck::fetch(double timeoutSeconds) {
  Exchange exchange;
  const std::string url = requestUrl();
  if (url.empty()) return exchange;
  Asyhttp_request request;
  request.setFTimeOut(timeoutSeconds);
  request.GetDataWithUrl(url);
  exchange.statusCode = request.netStatusCode();
  exchange.body.assign(request.revData().begin(), request.revData().end());
  return exchange;
}

AppVersionCheck::ReplyContent AppVersionCheck::readReply(const std::string& body) {
  namespace d = app_version_check_detail;
  ReplyContent content;
  const auto json = parseJsonLenient(body);
  if (!json || !json->is_object()) return content;
  content.isObject = true;
  content.hasEntries = !json->empty();
  content.resultIsOne = DictionaryValues::text(*json, "result") == "1";
  const Json* msg = DictionaryValues::member(*json, "msg");
  const Json* info = msg && msg->is_object() ? DictionaryValues::member(*msg, "apkInfo") : nullptr;
  if (!info || !info->is_object()) return content;
  ApkInfo apk;
  apk.version = cleanVersion(DictionaryValues::text(*info, "version"));
  apk.downloadUrl = DictionaryValues::text(*info, "downloadurl");
  apk.isForcedUpdate = d::flagOf(*info, "isForcedUpdate");
  apk.needTooltip = d::flagOf(*info, "needTooltip");
  apk.tooltipUrl = DictionaryValues::text(*info, "tooltipUrl");
  apk.isForcedTooltip = d::flagOf(*info, "isForcedTooltip");
  apk.message = DictionaryValues::text(*info, "message");
  content.apkInfo = std::move(apk);
  return content;
}

void AppVersionCheck::postCheckUpdateNotification() {
  NSNotificationCenter::defaultCenter().postNotificationName(kUserCheckUpdateFinished);
}
