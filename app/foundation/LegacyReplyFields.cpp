#include "app/foundation/LegacyReplyFields.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/core/Strings.h"

namespace {

const Json& nullValue() {
  static const Json value;
  return value;
}

const Json& valueAt(const Json& item, const char* key) {
  const Json* found = LegacyReplyFields::member(item, key);
  return found ? *found : nullValue();
}

int64_t clampToInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

}  // namespace

const Json* LegacyReplyFields::member(const Json& item, const char* key) {
  if (!item.is_object()) return nullptr;
  auto it = item.find(key);
  return it == item.end() ? nullptr : &*it;
}

const Json* LegacyReplyFields::list(const Json& item, const char* key) {
  const Json* found = member(item, key);
  return found && found->is_array() ? found : nullptr;
}

const Json* LegacyReplyFields::object(const Json& item, const char* key) {
  const Json* found = member(item, key);
  return found && found->is_object() ? found : nullptr;
}

std::string LegacyReplyFields::textOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) return Strings::numberDescription(value.get<double>());
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  return {};
}

int64_t LegacyReplyFields::integerOf(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    return number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
               ? std::numeric_limits<int64_t>::max()
               : static_cast<int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) return clampToInt64(value.get<double>());
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) return Strings::integerValue(value.get_ref<const std::string&>());
  return 0;
}

bool LegacyReplyFields::booleanOf(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0.0;
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  while (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  if (i == text.size()) return false;
  const char c = text[i];
  return (c >= '1' && c <= '9') || c == 'Y' || c == 'y' || c == 'T' || c == 't';
}

std::string LegacyReplyFields::text(const Json& item, const char* key) {
  return textOf(valueAt(item, key));
}

int64_t LegacyReplyFields::integer(const Json& item, const char* key) {
  return integerOf(valueAt(item, key));
}

int32_t LegacyReplyFields::integer32(const Json& item, const char* key) {
  const int64_t value = integer(item, key);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

std::string LegacyReplyFields::integerText(const Json& item, const char* key) {
  return std::to_string(integer(item, key));
}

double LegacyReplyFields::real(const Json& item, const char* key) {
  const Json& value = valueAt(item, key);
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) return Strings::doubleValue(value.get_ref<const std::string&>());
  return 0.0;
}

bool LegacyReplyFields::boolean(const Json& item, const char* key) {
  return booleanOf(valueAt(item, key));
}
