#include "platform/core/TimeTexts.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"

namespace {

constexpr double kTimeTextMinute = 60;
constexpr double kTimeTextHour = 3600;
constexpr double kTimeTextDay = 86400;

std::string timeTextDate(double seconds, const std::string& pattern) {
  return DateFormatter::format(seconds, pattern);
}

// A date text a thread keeps with the span of time [from, to) it holds for, in the
// zone and locale it was formatted in, so that rows of dates format it once.
struct TimeTextKeptDate {
  double from = 0, to = 0;  // none kept while empty
  std::string text, zone, locale;

  bool holds(double seconds, const DeviceProfile& profile) const {
    return seconds >= from && seconds < to && zone == profile.timeZoneIdentifier &&
           locale == profile.localeIdentifier;
  }
  void keep(double seconds, const DeviceProfile& profile, std::optional<double> start, std::optional<double> end) {
    zone = profile.timeZoneIdentifier;
    locale = profile.localeIdentifier;
    const bool bounded = start && end && *start <= seconds && seconds < *end;
    from = bounded ? *start : 0;
    to = bounded ? *end : 0;
  }
};

// The year `now` falls in, as "yyyy" gives it in the device's zone and locale, kept
// until the year ends.
std::string timeTextYearOfNow(double now) {
  thread_local TimeTextKeptDate kept;
  const DeviceProfile profile = DeviceProfile::current();
  if (kept.holds(now, profile)) return kept.text;
  kept.text = timeTextDate(now, "yyyy");
  kept.keep(now, profile, DateFormatter::parse(kept.text, "yyyy"),
            DateFormatter::parse(std::to_string(std::atoi(kept.text.c_str()) + 1), "yyyy"));
  return kept.text;
}

// The date of `seconds` as "yyyy-MM-dd", kept for 23 hours from the start of its
// day (no day is shorter): a page of replies formats it once.
std::string timeTextDayOf(double seconds) {
  thread_local TimeTextKeptDate kept;
  const DeviceProfile profile = DeviceProfile::current();
  if (kept.holds(seconds, profile)) return kept.text;
  kept.text = timeTextDate(seconds, "yyyy-MM-dd");
  const auto start = DateFormatter::parse(kept.text, "yyyy-MM-dd");
  kept.keep(seconds, profile, start, start ? std::optional<double>(*start + 23 * kTimeTextHour) : std::nullopt);
  return kept.text;
}

// A date text that begins with its year and a dash, without them when `now` falls
// in the same year.
std::string timeTextWithoutCurrentYear(std::string text, double now) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos || text.compare(0, dash, timeTextYearOfNow(now)) != 0) return text;
  return text.substr(dash + 1);
}

}  // namespace

double TimeTexts::seconds(const Json& timeStamp) {
  double milliseconds = 0;
  if (timeStamp.is_number()) milliseconds = timeStamp.get<double>();
  else if (timeStamp.is_string()) milliseconds = Strings::doubleValue(timeStamp.get_ref<const std::string&>());
  return milliseconds / 1000;
}

std::string TimeTexts::recent(const Json& timeStamp) {
  const double time = seconds(timeStamp);
  const double now = Clock::nowSeconds();
  const double d = now - time;
  if (d / kTimeTextMinute <= 1) return "刚刚";
  if (d / kTimeTextHour <= 1) return stringWithFormat("%d分钟前", static_cast<int>(d / kTimeTextMinute));
  if (d / kTimeTextDay <= 1) return stringWithFormat("%d小时前", static_cast<int>(d / kTimeTextHour));
  if (time == 0) return "";
  return timeTextWithoutCurrentYear(timeTextDayOf(time), now);
}

std::string TimeTexts::dateTime(const Json& timeStamp) {
  const double time = seconds(timeStamp);
  if (time == 0) return "";
  const double now = Clock::nowSeconds();
  std::string text = timeTextDate(time, "yyyy-MM-dd HH:mm");
  return time <= now ? timeTextWithoutCurrentYear(std::move(text), now) : text;
}

double TimeTexts::minutesSince(const Json& timeStamp) {
  return (Clock::nowSeconds() - seconds(timeStamp)) / kTimeTextMinute;
}

std::string TimeTexts::interval(const Json& timeStamp) {
  const double time = seconds(timeStamp);
  if (time == 0) return "";
  const long s = static_cast<long>(Clock::nowSeconds() - time);
  if (const long years = s / 31536000; years != 0) return stringWithFormat("%ld年前", years);
  if (s >= 2592000) return stringWithFormat("%ld月前", s / 2592000);
  if (s >= 86400) return stringWithFormat("%ld天前", s / 86400);
  if (s >= 3600) return stringWithFormat("%ld小时前", s / 3600);
  if (s / 60 >= 1) return stringWithFormat("%ld分钟前", s / 60);
  if (s >= 1) return "刚刚";
  return "未知";
}

std::string TimeTexts::date(const Json& timeStamp, const std::string& pattern) {
  const double time = seconds(timeStamp);
  if (time == 0) return "";
  return timeTextDate(time, pattern);
}

std::string TimeTexts::timeStampOf(const std::string& dateText, const std::string& pattern) {
  if (dateText.empty()) return "";
  const auto parsed = DateFormatter::parse(dateText, pattern);
  if (!parsed) return "0";
  return stringWithFormat("%lld", static_cast<long long>(std::trunc(*parsed)) * 1000);
}

std::string TimeTexts::todayYesterdayOrDate(const Json& timeStamp) {
  const double time = seconds(timeStamp);
  if (time == 0) return "";
  const double now = Clock::nowSeconds();
  const std::string day = timeTextDate(time, "yyyy-MM-dd");
  if (day == timeTextDate(now, "yyyy-MM-dd")) return timeTextDate(time, "HH:mm");
  if (day == timeTextDate(now - kTimeTextDay, "yyyy-MM-dd")) return "昨天";
  return day;
}
