#pragma once

#include <cstdint>
#include <string>

// The date extension of the chat and list screens: relative time texts, the
// millisecond times of the servers, date arithmetic in fixed steps (a day is always
// 86,400 seconds) and calendar tests. A date is seconds since 1970; "now" is the
// clock's; texts and calendars follow the device's time zone and locale, and the
// relative texts come from the default string table ("NSDateCategory.textN").
namespace NSDateCategory {

constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 86400;
constexpr double kWeek = 604800;
constexpr double kYear = 31536000;
// Larger values are milliseconds, smaller ones seconds.
constexpr double kMillisecondThreshold = 140000000000.0;

// "NSDateCategory.text<n>" of the default table.
std::string localizedText(int n);

std::string timeIntervalDescription(double date);
std::string minuteDescription(double date);
std::string formattedTime(double date);
// The time of day for today and the first hour after midnight, with `ext` put into
// the pattern in front and then emptied, so that a prefix is used once; text 8's
// pattern for the 25 hours before today's midnight; else the date.
std::string formattedTimeWithExt(double date, std::string& ext);
std::string formattedDateDescription(double date);

double timeIntervalSince1970InMilliSecond(double date);
double dateWithTimeIntervalInMilliSecondSince1970(double time);
std::string formattedTimeFromTimeInterval(int64_t time);

double dateWithDaysFromNow(int64_t days);
double dateWithDaysBeforeNow(int64_t days);
double dateTomorrow();
double dateYesterday();
double dateWithHoursFromNow(int64_t hours);
double dateWithHoursBeforeNow(int64_t hours);
double dateWithMinutesFromNow(int64_t minutes);
double dateWithMinutesBeforeNow(int64_t minutes);
double dateByAddingDays(double date, int64_t days);
double dateBySubtractingDays(double date, int64_t days);
double dateByAddingHours(double date, int64_t hours);
double dateBySubtractingHours(double date, int64_t hours);
double dateByAddingMinutes(double date, int64_t minutes);
double dateBySubtractingMinutes(double date, int64_t minutes);
// (date − other) or (other − date) in whole units, cut toward zero.
int64_t minutesAfterDate(double date, double other);
int64_t minutesBeforeDate(double date, double other);
int64_t hoursAfterDate(double date, double other);
int64_t hoursBeforeDate(double date, double other);
int64_t daysAfterDate(double date, double other);
int64_t daysBeforeDate(double date, double other);

bool isEqualToDateIgnoringTime(double date, double other);
bool isToday(double date);
bool isTomorrow(double date);
bool isYesterday(double date);
// The same week of the year and less than a week apart.
bool isSameWeekAsDate(double date, double other);
bool isThisWeek(double date);
bool isNextWeek(double date);
bool isLastWeek(double date);
bool isSameMonthAsDate(double date, double other);
bool isThisMonth(double date);
bool isSameYearAsDate(double date, double other);
bool isThisYear(double date);
bool isNextYear(double date);
bool isLastYear(double date);
bool isEarlierThanDate(double date, double other);
bool isLaterThanDate(double date, double other);
bool isInFuture(double date);
bool isInPast(double date);
bool isTypicallyWeekend(double date);
bool isTypicallyWorkday(double date);
double dateAtStartOfDay(double date);

// The calendar difference from `other` to `date`, largest units first.
struct DateOffset {
  int64_t years = 0, months = 0, weeks = 0, days = 0, hours = 0, minutes = 0, seconds = 0;
  int64_t weekdays = 0, weekdayOrdinals = 0;
};
DateOffset componentsWithOffsetFromDate(double date, double other);
// Whole calendar days from `date` to `other`.
int64_t distanceInDaysToDate(double date, double other);
// The hour of the moment 30 minutes from now (the date's own time is not used).
int nearestHour(double date);

int hour(double date);
int minute(double date);
int seconds(double date);
int day(double date);
int month(double date);
int week(double date);
int weekday(double date);
int nthWeekday(double date);
int year(double date);

}  // namespace NSDateCategory
