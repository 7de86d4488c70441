#include "service/ServiceExchange.h"

#include <algorithm>

#include "platform/core/Strings.h"

bool ServiceRequest::hasQuery(const std::string& name) const {
  return std::any_of(query.begin(), query.end(), [&](const auto& pair) { return pair.first == name; });
}

std::string ServiceRequest::queryValue(const std::string& name) const {
  for (const auto& [key, value] : query) {
    if (key == name) return value;
  }
  return {};
}

std::string ServiceRequest::formValue(const std::string& name) const {
  for (const auto& [key, value] : form) {
    if (key == name) return value;
  }
  return {};
}

std::optional<std::string> ServiceRequest::textField(const std::string& name) const {
  for (const auto& [key, value] : form) {
    if (key == name) return value;
  }
  for (const ServiceFormPart& field : parts) {
    if (field.name == name && field.fileName.empty()) return field.content;
  }
  return std::nullopt;
}

std::string ServiceRequest::cookie(const std::string& name) const {
  const auto it = cookies.find(name);
  return it == cookies.end() ? std::string() : it->second;
}

const ServiceFormPart* ServiceRequest::part(const std::string& name) const {
  for (const auto& p : parts) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

ServiceAnswer ServiceAnswer::json(const Json& value, int status) {
  ServiceAnswer answer;
  answer.status = status;
  answer.body = jsonCompact(value);
  return answer;
}

ServiceAnswer ServiceAnswer::html(std::string page) {
  ServiceAnswer answer;
  answer.contentType = "text/html; charset=utf-8";
  answer.body = std::move(page);
  return answer;
}

ServiceAnswer ServiceAnswer::refusal(int status, const std::string& message, int errorCode) {
  Json body = {{"result", 0}};
  if (errorCode != 0) body["errorCode"] = errorCode;
  body["errorMsg"] = message;
  return json(body, status);
}

ServiceAnswer ServiceAnswer::file(std::string path, std::string contentType) {
  ServiceAnswer answer;
  answer.filePath = std::move(path);
  answer.contentType = std::move(contentType);
  return answer;
}

bool decodeServiceForm(const std::string& text, std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string_view rest(text);
  while (!rest.empty()) {
    const size_t amp = rest.find('&');
    const std::string_view item = rest.substr(0, amp);
    if (!item.empty()) {
      const size_t eq = item.find('=');
      std::string key(item.substr(0, eq));
      std::string value(eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1));
      std::replace(key.begin(), key.end(), '+', ' ');
      std::replace(value.begin(), value.end(), '+', ' ');
      const auto decodedKey = Strings::percentDecode(key);
      const auto decodedValue = Strings::percentDecode(value);
      if (!decodedKey || !decodedValue) return false;
      pairs.emplace_back(*decodedKey, *decodedValue);
    }
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  return true;
}
