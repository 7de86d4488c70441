/*
 * Converts between a day and seconds through a Calendar, the current one unless the caller passes
 * another, and works out month lengths by itself.
 */
#include "platform/ui/CalendarDay.h"

#include "platform/core/Calendar.h"

CalendarDay CalendarDay::fromDate(double seconds) { return fromDate(seconds, Calendar::current()); }

CalendarDay CalendarDay::fromDate(double seconds, const Calendar& calendar) {
  const DateComponents parts = calendar.components(seconds);
  return {parts.year, parts.month, parts.day};
}

double CalendarDay::date() const { return date(Calendar::current()); }

double CalendarDay::date(const Calendar& calendar) const {
  return calendar.dateFromComponents(year, month, day).value_or(0);
}

int CalendarDay::daysInMonth() const {
  static constexpr int kCalendarDaysOfMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // 1900 is divisible by 100 but not by 400, so its February has 28 days; that of 2000 has 29.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kCalendarDaysOfMonth[month - 1];
}
