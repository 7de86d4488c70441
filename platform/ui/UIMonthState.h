#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/CalendarDay.h"

// The month a month calendar shows: made for a date, it holds that date's month,
// the days of the grid's weeks (the shown month's days and the neighbouring months'
// days that fill its first and last week) and the title, which observers hear of
// whenever the shown month changes.
class UIMonthState {
 public:
  explicit UIMonthState(double date);

  int year() const { return shown_.year; }
  int month() const { return shown_.month; }
  // "2014年9月".
  const std::string& title() const { return title_; }
  // Called with the new title each time the shown month changes.
  void setTitleObserver(std::function<void(const std::string&)> observer) { titleObserver_ = std::move(observer); }
  // Shows the month of `date`.
  void moveToMonthOfDate(double date);

  std::vector<CalendarDay> daysInShownMonth() const;
  // The previous month's days before the shown month's first day in its week,
  // and the following month's days after its last day in its week.
  std::vector<CalendarDay> daysInPreviousMonthShown() const;
  std::vector<CalendarDay> daysInFollowingMonthShown() const;
  CalendarDay firstDayShown() const;
  CalendarDay lastDayShown() const;
  // Weeks (grid rows) the shown month takes.
  int weeksShown() const;

 private:
  void showMonth(CalendarDay first);
  int leadingDays() const;

  CalendarDay shown_;  // the shown month's first day
  std::string title_;
  std::function<void(const std::string&)> titleObserver_;
};
