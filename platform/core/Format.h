#pragma once

#include "platform/core/Json.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// One argument of stringWithFormat: a text, an integer, a real number, a flag, or
// nothing (a missing object, written "(null)" by %@ and %s).
class FormatArg {
 public:
  using Value = std::variant<std::monostate, std::string, int64_t, uint64_t, double, bool>;

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}
  FormatArg(const char* text) { if (text) value_ = std::string(text); }
  FormatArg(std::string text) : value_(std::move(text)) {}
  FormatArg(std::string_view text) : value_(std::string(text)) {}
  FormatArg(bool flag) : value_(flag) {}
  FormatArg(char c) : value_(static_cast<int64_t>(c)) {}
  template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                          !std::is_same_v<T, char>, int> = 0>
  FormatArg(T number) {
    if constexpr (std::is_signed_v<T>) value_ = static_cast<int64_t>(number);
    else value_ = static_cast<uint64_t>(number);
  }
  FormatArg(double number) : value_(number) {}
  FormatArg(float number) : value_(static_cast<double>(number)) {}
  // A JSON value as the platform's object would print: texts, numbers and flags as
  // above, null (a missing field) as nothing, lists and dictionaries as compact JSON.
  FormatArg(const Json& value);

  const Value& value() const { return value_; }
  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }

  // The text %@ writes: texts as they are, numbers in the platform's number form
  // ("3", "2.5"), flags "1"/"0", nothing "(null)".
  std::string description() const;
  // The value as a signed or unsigned integer (texts read like intValue) and real.
  int64_t asInteger() const;
  uint64_t asUnsigned() const;
  double asDouble() const;

 private:
  Value value_;
};

// The platform's format syntax, so the client's format texts are used as they stand:
//   %@ (any argument's description), %d %i (signed), %u %x %X %o (unsigned), %c,
//   %s, %f %F %e %E %g %G, %%, with flags (- + space 0 #), a width, a precision
//   ("%.2f", "%06d", "%4.1f") and the length modifiers hh h l ll q z t j L (which
//   only decide how many bits an unsigned conversion shows: 32 without one, so -1
//   with "%u" is 4294967295 and with "%lu" 18446744073709551615).
// An argument of another kind is converted (a text given to %d reads like
// intValue; a number given to %@ or %s is written as its description). A missing
// argument writes "(null)" for %@ and %s and 0 otherwise; extra arguments are
// ignored; an unknown conversion is written as it stands.
std::string formatWithArguments(std::string_view format, std::span<const FormatArg> arguments);

template <class... Args>
std::string stringWithFormat(std::string_view format, const Args&... args) {
  const FormatArg arguments[] = {FormatArg(), FormatArg(args)...};
  return formatWithArguments(format, std::span<const FormatArg>(arguments + 1, sizeof...(Args)));
}
