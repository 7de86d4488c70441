#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as text in the current DeviceProfile's locale.
//   Plain:   no grouping, no fraction ("1235" for 1234.5, halves to even); reads
//            plain decimal numbers ("42", "-3", "2.5").
//   Decimal: grouping and up to three fraction digits ("1,234.5"); reads the same.
//   Percent: a fraction as a percentage ("25%" for 0.25); reads "25%" as 0.25.
// Reading trims white space and needs the whole text to be the number.
class NumberFormatter {
 public:
  enum class Style { Plain, Decimal, Percent };

  static std::string stringFromNumber(double value, Style style = Style::Plain);
  static std::optional<double> numberFromString(std::string_view text, Style style = Style::Plain);
  static std::optional<double> numberFromString(std::string_view text, Style style,
                                                std::string_view localeId);
  static std::string stringFromNumber(double value, Style style, std::string_view localeId);
};
