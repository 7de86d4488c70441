#include "service/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/core/Json.h"

namespace {

std::string serviceLowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::optional<ServiceSettings> ServiceSettings::read(const std::string& dataFolder, std::string& error) {
  const std::string path = dataFolder + "/service.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  const auto json = parseJsonLenient(text.str());
  if (!json || !json->is_object()) {
    error = path + " is no JSON object";
    return std::nullopt;
  }
  ServiceSettings settings;
  auto textOf = [&](const char* key) {
    const auto it = json->find(key);
    return it != json->end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  settings.requestToken = textOf("requestToken");
  settings.requestKey = textOf("requestKey");
  settings.loginKey = textOf("loginKey");
  settings.pushAccessId = textOf("pushAccessId");
  settings.pushAccessKey = textOf("pushAccessKey");
  settings.pageSigningText = textOf("pageSigningText");
  settings.contentsAuthText = textOf("contentsAuthText");
  settings.kioskDesKey = textOf("kioskDesKey"), settings.kioskDesIv = textOf("kioskDesIv");
  settings.newspaperUnitId = textOf("newspaperUnitId"), settings.newspaperDigest = textOf("newspaperDigest");
  settings.cookieDomain = textOf("cookieDomain");
  if (auto it = json->find("shareAccounts"); it != json->end() && it->is_object()) {
    for (const auto& [name, value] : it->items()) {
      if (value.is_string()) settings.shareAccounts[name] = value.get<std::string>();
    }
  }
  if (const std::string cookie = textOf("sessionCookie"); !cookie.empty()) settings.sessionCookie = cookie;
  if (auto it = json->find("signatureWindowSeconds"); it != json->end() && it->is_number()) {
    settings.signatureWindowSeconds = it->get<double>();
  }
  if (auto it = json->find("sessionDays"); it != json->end() && it->is_number_integer()) {
    settings.sessionDays = it->get<int>();
  }
  if (settings.requestToken.empty() || settings.requestKey.size() < 8 || settings.loginKey.size() < 8) {
    error = path + ": requestToken, requestKey and loginKey (8 characters or more) are needed";
    return std::nullopt;
  }
  if (auto hosts = json->find("hosts"); hosts != json->end() && hosts->is_object()) {
    for (const auto& [role, names] : hosts->items()) {
      if (!names.is_array()) continue;
      for (const Json& name : names) {
        if (name.is_string()) settings.roleOfHost[serviceLowerCase(name.get<std::string>())] = role;
      }
    }
  }
  return settings;
}

std::string ServiceSettings::roleFor(const std::string& hostField) const {
  std::string host = hostField;
  if (const size_t colon = host.rfind(':'); colon != std::string::npos && host.find(']') == std::string::npos) {
    host.erase(colon);
  }
  const auto it = roleOfHost.find(serviceLowerCase(host));
  return it == roleOfHost.end() ? std::string() : it->second;
}

std::string ServiceSettings::hostOf(const std::string& role) const {
  for (const auto& [host, hostRole] : roleOfHost) {
    if (hostRole == role) return host;
  }
  return {};
}
