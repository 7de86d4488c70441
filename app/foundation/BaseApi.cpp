#include "app/foundation/BaseApi.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <regex>

#include "app/foundation/ConfigUtil.h"
#include "app/foundation/DictionaryCategories.h"
#include "app/foundation/GlobalEncoder.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpClient.h"

namespace {

constexpr const char* kSettingsParentKey = "serviceSecurity";
constexpr const char* kRequestTokenSetting = "requestToken";
constexpr const char* kRequestKeySetting = "requestKey";

// The text a parameter is sent with, or "" when it is left out.
std::string parameterText(const Json& params, const std::string& key) {
  return NSStringValueForKey(params, key).value_or("");
}

// The members of a status-200 JSON object reply, into `reply`. False when the
// text is no JSON object with members.
bool mergeJsonObject(const std::string& text, Json& reply) {
  auto parsed = parseJsonLenient(BaseApi::replaceTheImplicitCharacter(text));
  if (!parsed || !parsed->is_object() || parsed->empty()) return false;
  for (auto& [key, value] : parsed->items()) reply[key] = value;
  return true;
}

struct ParsedReply {
  std::optional<Json> dictionary;
  bool parsedObject = false;
};

ParsedReply readReply(const HttpResponse& response, bool needResponseCode, const char* logFormat) {
  ParsedReply result;
  Json reply = Json::object();
  if (response.statusCode == 200 && !response.body.empty()) {
    result.parsedObject = mergeJsonObject(response.bodyText(), reply);
  } else {
    char line[64];
    std::snprintf(line, sizeof line, logFormat, response.statusCode);
    Log::info(line);
  }
  if (needResponseCode) reply[BaseApi::kStatusCodeKey] = response.statusCode;
  if (!reply.empty()) result.dictionary = std::move(reply);
  return result;
}

std::string withQuery(const std::string& url, const std::string& query) { return url + "?" + query; }

}  // namespace

std::string BaseApi::requestToken() {
  return ConfigUtil::StringWithKey(kRequestTokenSetting, kSettingsParentKey);
}

std::string BaseApi::requestKey() {
  return ConfigUtil::StringWithKey(kRequestKeySetting, kSettingsParentKey);
}

std::string BaseApi::paramsEncodedString(const std::string& text) {
  if (text.empty()) return "";
  return GlobalEncoder::URLEncodedString(text).value_or("");
}

std::string BaseApi::getSystemTimeStamp() {
  auto milliseconds = static_cast<long long>(std::trunc(Clock::nowSeconds() * 1000.0));
  char text[32];
  std::snprintf(text, sizeof text, "%lld", milliseconds);
  return text;
}

std::string BaseApi::parameterPairs(const Json& params, bool encode) {
  std::string pairs;
  if (!params.is_object()) return pairs;
  for (auto& [key, value] : params.items()) {
    (void)value;
    std::string text = parameterText(params, key);
    if (text.empty()) continue;
    pairs += "&" + key + "=" + (encode ? paramsEncodedString(text) : text);
  }
  return pairs;
}

std::string BaseApi::signedQueryString(const Json& params, const std::string& token,
                                       const std::string& key) {
  std::string query = "token=" + token + "&_time=" + getSystemTimeStamp() + parameterPairs(params, true);
  return query + "&inf_enc=" + Md5::hex(query + "&DESKey=" + key);
}

std::string BaseApi::getApiURLParamStringWithDictionary(const Json& params) {
  return signedQueryString(params, requestToken(), requestKey());
}

std::string BaseApi::getApiURLParamString(const Json& params) {
  std::string pairs = parameterPairs(params, true);
  return pairs.empty() ? pairs : pairs.substr(1);
}

std::optional<Json> BaseApi::httpGetWithUrl(const std::string& url, const Json& params, bool useToken,
                                            bool needResponseCode) {
  std::string address = url;
  if (params.is_object()) {
    address = withQuery(url, useToken ? getApiURLParamStringWithDictionary(params)
                                      : getApiURLParamString(params));
  }
  HttpRequest request(address);
  request.setTimeout(kTimeoutSeconds);
  HttpResponse response = HttpClient::shared().send(request);
  return readReply(response, needResponseCode, "httpGet-responseCode[%d]").dictionary;
}

std::optional<Json> BaseApi::httpPostWithUrl(const std::string& url, const Json& formValue,
                                             const Json& postValue, bool multiFileMode,
                                             bool needResponseCode) {
  std::string address = url;
  if (formValue.is_object() && !formValue.empty()) {
    address = withQuery(url, getApiURLParamStringWithDictionary(formValue));
  }

  MultipartForm form;
  if (postValue.is_object()) {
    for (auto& [key, value] : postValue.items()) {
      if (key != kFilesKey) {
        form.addField(key, parameterText(postValue, key));
        continue;
      }
      if (!value.is_object()) continue;
      const char* field = multiFileMode ? "files" : "file";
      for (size_t i = 0; i < value.size(); ++i) {
        auto file = value.find(std::to_string(i));
        if (file == value.end() || !file->is_binary()) continue;
        form.addFile(field, "upfile" + std::to_string(i) + ".jpg", kFileContentType, file->get_binary());
      }
    }
  }

  HttpRequest request(address, "POST");
  request.setTimeout(kTimeoutSeconds);
  request.setMultipartForm(std::move(form));
  HttpResponse response = HttpClient::shared().send(request);
  ParsedReply reply = readReply(response, needResponseCode, "httpPost-responseCode:[%d]");
  if (reply.parsedObject) (*reply.dictionary)[kJsonResultKey] = response.bodyText();
  return reply.dictionary;
}

std::string BaseApi::replaceTheImplicitCharacter(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!inString) {
      if (c == '"') inString = true;
      out += c;
      continue;
    }
    switch (c) {
      case '"': inString = false; out += c; break;
      case '\\':
        out += c;
        if (i + 1 < text.size()) out += text[++i];
        break;
      case '\a': out += "\\u0007"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\v': out += "\\u000b"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

std::string BaseApi::replaceTheImplicitEncCharacter(const std::string& text) {
  static const std::pair<const char*, const char*> kEscapes[] = {
      {"%07", "\\a"}, {"%08", "\\b"}, {"%0C", "\\f"}, {"%0A", "\\n"},
      {"%0D", "\\r"}, {"%09", "\\t"}, {"%0B", "\\v"}};
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& [encoded, escape] : kEscapes) {
      if (text.compare(i, 3, encoded) == 0) {
        out += escape;
        i += 3;
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

std::string BaseApi::getKeyValueWithKey(const std::string& key, const std::string& url) {
  // The key is matched literally: a pattern character in a key would otherwise
  // change the pattern (or make it invalid).
  static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
  const std::string literalKey = std::regex_replace(key, kSpecial, R"(\$&)");
  const std::regex pattern("(^|&|\\?)+" + literalKey + "=+([^&]*)(&|$)", std::regex::icase);
  std::string value;
  for (auto it = std::sregex_iterator(url.begin(), url.end(), pattern); it != std::sregex_iterator(); ++it) {
    value = (*it)[2].str();
  }
  return value;
}

std::optional<std::string> BaseApi::getJsonStringWithDictionary(const Json& value) {
  if (value.is_null()) return std::nullopt;
  return jsonPretty(value);
}
