#include "app/foundation/ServiceCall.h"

#include <cmath>

#include "app/foundation/ConfigUtil.h"
#include "app/foundation/GlobalEncoder.h"
#include "platform/core/Clock.h"
#include "platform/core/JsonValues.h"
#include "platform/crypto/Md5.h"

const SigningPolicy SigningPolicy::convention{true, false, SigningPolicy::Values::EncodedUtf8};
const SigningPolicy SigningPolicy::everyEntry{false, true, SigningPolicy::Values::Encoded};
const SigningPolicy SigningPolicy::everyEntryAsIs{false, true, SigningPolicy::Values::AsTheyAre};
const SigningPolicy SigningPolicy::olderForm{false, true, SigningPolicy::Values::EncodedUtf8};

namespace {

constexpr const char* kSettingsParentKey = "serviceSecurity";
constexpr const char* kRequestTokenSetting = "requestToken";
constexpr const char* kRequestKeySetting = "requestKey";

std::string written(SigningPolicy::Values values, const std::string& text) {
  switch (values) {
    case SigningPolicy::Values::Encoded: return GlobalEncoder::URLEncodedBytes(text);
    case SigningPolicy::Values::EncodedUtf8: return GlobalEncoder::URLEncodedString(text).value_or("");
    case SigningPolicy::Values::AsTheyAre: break;
  }
  return text;
}

}  // namespace

std::string ServiceCall::pairs(const SigningPolicy& policy, const Entries& entries) {
  std::string text;
  for (const auto& [name, value] : entries) {
    if (value.empty() && !policy.keepsEmpty) continue;
    text += "&" + name + "=" + written(policy.values, value);
  }
  return text;
}

std::string ServiceCall::signedQuery(const SigningPolicy& policy, const Entries& entries, const std::string& token,
                                     const std::string& key) {
  std::string query = "token=" + token;
  if (policy.timeAfterToken) query += "&_time=" + timeStamp();
  query += pairs(policy, entries);
  return query + "&inf_enc=" + Md5::hex(query + "&DESKey=" + key);
}

std::string ServiceCall::signedQuery(const SigningPolicy& policy, const Json& params, const std::string& token,
                                     const std::string& key) {
  return signedQuery(policy, entries(params), token, key);
}

std::string ServiceCall::signedQuery(const SigningPolicy& policy, const Json& params) {
  return signedQuery(policy, params, requestToken(), requestKey());
}

ServiceCall::Entries ServiceCall::entries(const Json& params) {
  Entries list;
  if (!params.is_object()) return list;
  for (const auto& [name, value] : params.items()) list.emplace_back(name, JsonValues::text(value).value_or(""));
  return list;
}

std::string ServiceCall::requestToken() { return ConfigUtil::StringWithKey(kRequestTokenSetting, kSettingsParentKey); }

std::string ServiceCall::requestKey() { return ConfigUtil::StringWithKey(kRequestKeySetting, kSettingsParentKey); }

std::string ServiceCall::timeStamp() {
  return std::to_string(static_cast<long long>(std::trunc(Clock::nowSeconds() * 1000.0)));
}
