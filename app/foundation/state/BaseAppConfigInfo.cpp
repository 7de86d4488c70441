#include "app/foundation/state/BaseAppConfigInfo.h"

#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/PrivateDocuments.h"
#include "app/foundation/QMDESEncrypt.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/crypto/Md5.h"

namespace {

AppState& app() { return AppState::shared(); }

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

bool signingWanted(bool enabled, const std::string& token, const std::string& key) {
  return enabled && !token.empty() && !key.empty();
}

// The base and the query joined by "?" (none added after a trailing "?"), with
// every "(null)" a missing value left removed.
std::string joinedUrl(const std::string& base, const std::string& query) {
  std::string url = !base.empty() && base.back() == '?' ? base + query : base + "?" + query;
  replaceAll(url, "(null)", "");
  return url;
}

// The parameters plus "_time", as hex DES of their pretty-printed JSON.
std::string encipheredParameters(const Json& params, const std::string& key) {
  Json copy = params.is_object() ? params : Json::object();
  copy["_time"] = BaseApi::getSystemTimeStamp();
  std::string json = BaseApi::getJsonStringWithDictionary(copy).value_or("");
  return QMDESEncrypt::encryptUseDesByHex(json, key).value_or("");
}

std::string encodedValue(const Json& params, const std::string& key) {
  std::string text = DictionaryValues::optionalText(params, key).value_or("");
  return text.empty() ? text : GlobalEncoder::URLEncodedString(text).value_or("");
}

}  // namespace

std::string BaseAppConfigInfo::getProductIDString() { return app().productInfo()->productID; }
std::string BaseAppConfigInfo::getProductVersion() { return kProductVersion; }
std::string BaseAppConfigInfo::getShareIDString() { return app().productInfo()->shareID; }

bool BaseAppConfigInfo::isNetWorkReachable() { return getCurrentReachabilityStatus() != 0; }
int BaseAppConfigInfo::getCurrentReachabilityStatus() { return app().currentReachabilityStatus(); }

int64_t BaseAppConfigInfo::getMessageCenterUnreadCount() { return app().messageCenterUnreadCount(); }
void BaseAppConfigInfo::setMessageCenterUnreadCount(int64_t count) { app().setMessageCenterUnreadCount(count); }
int64_t BaseAppConfigInfo::getNoticeUnReadCount() { return app().noticeUnReadCount(); }
void BaseAppConfigInfo::setNoticeUnReadCount(int64_t count) { app().setNoticeUnReadCount(count); }
bool BaseAppConfigInfo::hasNewVersion() { return app().hasNewVersion(); }
void BaseAppConfigInfo::setHasNewVersion(bool hasNew) { app().setHasNewVersion(hasNew); }
int64_t BaseAppConfigInfo::getCheckUpdateResult() { return app().checkUpdateResult(); }
void BaseAppConfigInfo::setCheckUpdateResult(int64_t result) { app().setCheckUpdateResult(result); }

int64_t BaseAppConfigInfo::getNewArrivalNewFeedbackMsgCount() {
  return app().arrivalNewMessagesCounter().feedbackCount();
}

void BaseAppConfigInfo::setNewArrivalNewFeedbackMsgCount(int64_t count) {
  app().arrivalNewMessagesCounter().setFeedbackCount(count);
}

bool BaseAppConfigInfo::hasFlowerConfig() { return app().flowerConfig() != nullptr; }

void BaseAppConfigInfo::setFlowerConfig(std::shared_ptr<const FlowerConfigInfo> config) {
  app().setFlowerConfig(std::move(config));
}

std::shared_ptr<FlowerConfigInfo> BaseAppConfigInfo::getFlowerConfigPersonal() {
  auto config = app().flowerConfig();
  return config ? config->flowerConfigPersonal() : nullptr;
}

std::shared_ptr<FlowerConfigInfo> BaseAppConfigInfo::getFlowerConfigSubscribe() {
  auto config = app().flowerConfig();
  return config ? config->flowerConfigSubscribe() : nullptr;
}

std::string BaseAppConfigInfo::applicationPrivateDocumentsDirectory() { return PrivateDocuments::folder(); }

