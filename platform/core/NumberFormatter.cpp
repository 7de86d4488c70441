#include "platform/core/NumberFormatter.h"

#include "platform/core/DeviceProfile.h"
#include "platform/core/Strings.h"

#include <unicode/decimfmt.h>
#include <unicode/numfmt.h>

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<icu::NumberFormat> makeNumberFormat(NumberFormatter::Style style, std::string_view localeId) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(std::string(localeId).c_str());
  std::unique_ptr<icu::NumberFormat> format(
      style == NumberFormatter::Style::Percent ? icu::NumberFormat::createPercentInstance(locale, status)
                                               : icu::NumberFormat::createInstance(locale, status));
  if (U_FAILURE(status) || !format) return nullptr;
  if (style == NumberFormatter::Style::Plain) {
    format->setGroupingUsed(false);
    format->setMaximumFractionDigits(0);
  } else if (style == NumberFormatter::Style::Decimal) {
    format->setMaximumFractionDigits(3);
  }
  format->setRoundingMode(icu::NumberFormat::kRoundHalfEven);
  return format;
}

}  // namespace

std::string NumberFormatter::stringFromNumber(double value, Style style) {
  return stringFromNumber(value, style, DeviceProfile::current().localeIdentifier);
}

std::string NumberFormatter::stringFromNumber(double value, Style style, std::string_view localeId) {
  const auto format = makeNumberFormat(style, localeId);
  if (!format || !std::isfinite(value)) return {};
  icu::UnicodeString text;
  format->format(value, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::optional<double> NumberFormatter::numberFromString(std::string_view text, Style style) {
  return numberFromString(text, style, DeviceProfile::current().localeIdentifier);
}

std::optional<double> NumberFormatter::numberFromString(std::string_view text, Style style,
                                                        std::string_view localeId) {
  const std::string trimmed = Strings::trimWhitespaceAndNewlines(text);
  if (trimmed.empty()) return std::nullopt;
  auto format = makeNumberFormat(style, localeId);
  if (!format) return std::nullopt;
  const icu::UnicodeString input = icu::UnicodeString::fromUTF8(trimmed);
  icu::Formattable result;
  icu::ParsePosition position(0);
  format->parse(input, result, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const double value = result.getDouble(status);
  if (U_FAILURE(status) || !std::isfinite(value)) return std::nullopt;
  return value;
}
