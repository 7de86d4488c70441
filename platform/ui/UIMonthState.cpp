/*
 * Works out which days a month page shows: the month itself plus the neighbouring days that
 * complete its first and last weeks. Everything is derived on demand from shown_, which is always
 * the first of a month, and the calendar's first weekday. The title is stored and changes together
 * with shown_ in showMonth().
 */
#include "platform/ui/UIMonthState.h"

#include "platform/core/Calendar.h"

namespace {

CalendarDay monthStateStep(CalendarDay first, int months) {
  // Counting months from zero carries the year: January 2024 is 24288, one less is 24287, which
  // gives 2023 and month 12.
  int index = first.year * 12 + (first.month - 1) + months;
  return {index / 12, index % 12 + 1, 1};
}

}  // namespace

UIMonthState::UIMonthState(double date) {
  const CalendarDay day = CalendarDay::fromDate(date);
  // Goes past moveToMonthOfDate(), so the initial month is not reported to an observer.
  showMonth({day.year, day.month, 1});
}

void UIMonthState::moveToMonthOfDate(double date) {
  const CalendarDay day = CalendarDay::fromDate(date);
  const CalendarDay first{day.year, day.month, 1};
  if (first == shown_) return;
  showMonth(first);
  if (titleObserver_) titleObserver_(title_);
}

void UIMonthState::showMonth(CalendarDay first) {
  shown_ = first;
  title_ = std::to_string(first.year) + "年" + std::to_string(first.month) + "月";
}

int UIMonthState::leadingDays() const {
  const Calendar& calendar = Calendar::current();
  // Adding 7 keeps the difference from going negative: weekday 1 in a week starting on 2 gives 6
  // leading days.
  return (calendar.weekday(shown_.date(calendar)) - calendar.firstWeekday() + 7) % 7;
}

std::vector<CalendarDay> UIMonthState::daysInShownMonth() const {
  std::vector<CalendarDay> days;
  for (int d = 1; d <= shown_.daysInMonth(); ++d) days.push_back({shown_.year, shown_.month, d});
  return days;
}

std::vector<CalendarDay> UIMonthState::daysInPreviousMonthShown() const {
  const CalendarDay previous = monthStateStep(shown_, -1);
  const int count = leadingDays(), last = previous.daysInMonth();
  std::vector<CalendarDay> days;
  // With 31 days and a count of 3 this yields 29 to 31; a count of 0 starts at 32 and yields none.
  for (int d = last - count + 1; d <= last; ++d) days.push_back({previous.year, previous.month, d});
  return days;
}

std::vector<CalendarDay> UIMonthState::daysInFollowingMonthShown() const {
  const CalendarDay following = monthStateStep(shown_, 1);
  const int used = leadingDays() + shown_.daysInMonth();
  // The outer remainder turns 7 into 0 when the last week is already full: 33 days used need 2
  // more, 35 need none.
  const int count = (7 - used % 7) % 7;
  std::vector<CalendarDay> days;
  for (int d = 1; d <= count; ++d) days.push_back({following.year, following.month, d});
  return days;
}

CalendarDay UIMonthState::firstDayShown() const {
  const auto before = daysInPreviousMonthShown();
  return before.empty() ? shown_ : before.front();
}

CalendarDay UIMonthState::lastDayShown() const {
  const auto after = daysInFollowingMonthShown();
  return after.empty() ? CalendarDay{shown_.year, shown_.month, shown_.daysInMonth()} : after.back();
}

// Rounds up to whole weeks, matching the filler days: 33 days take 5 weeks and 36 take 6.
int UIMonthState::weeksShown() const { return (leadingDays() + shown_.daysInMonth() + 6) / 7; }
