#include "app/widgets/NSDateCategory.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Format.h"
#include "platform/core/NSBundle.h"

namespace NSDateCategory {
namespace {

double now() { return Clock::nowSeconds(); }

const Calendar& calendar() { return Calendar::current(); }

std::string formatted(double date, const std::string& pattern) { return DateFormatter::format(date, pattern); }

std::string dayText(double date) { return formatted(date, "yyyy-MM-dd"); }

// The midnight a day text names (read back through the same pattern).
std::optional<double> midnightOf(double date) { return DateFormatter::parse(dayText(date), "yyyy-MM-dd"); }

// Today's midnight from the components of today's day text.
std::optional<double> midnightFromComponents(double date) {
  const std::string today = dayText(date);
  if (today.size() < 10) return std::nullopt;
  const int y = std::atoi(today.substr(0, 4).c_str());
  const int m = std::atoi(today.substr(5, 2).c_str());
  const int d = std::atoi(today.substr(8, 2).c_str());
  return calendar().dateFromComponents(y, m, d);
}

// The same, worked out once per second of the clock and zone and locale (days change
// on whole seconds; a page of time texts asks it for every row).
std::optional<double> todaysMidnightFromComponents() {
  struct Cached {
    double second;
    std::string zone, locale;
    std::optional<double> midnight;
  };
  thread_local std::optional<Cached> cached;
  const double t = now();
  const double second = std::floor(t);
  const DeviceProfile profile = DeviceProfile::current();
  if (!cached || cached->second != second || cached->zone != profile.timeZoneIdentifier ||
      cached->locale != profile.localeIdentifier)
    cached.emplace(Cached{second, profile.timeZoneIdentifier, profile.localeIdentifier, midnightFromComponents(t)});
  return cached->midnight;
}

// Seconds between today's midnight and the date's, both read from day texts.
std::optional<double> midnightDistance(double date) {
  const auto today = midnightOf(now());
  const auto then = midnightOf(date);
  if (!today || !then) return std::nullopt;
  return *today - *then;
}

DateComponents parts(double date) { return calendar().components(date); }

int64_t cut(double value) { return static_cast<int64_t>(std::trunc(value)); }

}  // namespace

std::string localizedText(int n) {
  return NSBundle::mainBundle().localizedStringForKey(stringWithFormat("NSDateCategory.text%d", n));
}

std::string timeIntervalDescription(double date) {
  const double t = date - now();
  if (t > -kMinute) return localizedText(1);
  if (t > -kHour) return stringWithFormat(localizedText(2), -t / kMinute);
  if (t > -kDay) return stringWithFormat(localizedText(3), -t / kHour);
  if (t > -30 * kDay) return stringWithFormat(localizedText(4), -t / kDay);
  if (t > -kYear) return formatted(date, localizedText(5));
  return stringWithFormat(localizedText(6), -t / kYear);
}

std::string minuteDescription(double date) {
  if (dayText(date) == dayText(now())) return formatted(date, "ah:mm");
  const auto distance = midnightDistance(date);
  if (distance && *distance == kDay) return stringWithFormat(localizedText(7), formatted(date, "ah:mm"));
  if (distance && *distance < kWeek) return formatted(date, "EEEE ah:mm");
  return formatted(date, "yyyy-MM-dd ah:mm");
}

std::string formattedTime(double date) {
  std::string ext;
  return formattedTimeWithExt(date, ext);
}

std::string formattedTimeWithExt(double date, std::string& ext) {
  const auto midnight = todaysMidnightFromComponents();
  if (!midnight) return formatted(date, "yyyy-MM-dd");
  const double s = date - *midnight;
  int64_t h = cut(s / kHour);
  if (s >= -kHour && s < 0) h = -1;
  std::string pattern;
  if (h >= 0 && h <= 24) {
    pattern = stringWithFormat("%@HH:mm", ext);
    ext.clear();
  } else if (h >= -24 && h <= -1) {
    pattern = localizedText(8);
  } else {
    pattern = "yyyy-MM-dd";
  }
  return formatted(date, pattern);
}

std::string formattedDateDescription(double date) {
  const int64_t n = cut(now() - date);
  if (n <= 59) return localizedText(1);
  if (n <= 3599) return stringWithFormat(localizedText(2), n / 60);
  if (n <= 21599) return stringWithFormat(localizedText(3), n / 3600);
  if (dayText(date) == dayText(now())) return stringWithFormat(localizedText(14), formatted(date, "HH:mm"));
  const auto distance = midnightDistance(date);
  if (distance && *distance == kDay) return stringWithFormat(localizedText(7), formatted(date, "HH:mm"));
  return formatted(date, "yyyy-MM-dd HH:mm");
}

double timeIntervalSince1970InMilliSecond(double date) { return date * 1000; }

double dateWithTimeIntervalInMilliSecondSince1970(double time) {
  return time > kMillisecondThreshold ? time / 1000 : time;
}

std::string formattedTimeFromTimeInterval(int64_t time) {
  return formattedTime(dateWithTimeIntervalInMilliSecondSince1970(static_cast<double>(time)));
}

double dateWithDaysFromNow(int64_t days) { return dateByAddingDays(now(), days); }
double dateWithDaysBeforeNow(int64_t days) { return dateBySubtractingDays(now(), days); }
double dateTomorrow() { return dateWithDaysFromNow(1); }
double dateYesterday() { return dateWithDaysBeforeNow(1); }
double dateWithHoursFromNow(int64_t hours) { return dateByAddingHours(now(), hours); }
double dateWithHoursBeforeNow(int64_t hours) { return dateBySubtractingHours(now(), hours); }
double dateWithMinutesFromNow(int64_t minutes) { return dateByAddingMinutes(now(), minutes); }
double dateWithMinutesBeforeNow(int64_t minutes) { return dateBySubtractingMinutes(now(), minutes); }
double dateByAddingDays(double date, int64_t days) { return date + kDay * static_cast<double>(days); }
double dateBySubtractingDays(double date, int64_t days) { return dateByAddingDays(date, -days); }
double dateByAddingHours(double date, int64_t hours) { return date + kHour * static_cast<double>(hours); }
double dateBySubtractingHours(double date, int64_t hours) { return dateByAddingHours(date, -hours); }
double dateByAddingMinutes(double date, int64_t minutes) { return date + kMinute * static_cast<double>(minutes); }
double dateBySubtractingMinutes(double date, int64_t minutes) { return dateByAddingMinutes(date, -minutes); }

int64_t minutesAfterDate(double date, double other) { return cut((date - other) / kMinute); }
int64_t minutesBeforeDate(double date, double other) { return cut((other - date) / kMinute); }
int64_t hoursAfterDate(double date, double other) { return cut((date - other) / kHour); }
int64_t hoursBeforeDate(double date, double other) { return cut((other - date) / kHour); }
int64_t daysAfterDate(double date, double other) { return cut((date - other) / kDay); }
int64_t daysBeforeDate(double date, double other) { return cut((other - date) / kDay); }

bool isEqualToDateIgnoringTime(double date, double other) {
  const DateComponents a = parts(date), b = parts(other);
  return a.year == b.year && a.month == b.month && a.day == b.day;
}
bool isToday(double date) { return isEqualToDateIgnoringTime(date, now()); }
bool isTomorrow(double date) { return isEqualToDateIgnoringTime(date, dateTomorrow()); }
bool isYesterday(double date) { return isEqualToDateIgnoringTime(date, dateYesterday()); }

bool isSameWeekAsDate(double date, double other) {
  return parts(date).weekOfYear == parts(other).weekOfYear && std::fabs(date - other) < kWeek;
}
bool isThisWeek(double date) { return isSameWeekAsDate(date, now()); }
bool isNextWeek(double date) { return isSameWeekAsDate(date, now() + kWeek); }
bool isLastWeek(double date) { return isSameWeekAsDate(date, now() - kWeek); }

bool isSameMonthAsDate(double date, double other) {
  const DateComponents a = parts(date), b = parts(other);
  return a.year == b.year && a.month == b.month;
}
bool isThisMonth(double date) { return isSameMonthAsDate(date, now()); }
bool isSameYearAsDate(double date, double other) { return parts(date).year == parts(other).year; }
bool isThisYear(double date) { return isSameYearAsDate(date, now()); }
bool isNextYear(double date) { return parts(date).year == parts(now()).year + 1; }
bool isLastYear(double date) { return parts(now()).year == parts(date).year + 1; }

bool isEarlierThanDate(double date, double other) { return date < other; }
bool isLaterThanDate(double date, double other) { return date > other; }
bool isInFuture(double date) { return date > now(); }
bool isInPast(double date) { return date < now(); }
bool isTypicallyWeekend(double date) {
  const int w = weekday(date);
  return w == 1 || w == 7;
}
bool isTypicallyWorkday(double date) { return !isTypicallyWeekend(date); }
double dateAtStartOfDay(double date) { return calendar().startOfDay(date); }

DateOffset componentsWithOffsetFromDate(double date, double other) {
  const Calendar calendar;
  DateOffset offset;
  double from = other;
  const auto take = [&](Calendar::Unit unit, int64_t& field) {
    field = calendar.difference(unit, from, date);
    from = calendar.dateByAdding(unit, field, from);
  };
  take(Calendar::Unit::Year, offset.years);
  take(Calendar::Unit::Month, offset.months);
  take(Calendar::Unit::Week, offset.weeks);
  take(Calendar::Unit::Day, offset.days);
  take(Calendar::Unit::Hour, offset.hours);
  take(Calendar::Unit::Minute, offset.minutes);
  take(Calendar::Unit::Second, offset.seconds);
  return offset;
}

int64_t distanceInDaysToDate(double date, double other) { return calendar().difference(Calendar::Unit::Day, date, other); }

int nearestHour(double) { return parts(now() + 30 * kMinute).hour; }

int hour(double date) { return parts(date).hour; }
int minute(double date) { return parts(date).minute; }
int seconds(double date) { return parts(date).second; }
int day(double date) { return parts(date).day; }
int month(double date) { return parts(date).month; }
int week(double date) { return parts(date).weekOfYear; }
int weekday(double date) { return parts(date).weekday; }
int nthWeekday(double date) { return (parts(date).day - 1) / 7 + 1; }
int year(double date) { return parts(date).year; }

}  // namespace NSDateCategory
