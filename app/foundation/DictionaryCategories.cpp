#include "app/foundation/DictionaryCategories.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "platform/core/Strings.h"

namespace {

const Json* member(const Json& dictionary, const std::string& key) {
  if (!dictionary.is_object()) return nullptr;
  auto found = dictionary.find(key);
  return found == dictionary.end() ? nullptr : &*found;
}

std::string numberText(const Json& number) {
  if (number.is_boolean()) return number.get<bool>() ? "1" : "0";
  if (number.is_number_integer()) return number.dump();
  return Strings::numberDescription(number.get<double>());
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// A plain decimal number: optional sign, digits, optional fraction.
std::optional<Json> parseDecimal(std::string_view text) {
  text = trimmed(text);
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  bool fraction = false;
  if (i < text.size() && text[i] == '.') {
    fraction = true;
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0 || i != text.size()) return std::nullopt;

  const std::string copy(text);
  if (!fraction) {
    errno = 0;
    const long long value = std::strtoll(copy.c_str(), nullptr, 10);
    if (errno == 0) return Json(static_cast<int64_t>(value));
  }
  return Json(std::strtod(copy.c_str(), nullptr));
}

}  // namespace

std::optional<std::string> NSStringValueForKey(const Json& dictionary, const std::string& key) {
  const Json* value = member(dictionary, key);
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number() || value->is_boolean()) return numberText(*value);
  return std::nullopt;
}

std::optional<Json> NSNumberValueForKey(const Json& dictionary, const std::string& key) {
  const Json* value = member(dictionary, key);
  if (!value) return std::nullopt;
  if (value->is_number()) return *value;
  if (value->is_boolean()) return Json(value->get<bool>() ? 1 : 0);
  if (value->is_string()) return parseDecimal(value->get_ref<const std::string&>());
  return std::nullopt;
}

const Json* verifiedObjectForKey(const Json& dictionary, const std::string& key) {
  const Json* value = member(dictionary, key);
  return value && !value->is_null() ? value : nullptr;
}

void setNoNilObject(Json& dictionary, const std::optional<Json>& value, const std::string& key) {
  if (dictionary.is_null()) dictionary = Json::object();
  if (!dictionary.is_object()) return;
  dictionary[key] = value ? *value : Json("");
}
