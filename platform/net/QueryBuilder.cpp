#include "platform/net/QueryBuilder.h"

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

QueryBuilder& QueryBuilder::add(std::string_view key, std::string_view value) {
  return addRaw(encodeComponent(key), encodeComponent(value));
}

QueryBuilder& QueryBuilder::addRaw(std::string_view key, std::string_view value) {
  if (!text_.empty()) text_ += '&';
  text_.append(key);
  text_ += '=';
  text_.append(value);
  return *this;
}

std::string QueryBuilder::appendedTo(std::string_view url) const {
  std::string out(url);
  if (text_.empty()) return out;
  out += (out.find('?') == std::string::npos) ? '?' : '&';
  out += text_;
  return out;
}

std::string QueryBuilder::encodeComponent(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (isUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string QueryBuilder::decodeComponent(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%' && i + 2 < text.size()) {
      int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += (plusIsSpace && c == '+') ? ' ' : c;
  }
  return out;
}
