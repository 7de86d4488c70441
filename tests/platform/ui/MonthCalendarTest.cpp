/*
 * Drives a month's state object and the grid view that shows it. The two share one UIMonthState: a
 * test moves the state to a month first, then tells the grid to slide or jump. The grid answers
 * through its delegate, and the listener keeps the reports in order, so a missing or doubled one
 * shows up in their count. Taps and the passing of time come from the driver.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Calendar.h"
#include "platform/ui/CalendarDay.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIMonthGridView.h"
#include "platform/ui/UIMonthState.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

struct MonthGridReport {
  CalendarDay day;
  bool turn;
  bool byUser;
};

// Turns each reported date back into a calendar day, so that tests compare year, month and day and
// not seconds.
class MonthGridListener : public UIMonthGridDelegate {
 public:
  void didSelectDate(double date, bool turnCal, bool isUserSelected) override {
    reports.push_back({CalendarDay::fromDate(date), turnCal, isUserSelected});
  }
  std::vector<MonthGridReport> reports;
};

struct MonthGridFixture {
  // The listener is made by its member initializer before this body runs, so it can be handed to
  // the grid here. The frame's height of 0 is no real size: after a slide the grid is expected to
  // be weeksShown() * kTileHeight high.
  MonthGridFixture() {
    state = std::make_shared<UIMonthState>(CalendarDay{2014, 9, 26}.date());
    grid = std::make_shared<UIMonthGridView>(CGRectMake(10, 100, 280, 0), state, listener);
    driver.window().addSubview(grid);
  }
  // Taps through the window, so the touch has to find its tile by hit testing. A failed ASSERT
  // leaves only this helper; the calling test goes on.
  void tapDay(const CalendarDay& day) {
    auto centre = grid->centerOfDay(day);
    ASSERT_TRUE(centre) << day.day;
    driver.tap(grid->convertPointToView(*centre, nullptr));
  }
  UIDriver driver;
  std::shared_ptr<MonthGridListener> listener = std::make_shared<MonthGridListener>();
  std::shared_ptr<UIMonthState> state;
  std::shared_ptr<UIMonthGridView> grid;
};

}  // namespace

TEST(MonthCalendar, TheStateHoldsTheMonthsWeeksAndTellsItsTitle) {
  const Calendar& calendar = Calendar::current();
  struct Case {
    CalendarDay date;
    int days;
  } cases[] = {{{2014, 9, 26}, 30}, {{2012, 2, 3}, 29}, {{2013, 2, 28}, 28}, {{2014, 12, 31}, 31}};
  for (const Case& c : cases) {
    UIMonthState state(c.date.date());
    EXPECT_EQ(state.title(), std::to_string(c.date.year) + "年" + std::to_string(c.date.month) + "月");
    EXPECT_EQ(static_cast<int>(state.daysInShownMonth().size()), c.days);
    // Days of the neighbouring months fill the grid up to whole weeks. September 2014 starts on a
    // Monday: with Sunday as first weekday, 1 + 30 + 4 = 35 days make five weeks.
    const auto before = state.daysInPreviousMonthShown(), after = state.daysInFollowingMonthShown();
    const size_t shown = before.size() + state.daysInShownMonth().size() + after.size();
    EXPECT_EQ(shown % 7, 0u);
    EXPECT_EQ(static_cast<int>(shown / 7), state.weeksShown());
    // The grid's first day falls on the calendar's first weekday.
    EXPECT_EQ(calendar.weekday(state.firstDayShown().date()), calendar.firstWeekday());
    // There are no leading days when the month starts on the first weekday, and back() on an empty
    // vector is undefined, hence the guard.
    if (!before.empty()) {
      EXPECT_EQ(before.back().day, (CalendarDay{before.back().year, before.back().month, 1}.daysInMonth()));
    }
    if (!after.empty()) {
      EXPECT_EQ(after.front().day, 1);
    }
  }
  UIMonthState state(CalendarDay{2014, 9, 26}.date());
  std::vector<std::string> titles;
  state.setTitleObserver([&](const std::string& title) { titles.push_back(title); });
  // Still September, so the title stays the same and the observer must hear nothing; only the move
  // to December adds a title.
  state.moveToMonthOfDate(CalendarDay{2014, 9, 1}.date());
  state.moveToMonthOfDate(CalendarDay{2013, 12, 20}.date());
  EXPECT_EQ(titles, std::vector<std::string>{"2013年12月"});
  EXPECT_EQ(state.year(), 2013);
  EXPECT_EQ(state.month(), 12);
}

TEST(MonthCalendar, OnlyMarkedDaysOfTheShownMonthTakeATouchAndEachChangeIsReportedOnce) {
  MonthGridFixture f;
  f.grid->selectDate(CalendarDay{2014, 9, 26}.date());
  f.grid->markTilesForDates({CalendarDay{2014, 9, 19}.date(), CalendarDay{2014, 9, 26}.date(),
                             CalendarDay{2014, 8, 29}.date()});
  // The one report comes from selectDate(); marking tiles makes none. A selection made by code
  // counts as a turn and not as the user's.
  ASSERT_EQ(f.listener->reports.size(), 1u);
  EXPECT_TRUE(f.listener->reports[0].turn);
  EXPECT_FALSE(f.listener->reports[0].byUser);
  EXPECT_TRUE(f.grid->isMarked({2014, 9, 19}));
  EXPECT_FALSE(f.grid->isMarked({2014, 8, 29}));  // another month: not marked
  f.grid->selectDate(CalendarDay{2014, 9, 26}.date());  // the selected day again: nothing
  // The 26th is marked, so the only thing that keeps this tap from being reported is that the day
  // is already selected.
  f.tapDay({2014, 9, 26});
  f.tapDay({2014, 9, 20});                          // not marked
  // A state of its own finds the leading days. Where weeks begin on Monday, September 2014 has
  // none and the step is skipped.
  const auto before = UIMonthState(CalendarDay{2014, 9, 1}.date()).daysInPreviousMonthShown();
  if (!before.empty()) f.tapDay(before.back());    // the previous month's day in the first week
  EXPECT_EQ(f.listener->reports.size(), 1u);
  f.tapDay({2014, 9, 19});
  ASSERT_EQ(f.listener->reports.size(), 2u);
  EXPECT_EQ(f.listener->reports[1].day, (CalendarDay{2014, 9, 19}));
  EXPECT_FALSE(f.listener->reports[1].turn);
  EXPECT_TRUE(f.listener->reports[1].byUser);
  EXPECT_EQ(f.grid->selectedDate(), (CalendarDay{2014, 9, 19}.date()));
  EXPECT_EQ(f.grid->tileForDay({2014, 9, 19})->textColor(), UIColor::whiteColor());
}

TEST(MonthCalendar, ASlideShowsTheStatesMonthAndThenSelectsItsFirstDay) {
  MonthGridFixture f;
  f.grid->selectDate(CalendarDay{2014, 9, 26}.date());
  struct Case {
    CalendarDay target;
    bool forward;
  } cases[] = {{{2014, 8, 1}, false}, {{2015, 1, 1}, true}, {{2014, 1, 1}, false}};
  for (const Case& c : cases) {
    // The state must move before the slide, because the slide shows whichever month the state
    // holds. The distance doesn't matter: August 2014 to January 2015 is still one slide.
    f.state->moveToMonthOfDate(c.target.date());
    if (c.forward) f.grid->slideUp();
    else f.grid->slideDown();
    // Marked while the slide runs, the 9th belongs to the incoming month and must still be marked
    // at the end. It also means that sliding alone is what blocks the tap below.
    f.grid->markTilesForDates({CalendarDay{c.target.year, c.target.month, 9}.date()});
    EXPECT_TRUE(f.grid->isSliding());
    const size_t reports = f.listener->reports.size();
    f.tapDay({c.target.year, c.target.month, 9});  // no touches while sliding
    EXPECT_EQ(f.listener->reports.size(), reports);
    // The extra 0.1 second carries the clock past the end of the slide. Only then does the report
    // for the first of the month arrive.
    f.driver.advance(UIMonthGridView::kSlideDuration + 0.1);
    EXPECT_FALSE(f.grid->isSliding());
    ASSERT_EQ(f.listener->reports.size(), reports + 1);
    EXPECT_EQ(f.listener->reports.back().day, c.target);
    EXPECT_TRUE(f.listener->reports.back().turn);
    EXPECT_EQ(f.grid->frame().size.height, f.state->weeksShown() * UIMonthGridView::kTileHeight);
    EXPECT_TRUE(f.grid->isMarked({c.target.year, c.target.month, 9}));
  }
  // After a touch every report says the user has chosen.
  f.tapDay({2014, 1, 9});
  EXPECT_TRUE(f.listener->reports.back().byUser);
  f.state->moveToMonthOfDate(CalendarDay{2014, 3, 1}.date());
  // No tap comes between this slide and the last one, yet its report carries byUser as true, left
  // over from the touch on 9 January.
  f.grid->slideUp();
  f.driver.advance(UIMonthGridView::kSlideDuration + 0.1);
  EXPECT_TRUE(f.listener->reports.back().turn);
  EXPECT_TRUE(f.listener->reports.back().byUser);
  // Jumping back to the selected day's month needs no animation.
  f.grid->selectDate(CalendarDay{2014, 3, 5}.date());
  f.state->moveToMonthOfDate(CalendarDay{2014, 7, 1}.date());
  // The grid never slid to July, so only the state has to come back to March. The tile is looked
  // up without moving the clock.
  f.grid->jumpToSelectedMonth();
  EXPECT_EQ(f.state->month(), 3);
  EXPECT_NE(f.grid->tileForDay({2014, 3, 31}), nullptr);
}
