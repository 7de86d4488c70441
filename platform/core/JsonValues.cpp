/*
 * Reads loosely typed JSON values by testing the stored type and converting each kind in its own
 * way, with a neutral result for kinds that do not fit. Integer reading passes reals through the
 * saturating cast, and flag reading passes strings through the text rule.
 */
#include "platform/core/JsonValues.h"

#include <cmath>
#include <limits>

#include "platform/core/Strings.h"

namespace {

// 2^63, the first real above the 64-bit integers (exactly representable).
constexpr double kTwoToThe63 = 9223372036854775808.0;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

const Json* JsonValues::member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(std::string(key));  // ordered JSON looks up std::string keys only
  // Points into the object itself, so it is good only while the object lives and is not changed.
  return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> JsonValues::text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) return Strings::numberDescription(value.get<double>());
  if (value.is_boolean()) return std::string(value.get<bool>() ? "1" : "0");
  return std::nullopt;
}

int64_t JsonValues::saturatingInteger(double value) {
  if (std::isnan(value)) return 0;
  // Casting a real outside the 64-bit range is undefined, so the limits are tested first. The test
  // is against 2^63 because 2^63 - 1 has no exact double.
  if (value >= kTwoToThe63) return std::numeric_limits<int64_t>::max();
  if (value <= -kTwoToThe63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

std::optional<int64_t> JsonValues::wholeInteger(double value) {
  // The negated range test also turns NaN away, since comparisons with it are false. 2.0 gives 2,
  // 2.5 gives nothing.
  if (!(value >= -kTwoToThe63 && value < kTwoToThe63) || value != std::trunc(value)) return std::nullopt;
  return static_cast<int64_t>(value);
}

int64_t JsonValues::integer(const Json& value) {
  // Must come before the is_number_integer test, which is true for unsigned numbers as well and
  // would let 2^63 wrap to a negative value.
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    return number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
               ? std::numeric_limits<int64_t>::max()
               : static_cast<int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float()) return saturatingInteger(value.get<double>());
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) return Strings::integerValue(value.get_ref<const std::string&>());
  return 0;
}

double JsonValues::real(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) return Strings::doubleValue(value.get_ref<const std::string&>());
  return 0.0;
}

bool JsonValues::flag(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0.0;
  if (value.is_string()) return textFlag(value.get_ref<const std::string&>());
  return false;
}

bool JsonValues::textFlag(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  while (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  // Nothing but blanks, signs and zeros, or an empty text. "-0012" stops at '1' and is true; "0.5"
  // stops at '.' and is false.
  if (i == text.size()) return false;
  const char c = text[i];
  return (c >= '1' && c <= '9') || c == 'Y' || c == 'y' || c == 'T' || c == 't';
}
