#include "platform/ui/NSURLRequest.h"

#include "platform/core/Strings.h"

void NSURLRequest::setValueForHTTPHeaderField(std::string value, std::string field) {
  for (auto& [name, v] : headerFields) {
    if (Strings::equals(name, field, Strings::kCaseInsensitive)) {
      v = std::move(value);
      return;
    }
  }
  headerFields.emplace_back(std::move(field), std::move(value));
}

std::string NSURLRequest::valueForHTTPHeaderField(const std::string& field) const {
  for (auto& [name, v] : headerFields) {
    if (Strings::equals(name, field, Strings::kCaseInsensitive)) return v;
  }
  return "";
}

std::string NSURLRequest::scheme() const {
  auto colon = URL.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  for (size_t i = 0; i < colon; ++i) {
    char c = URL[i];
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) return "";
  }
  return Strings::lowercase(URL.substr(0, colon));
}

std::string NSURLRequest::host() const {
  auto start = URL.find("://");
  if (start == std::string::npos) {
    // "jsbridge:NotificationReady" has its command right after the colon.
    auto colon = URL.find(':');
    if (colon == std::string::npos) return "";
    start = colon + 1;
  } else {
    start += 3;
  }
  auto end = URL.find_first_of("/?#", start);
  return URL.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
