/*
 * Answers calendar questions about moments given in seconds by handing them to an ICU Gregorian
 * calendar, which counts in milliseconds. The constructor builds one configured prototype, and
 * each operation that needs a moment clones it, so the const methods leave shared state untouched.
 * If the zone or the calendar cannot be made, the prototype stays null and the methods fall back
 * to plain results such as zeros, nothing or the moment they were given. Day-based answers are
 * built from the local date fields, not from multiples of 86400 seconds.
 */
#include "platform/core/Calendar.h"

#include "platform/core/DeviceProfile.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cmath>
#include <string>

// Kept out of the header so that ICU types stay inside this source. A null prototype marks an
// unusable calendar, so callers check isValid() before they clone it or call at().
struct Calendar::Impl {
  std::unique_ptr<icu::Calendar> prototype;

  // ICU calendars keep their current moment inside, so every call works on a copy.
  std::unique_ptr<icu::Calendar> at(double seconds) const {
    std::unique_ptr<icu::Calendar> c(prototype->clone());
    UErrorCode status = U_ZERO_ERROR;
    // ICU takes milliseconds since 1970: 1.5 seconds becomes 1500.
    c->setTime(seconds * 1000.0, status);
    return c;
  }
};

namespace {

// Gives the ICU field that difference() and dateByAdding() step by. The return after the switch is
// reached only by a value outside the enumerators.
UCalendarDateFields field(Calendar::Unit unit) {
  switch (unit) {
    case Calendar::Unit::Year: return UCAL_YEAR;
    case Calendar::Unit::Month: return UCAL_MONTH;
    case Calendar::Unit::Week: return UCAL_WEEK_OF_YEAR;
    case Calendar::Unit::Day: return UCAL_DATE;
    case Calendar::Unit::Hour: return UCAL_HOUR_OF_DAY;
    case Calendar::Unit::Minute: return UCAL_MINUTE;
    case Calendar::Unit::Second: return UCAL_SECOND;
  }
  return UCAL_DATE;
}

}  // namespace

Calendar::Calendar()
    : Calendar(DeviceProfile::current().timeZoneIdentifier, DeviceProfile::current().localeIdentifier) {}

const Calendar& Calendar::current() {
  struct Cached {
    std::string zone, locale;
    Calendar calendar;
  };
  // One slot per thread needs no lock and keeps the returned reference out of reach of profile
  // changes seen by other threads. The profile is copied once, so the zone and locale compared
  // here belong to the same profile as those used to build the calendar.
  thread_local std::optional<Cached> cached;
  const DeviceProfile profile = DeviceProfile::current();
  if (!cached || cached->zone != profile.timeZoneIdentifier || cached->locale != profile.localeIdentifier)
    cached.emplace(Cached{profile.timeZoneIdentifier, profile.localeIdentifier,
                          Calendar(profile.timeZoneIdentifier, profile.localeIdentifier)});
  return cached->calendar;
}

Calendar::Calendar(std::string_view timeZoneId, std::string_view localeId) : impl_(std::make_unique<Impl>()) {
  const icu::UnicodeString zoneName = icu::UnicodeString::fromUTF8(
      icu::StringPiece(timeZoneId.data(), static_cast<int32_t>(timeZoneId.size())));
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(zoneName));
  // ICU answers an unrecognised identifier with its "unknown" zone, which behaves like GMT, rather
  // than with an error. Returning here leaves the prototype null, so a misspelt zone makes the
  // calendar invalid instead of silently shifting times.
  if (!zone || *zone == icu::TimeZone::getUnknown()) return;
  UErrorCode status = U_ZERO_ERROR;
  // The ICU calendar takes ownership of the zone, hence release(). The locale constructor wants a
  // terminated string, which a string_view does not promise, hence the copy.
  auto calendar = std::make_unique<icu::GregorianCalendar>(zone.release(),
                                                           icu::Locale(std::string(localeId).c_str()), status);
  if (U_FAILURE(status)) return;
  // Strict mode is what lets dateFromComponents() refuse 30 February; a lenient calendar would
  // roll it over into March.
  calendar->setLenient(false);
  impl_->prototype = std::move(calendar);
}

// Defaulted here and not in the header, because destroying the unique_ptr needs the complete Impl.
Calendar::~Calendar() = default;
Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;

// A moved-from calendar has no impl_ at all, so both pointers are tested.
bool Calendar::isValid() const { return impl_ && impl_->prototype != nullptr; }

