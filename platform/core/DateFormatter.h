#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Dates as text with Unicode date patterns ("yyyy-MM-dd HH:mm", "yyyyMMddHHmmss",
// "MM月dd日", "EEEE", "a"), in a time zone and locale: by default those of the
// current DeviceProfile when the formatter is made. Times are seconds since 1970
// (fractions kept to the millisecond). Parsing is strict: the whole text must
// match the pattern. A formatter object is not for use by several threads at once;
// the static helpers keep one per thread.
class DateFormatter {
 public:
  explicit DateFormatter(std::string_view pattern);
  DateFormatter(std::string_view pattern, std::string_view timeZoneId, std::string_view localeId);
  ~DateFormatter();
  DateFormatter(DateFormatter&&) noexcept;
  DateFormatter& operator=(DateFormatter&&) noexcept;

  // False when the pattern, time zone or locale could not be used; such a
  // formatter formats to "" and parses nothing.
  bool isValid() const;
  const std::string& pattern() const;

  std::string stringFromDate(double secondsSince1970) const;
  std::optional<double> dateFromString(std::string_view text) const;

  // The locale's own forms of a date and of a time of day (none leaves that part out).
  enum class Style { kNone, kShort, kMedium, kLong, kFull };
  // The pattern of a locale for a date style and a time style; "" for an unknown
  // locale or two kNone.
  static std::string localizedPattern(Style dateStyle, Style timeStyle, std::string_view localeId);

  // With the current device profile's time zone and locale.
  static std::string format(double secondsSince1970, std::string_view pattern);
  // A date in the current locale's forms of the two styles.
  static std::string localizedString(double secondsSince1970, Style dateStyle, Style timeStyle);
  static std::optional<double> parse(std::string_view text, std::string_view pattern);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
