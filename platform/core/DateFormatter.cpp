/*
 * Formats and parses dates through ICU, converting between seconds and ICU's milliseconds. A
 * formatter object fixes its pattern, zone and locale when it is built, while the static helpers
 * look up the current device profile on each call and reuse formatters from a per-thread cache.
 * Localized output takes two steps: the styles are first turned into a pattern for the locale, and
 * that pattern then goes through the same cache.
 */
#include "platform/core/DateFormatter.h"

#include "platform/core/DeviceProfile.h"

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <map>
#include <tuple>

// A null format marks a formatter that could not be built; the pattern text is kept even then.
struct DateFormatter::Impl {
  std::string pattern;
  std::unique_ptr<icu::SimpleDateFormat> format;
};

namespace {

// Returns null when ICU refuses the pattern or locale, or does not know the zone. The zone needs
// its own test because ICU gives back a GMT-like "unknown" zone instead of failing, which would
// print times in the wrong zone.
std::unique_ptr<icu::SimpleDateFormat> makeDateFormat(std::string_view pattern, std::string_view zoneId,
                                                  std::string_view localeId) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(std::string(localeId).c_str());
  auto format = std::make_unique<icu::SimpleDateFormat>(
      icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))),
      locale, status);
  if (U_FAILURE(status)) return nullptr;
  const icu::UnicodeString zoneName = icu::UnicodeString::fromUTF8(
      icu::StringPiece(zoneId.data(), static_cast<int32_t>(zoneId.size())));
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(zoneName));
  if (!zone || *zone == icu::TimeZone::getUnknown()) return nullptr;
  // The format takes ownership of the zone, hence release(). Strict mode makes parsing refuse
  // out-of-range fields such as month 13 instead of carrying them into the next year.
  format->adoptTimeZone(zone.release());
  format->setLenient(false);
  return format;
}

}  // namespace

DateFormatter::DateFormatter(std::string_view pattern)
    : DateFormatter(pattern, DeviceProfile::current().timeZoneIdentifier,
                    DeviceProfile::current().localeIdentifier) {}

DateFormatter::DateFormatter(std::string_view pattern, std::string_view timeZoneId,
                             std::string_view localeId)
    : impl_(std::make_unique<Impl>()) {
  impl_->pattern = std::string(pattern);
  impl_->format = makeDateFormat(pattern, timeZoneId, localeId);
}

DateFormatter::~DateFormatter() = default;
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

bool DateFormatter::isValid() const { return impl_->format != nullptr; }
const std::string& DateFormatter::pattern() const { return impl_->pattern; }

std::string DateFormatter::stringFromDate(double secondsSince1970) const {
  if (!impl_->format || !std::isfinite(secondsSince1970)) return {};
  icu::UnicodeString text;
  // Rounds to the nearest millisecond, since a binary fraction may land just below the intended
  // one: 1.2346 seconds is 1234.6 ms, plus 0.5 is 1235.1, and the floor gives 1235. Using floor
  // rather than a cast keeps the same rule for moments before 1970.
  impl_->format->format(std::floor(secondsSince1970 * 1000.0 + 0.5), text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::optional<double> DateFormatter::dateFromString(std::string_view text) const {
  if (!impl_->format || text.empty()) return std::nullopt;
  const icu::UnicodeString input =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::ParsePosition position(0);
  const UDate date = impl_->format->parse(input, position);
  // ICU stops quietly at the first character it cannot use, so the end position has to be compared
  // with the length. With "yyyy-MM-dd", the text "2026-01-01x" stops at 10 of 11 and is refused.
  // Both numbers count UTF-16 units.
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  return date / 1000.0;
}

namespace {

// One formatter per pattern, zone and locale on each thread.
const DateFormatter& cachedFormatter(std::string_view pattern) {
  using Key = std::tuple<std::string, std::string, std::string>;
  // ICU formatters change internal state while they work, so each thread has its own map. Zone and
  // locale are part of the key, so a profile switch picks another entry rather than a formatter
  // with old settings.
  thread_local std::map<Key, DateFormatter> cache;
  const DeviceProfile profile = DeviceProfile::current();
  Key key{std::string(pattern), profile.timeZoneIdentifier, profile.localeIdentifier};
  auto it = cache.find(key);
  if (it == cache.end()) {
    // Bounds the cache when callers use many patterns: a miss with 65 entries present empties it
    // before adding the new one. This ends earlier references, so callers use the result at once
    // and do not keep it.
    if (cache.size() > 64) cache.clear();
    it = cache.emplace(key, DateFormatter(pattern, profile.timeZoneIdentifier, profile.localeIdentifier)).first;
  }
  return it->second;
}

}  // namespace

std::string DateFormatter::format(double secondsSince1970, std::string_view pattern) {
  return cachedFormatter(pattern).stringFromDate(secondsSince1970);
}

std::optional<double> DateFormatter::parse(std::string_view text, std::string_view pattern) {
  return cachedFormatter(pattern).dateFromString(text);
}

namespace {

// Serves time styles as well as date styles, since ICU uses one enumeration for both.
icu::DateFormat::EStyle icuDateStyle(DateFormatter::Style style) {
  switch (style) {
    case DateFormatter::Style::kShort: return icu::DateFormat::kShort;
    case DateFormatter::Style::kMedium: return icu::DateFormat::kMedium;
    case DateFormatter::Style::kLong: return icu::DateFormat::kLong;
    case DateFormatter::Style::kFull: return icu::DateFormat::kFull;
    case DateFormatter::Style::kNone: break;
  }
  return icu::DateFormat::kNone;
}

}  // namespace

std::string DateFormatter::localizedPattern(Style dateStyle, Style timeStyle, std::string_view localeId) {
  if (dateStyle == Style::kNone && timeStyle == Style::kNone) return {};
  const icu::Locale locale(std::string(localeId).c_str());
  std::unique_ptr<icu::DateFormat> styled(
      icu::DateFormat::createDateTimeInstance(icuDateStyle(dateStyle), icuDateStyle(timeStyle), locale));
  // Only a SimpleDateFormat can report its pattern. The cast also gives null when ICU returned no
  // format, so one test covers both cases.
  auto* simple = dynamic_cast<icu::SimpleDateFormat*>(styled.get());
  if (!simple) return {};
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  std::string out;
  pattern.toUTF8String(out);
  return out;
}

std::string DateFormatter::localizedString(double secondsSince1970, Style dateStyle, Style timeStyle) {
  const std::string pattern =
      localizedPattern(dateStyle, timeStyle, DeviceProfile::current().localeIdentifier);
  // An empty pattern means that no style was asked for or none could be resolved, so the result is
  // empty and the cache is not touched.
  return pattern.empty() ? std::string() : format(secondsSince1970, pattern);
}