DateComponents Calendar::components(double seconds) const {
  DateComponents d;
  if (!isValid() || !std::isfinite(seconds)) return d;
  const auto c = impl_->at(seconds);
  UErrorCode status = U_ZERO_ERROR;
  // The extended year is a single running count without an era, matching the field that
  // dateFromComponents() sets. ICU months start at 0, so January is read as 0 and reported as 1.
  d.year = c->get(UCAL_EXTENDED_YEAR, status);
  d.month = c->get(UCAL_MONTH, status) + 1;
  d.day = c->get(UCAL_DATE, status);
  d.hour = c->get(UCAL_HOUR_OF_DAY, status);
  d.minute = c->get(UCAL_MINUTE, status);
  d.second = c->get(UCAL_SECOND, status);
  d.weekday = c->get(UCAL_DAY_OF_WEEK, status);
  d.weekOfYear = c->get(UCAL_WEEK_OF_YEAR, status);
  d.dayOfYear = c->get(UCAL_DAY_OF_YEAR, status);
  // ICU calls do nothing once the status holds a failure, so a single check covers all the reads,
  // and a partly filled result is never returned.
  return U_SUCCESS(status) ? d : DateComponents{};
}

std::optional<double> Calendar::dateFromComponents(int year, int month, int day, int hour, int minute,
                                                   int second) const {
  if (!isValid()) return std::nullopt;
  std::unique_ptr<icu::Calendar> c(impl_->prototype->clone());
  // Without clear() the clone would keep the prototype's own moment, and fields not set below,
  // such as milliseconds, would leak into the result.
  c->clear();
  c->set(UCAL_EXTENDED_YEAR, year);
  c->set(UCAL_MONTH, month - 1);
  c->set(UCAL_DATE, day);
  c->set(UCAL_HOUR_OF_DAY, hour);
  c->set(UCAL_MINUTE, minute);
  c->set(UCAL_SECOND, second);
  UErrorCode status = U_ZERO_ERROR;
  // Setting fields checks nothing; ICU validates and computes the moment here, so this is where an
  // impossible date fails.
  const UDate date = c->getTime(status);
  if (U_FAILURE(status)) return std::nullopt;
  return date / 1000.0;
}

double Calendar::startOfDay(double seconds) const {
  const DateComponents d = components(seconds);
  // For a moment that is not finite, components() gives zeros; month 0 is refused, and the caller
  // gets its own value back.
  return dateFromComponents(d.year, d.month, d.day).value_or(seconds);
}

bool Calendar::isSameDay(double a, double b) const {
  const DateComponents x = components(a), y = components(b);
  return x.year == y.year && x.month == y.month && x.day == y.day;
}

int Calendar::firstWeekday() const {
  return isValid() ? static_cast<int>(impl_->prototype->getFirstDayOfWeek()) : 1;
}

int64_t Calendar::difference(Unit unit, double from, double to) const {
  if (!isValid() || !std::isfinite(from) || !std::isfinite(to)) return 0;
  const auto c = impl_->at(from);
  UErrorCode status = U_ZERO_ERROR;
  // fieldDifference may stop short for very large spans; add up until it reaches `to`.
  int64_t total = 0;
  for (int round = 0; round < 64; ++round) {
    // Each call also moves the clone forward by the step it returns, so the next round measures
    // only what is left. A step of 0 means less than one whole unit remains. From 31 January to 28
    // February in months, the first round gives 1 and the second 0.
    const int32_t step = c->fieldDifference(to * 1000.0, field(unit), status);
    if (U_FAILURE(status) || step == 0) break;
    total += step;
  }
  return U_SUCCESS(status) ? total : 0;
}

int64_t Calendar::daysBetweenDates(double from, double to) const {
  // Moving both ends to the start of their day drops the time of day, so 23:00 to 07:00 the next
  // morning counts 1 although only 8 hours pass.
  return difference(Unit::Day, startOfDay(from), startOfDay(to));
}

double Calendar::dateByAdding(Unit unit, int64_t amount, double seconds) const {
  if (!isValid()) return seconds;
  const auto c = impl_->at(seconds);
  UErrorCode status = U_ZERO_ERROR;
  // add() pins the day to the length of the target month, so 31 January plus one month is 28
  // February, or 29 in a leap year.
  c->add(field(unit), static_cast<int32_t>(amount), status);
  const UDate date = c->getTime(status);
  return U_SUCCESS(status) ? date / 1000.0 : seconds;
}