std::optional<std::string> BaseAppConfigInfo::constructQMHeadPicUrl(const std::optional<std::string>& url,
                                                                    int width, int height) {
  if (!url) return std::nullopt;
  if (width < 1 || height < 1) return url;
  std::string rewritten = *url;
  replaceAll(rewritten, kHeadPicSizeMarker,
             "psize=" + std::to_string(width) + "_" + std::to_string(height) + "c");
  return rewritten;
}

std::optional<std::string> BaseAppConfigInfo::constructQMHeadPicOriginUrl(const std::optional<std::string>& url) {
  if (!url) return std::nullopt;
  std::string rewritten = *url;
  replaceAll(rewritten, kHeadPicSizeMarker, "psize=origin");
  return rewritten;
}

std::optional<std::string> BaseAppConfigInfo::getApiURLWithBaseURLString(const std::string& base,
                                                                         const Json& params,
                                                                         const std::string& token,
                                                                         const std::string& deskey,
                                                                         bool securityPolicyEnabled) {
  if (!params.is_null() && !params.is_object()) return std::nullopt;
  std::string query = signingWanted(securityPolicyEnabled, token, deskey)
                          ? BaseApi::signedQueryString(params, token, deskey)
                          : BaseApi::parameterPairs(params, true);
  return joinedUrl(base, query);
}

std::optional<std::string> BaseAppConfigInfo::getThirdAuthApiURLWithBaseURLString(const std::string& base,
                                                                                  const Json& params,
                                                                                  const std::string& token,
                                                                                  const std::string& deskey,
                                                                                  bool securityPolicyEnabled) {
  if (!params.is_null() && !params.is_object()) return std::nullopt;
  if (!signingWanted(securityPolicyEnabled, token, deskey)) {
    return joinedUrl(base, BaseApi::parameterPairs(params, true));
  }
  // The login kits' ids go as they are (the passport server reads them raw).
  std::string query;
  if (params.is_object()) {
    for (auto& [key, value] : params.items()) {
      (void)value;
      query += "&" + key + "=" + DictionaryValues::optionalText(params, key).value_or("");
    }
  }
  query += "&enc=" + Md5::hex(token + getThirdAuthTimeStamp() + deskey);
  return joinedUrl(base, query);
}

std::optional<std::string> BaseAppConfigInfo::getWXThridAuthorizationApiURLWithBaseURLString(
    const std::string& base, const Json& params, const std::string& token, const std::string& deskey,
    bool securityPolicyEnabled) {
  return getThirdAuthApiURLWithBaseURLString(base, params, token, deskey, securityPolicyEnabled);
}

std::optional<std::string> BaseAppConfigInfo::getUrlStringByhttpGetType(const std::string& base,
                                                                        const std::string& token,
                                                                        const std::string& deskey,
                                                                        const Json& params,
                                                                        bool useTokenSecurityPolicy) {
  if (useTokenSecurityPolicy) {
    return base + "?token=" + token + "&sn=" + encipheredParameters(params, deskey);
  }
  if (!params.is_object()) return base;
  std::string query;
  for (auto& [key, value] : params.items()) {
    (void)value;
    query += (query.empty() ? "" : "&") + key + "=" + encodedValue(params, key);
  }
  return base + "?" + query;
}

Json BaseAppConfigInfo::getParamsDictionaryByhttpPostType(const std::string& token, const std::string& deskey,
                                                         const Json& params, bool useTokenSecurityPolicy) {
  Json body = Json::object();
  if (useTokenSecurityPolicy) {
    body["token"] = token;
    body["sn"] = encipheredParameters(params, deskey);
    return body;
  }
  if (params.is_object()) {
    for (auto& [key, value] : params.items()) {
      (void)value;
      body[key] = encodedValue(params, key);
    }
  }
  return body;
}

std::optional<std::string> BaseAppConfigInfo::getJsonStringWithDictionary(const Json& value) {
  return BaseApi::getJsonStringWithDictionary(value);
}

std::string BaseAppConfigInfo::getSystemTimeStamp() { return BaseApi::getSystemTimeStamp(); }

std::string BaseAppConfigInfo::getThirdAuthTimeStamp() {
  return DateFormatter::format(Clock::nowSeconds(), "yyyy-MM-dd");
}
