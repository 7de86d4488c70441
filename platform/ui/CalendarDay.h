#pragma once

#include <compare>

class Calendar;

// A day of the Gregorian calendar (year, month 1-12, day 1-31), turned from and
// into the platform's dates (seconds since 1970, that day's midnight in a calendar).
struct CalendarDay {
  int year = 0;
  int month = 0;
  int day = 0;

  static CalendarDay fromDate(double seconds);
  static CalendarDay fromDate(double seconds, const Calendar& calendar);
  // That day at midnight; 0 for an impossible day.
  double date() const;
  double date(const Calendar& calendar) const;
  bool sameMonthAs(const CalendarDay& other) const { return year == other.year && month == other.month; }
  // Days of this day's month.
  int daysInMonth() const;

  auto operator<=>(const CalendarDay&) const = default;
};
