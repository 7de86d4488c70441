#include "platform/net/QueryBuilder.h"

#include "platform/core/Strings.h"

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
  return Strings::percentEncode(bytes, Strings::kURLReservedCharacters);
}
