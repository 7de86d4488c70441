/*
 * Derives media type, charset and length from the header fields at each call; nothing is cached,
 * so a changed header shows at once.
 */
#include "platform/net/HttpResponse.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// The casts to unsigned char matter: the cctype functions are undefined for negative char values.
std::string trimmedLower(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::string HttpResponse::mimeType() const {
  std::string type = headers.value("Content-Type");
  // Without a semicolon, find gives npos and substr keeps the whole text.
  return trimmedLower(std::string_view(type).substr(0, type.find(';')));
}

std::string HttpResponse::textEncodingName() const {
  std::string type = headers.value("Content-Type");
  size_t pos = 0;
  // Each round takes the text between two semicolons: `text/html; Charset="UTF-8"` yields `
  // Charset="UTF-8"`, then `utf-8`.
  while ((pos = type.find(';', pos)) != std::string::npos) {
    ++pos;
    size_t end = type.find(';', pos);
    std::string param(type.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
    size_t eq = param.find('=');
    if (eq != std::string::npos && trimmedLower(param.substr(0, eq)) == "charset") {
      std::string value = trimmedLower(param.substr(eq + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      return value;
    }
  }
  return {};
}

int64_t HttpResponse::expectedContentLength() const {
  std::string text = headers.value("Content-Length");
  int64_t n = -1;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole field must be a number: "12a", empty, negative and overflowing text all give -1.
  if (ec != std::errc() || ptr != text.data() + text.size() || n < 0) return -1;
  return n;
}
