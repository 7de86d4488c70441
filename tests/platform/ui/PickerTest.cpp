/*
 * Drives a wheel picker and the date picker built on it with injected touches and a clock the
 * tests advance by hand. A drag, fling or tap moves a wheel, advancing the clock lets it settle,
 * and only then are the chosen row and its report checked. Reports arrive through the delegate for
 * the plain picker and through a value-changed action for the date picker, and both are counted,
 * so a missing or doubled one shows. Each test therefore has to give the wheels time to rest
 * before it reads the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {
// Ten numbers in the first component, three words in the second.
class Numbers : public UIPickerViewDataSource, public UIPickerViewDelegate {
 public:
  int64_t numberOfComponentsInPickerView(UIPickerView&) override { return components; }
  int64_t numberOfRowsInComponent(UIPickerView&, int64_t c) override { return c == 0 ? 10 : 3; }
  std::optional<std::string> titleForRow(UIPickerView&, int64_t row, int64_t c) override {
    // Indexed without a check; the row count of 3 given above for this component keeps the index
    // inside the table.
    static const char* words[] = {"甲", "乙", "丙"};
    return c == 0 ? std::to_string(row + 1) : std::string(words[row]);
  }
  // The drag distances in the tests are multiples of this height: 30 points are one row, 72 are
  // 2.4.
  std::optional<CGFloat> rowHeightForComponent(UIPickerView&, int64_t) override { return rowHeight; }
  // Stored as row first, then component, in the order of the call.
  void didSelectRow(UIPickerView&, int64_t row, int64_t c) override { selections.push_back({row, c}); }

  // The picker is not told when this changes; a test must call reloadAllComponents afterwards.
  int64_t components = 2;
  CGFloat rowHeight = 30;
  std::vector<std::pair<int64_t, int64_t>> selections;
};

// A picker 210 points high at y 300, so the selection band is centred at 405. With two components
// of 160 points, x 80 is the middle of the first.
struct PickerFixture : ::testing::Test {
  UIDriver driver;
  std::shared_ptr<Numbers> model = std::make_shared<Numbers>();
  std::shared_ptr<UIPickerView> picker = std::make_shared<UIPickerView>(CGRectMake(0, 300, 320, 210));
  void SetUp() override {
    picker->setDataSource(model);
    picker->setDelegate(model);
    driver.window().addSubview(picker);
  }
  // The centre of the first component's band, on screen.
  CGPoint band() const { return {80, 300 + 105}; }
};
}  // namespace

TEST_F(PickerFixture, DragSettlesOnARowAndReportsItOnce) {
  EXPECT_EQ(picker->numberOfComponents(), 2);
  EXPECT_EQ(picker->selectedRowInComponent(0), 0);
  auto& in = UITouchInjector::shared();
  // Up by 2.4 rows, held still before letting go: the wheel settles on row 2.
  int id = in.touchDown(band());
  for (int i = 1; i <= 6; ++i) {
    driver.advance(0.02);
    // Six steps of 12 points make 72. The finger goes up, which brings later rows into the band.
    in.touchMove(id, {band().x, band().y - 12 * i});
  }
  // Standing still removes the speed, so 2.4 rows round to row 2 instead of being carried on by a
  // fling.
  driver.advance(0.3);
  in.touchUp(id, {band().x, band().y - 72});
  EXPECT_TRUE(picker->isSettling(0));
  EXPECT_TRUE(model->selections.empty());  // not before the wheel rests
  driver.advance(1);
  EXPECT_FALSE(picker->isSettling(0));
  EXPECT_EQ(picker->selectedRowInComponent(0), 2);
  ASSERT_EQ(model->selections.size(), 1u);
  EXPECT_EQ(model->selections[0], (std::pair<int64_t, int64_t>{2, 0}));
  // The row in the band is drawn in the middle of the picker.
  auto row = picker->viewForRow(2, 0);
  ASSERT_TRUE(row);
  // Titles count from 1 and rows from 0, so row 2 reads "3".
  EXPECT_EQ(row->displayedText(), "3");
  EXPECT_NEAR(UIDriver::screenCenterOf(*row).y, band().y, 0.5);
}

TEST_F(PickerFixture, TapsAndFlingsAndEnds) {
  struct Case {
    const char* name;
    CGFloat dy;        // drag distance (0: a tap at `tapDy` from the band)
    CGFloat tapDy;
    double holdBeforeUp;
    int64_t component;
    int64_t expect;
  };
  // The cases share one picker and each starts where the last one stopped: the first wheel goes 0,
  // 1, 0, 5, 9. Reordering them changes the expected rows. The fling gives 1 + 3.75 = 4.75, which
  // rounds to row 5; the 600 point drag is 20 rows and stops at the last.
  const Case cases[] = {
      {"tap one row below", 0, 30, 0, 0, 1},
      {"tap two rows above from row 1", 0, -60, 0, 0, 0},  // clamped at the top
      {"quick fling carries further", -30, 0, 0, 0, 5},  // 1 row dragged, 3.75 carried
      {"drag far past the end stops at the last row", -600, 0, 0.3, 0, 9},
      {"second component", -30, 0, 0.3, 1, 1},
  };
  auto& in = UITouchInjector::shared();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 80 and 240 are the middles of the two 160 point halves.
    CGPoint start{c.component == 0 ? 80.0 : 240.0, band().y};
    if (c.dy == 0) {
      driver.tap({start.x, start.y + c.tapDy});
    } else {
      int id = in.touchDown(start);
      for (int i = 1; i <= 4; ++i) {
        driver.advance(0.02);
        in.touchMove(id, {start.x, start.y + c.dy * i / 4});
      }
      // With a hold of 0 the finger leaves at full speed and the wheel is flung; 0.3 seconds bring
      // it to rest first.
      driver.advance(c.holdBeforeUp);
      in.touchUp(id, {start.x, start.y + c.dy});
    }
    // Long enough for a fling and the settling to end; a wheel still in motion would disturb the
    // next case.
    driver.advance(2);
    EXPECT_EQ(picker->selectedRowInComponent(c.component), c.expect);
  }
}

TEST_F(PickerFixture, SelectingInCodeIsNotReportedAndReloadKeepsTheRow) {
  picker->selectRow(7, 0, false);
  EXPECT_EQ(picker->selectedRowInComponent(0), 7);
  picker->selectRow(1, 1, true);
  // The new row is reported at once, while the wheel is still on its way there.
  EXPECT_EQ(picker->selectedRowInComponent(1), 1);
  // Lets the animated selection end, so that a late report to the delegate would be caught by the
  // check on `selections`.
  driver.advance(1);
  picker->selectRow(99, 0, false);  // clamped
  EXPECT_EQ(picker->selectedRowInComponent(0), 9);
  EXPECT_TRUE(model->selections.empty());

  model->components = 1;
  picker->reloadAllComponents();
  EXPECT_EQ(picker->numberOfComponents(), 1);
  EXPECT_EQ(picker->selectedRowInComponent(0), 9);
  // A component that no longer exists answers -1, while the first keeps row 9 across the reload.
  EXPECT_EQ(picker->selectedRowInComponent(1), -1);
  EXPECT_DOUBLE_EQ(picker->rowSizeForComponent(0).height, 30);
  // The single remaining component takes the full width of the picker.
  EXPECT_DOUBLE_EQ(picker->rowSizeForComponent(0).width, 320);
}

namespace {
// Rows as labels 100 wide, made by the delegate and handed back for reuse.
class LabelRows : public Numbers {
 public:
  // A null or foreign view fails the cast and a new label is made, so the count rises just for
  // labels really handed back. The text is set in both cases, since a reused label still carries
  // its former row's number.
  std::shared_ptr<UIView> viewForRow(UIPickerView&, int64_t row, int64_t, std::shared_ptr<UIView> reusing) override {
    auto label = std::dynamic_pointer_cast<UILabel>(reusing);
    if (label) ++reused;
    else label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, rowHeight));
    label->setText("#" + std::to_string(row));
    return label;
  }
  int reused = 0;
};
}  // namespace

TEST(Picker, DelegateViewsAreReused) {
  UIDriver driver;
  auto model = std::make_shared<LabelRows>();
  model->components = 1;
  auto picker = std::make_shared<UIPickerView>(CGRectMake(0, 300, 320, 210));
  picker->setDataSource(model);
  picker->setDelegate(model);
  driver.window().addSubview(picker);
  auto first = picker->viewForRow(0, 0);
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->frame().size.width, 100);
  // The picker keeps the delegate's width of 100 and centres the view: (320 - 100) / 2 = 110.
  EXPECT_DOUBLE_EQ(first->frame().origin.x, 110);
  // The jump takes row 0 far from the band, which frees its label for the rows around 9.
  picker->selectRow(9, 0, false);
  EXPECT_GT(model->reused, 0);
  EXPECT_EQ(picker->viewForRow(9, 0)->displayedText(), "#9");
  // Rows out of sight have no view, so callers must expect null.
  EXPECT_EQ(picker->viewForRow(0, 0), nullptr);
}


namespace {
// Dereferences the parse result directly, so the text must match the pattern; use it with literals
// only.
double at(const char* text) { return *DateFormatter::parse(text, "yyyy-MM-dd HH:mm"); }
std::string shown(double date) { return DateFormatter::format(date, "yyyy-MM-dd HH:mm"); }

struct DatePickerFixture : ::testing::Test {
  UIDriver driver;
  std::shared_ptr<UIDatePicker> picker = std::make_shared<UIDatePicker>(CGRectMake(0, 352, 320, 216));
  int changes = 0;
  void SetUp() override {
    driver.window().addSubview(picker);
    // Counts changes made by the user's turns. The tests also set dates in code and expect the
    // count to stay put, so it tells the two apart.
    picker->addTarget([this](UIControl&, UIEvent*) { ++changes; }, UIControlEventValueChanged);
  }
  // Gives "(none)" for a row without a view, so a wrong row fails as a readable text comparison
  // rather than a null access.
  std::string rowText(int64_t row, int64_t component) {
    auto view = picker->pickerView().viewForRow(row, component);
    return view ? view->displayedText() : "(none)";
  }
  // Turns a wheel by whole rows (positive: later rows) and lets it rest.
  void turn(int64_t component, int rows) {
    // Starts on the selected row's own centre, so the helper works for wheels of different widths.
    // The distance is negated because dragging up shows later rows: 2 rows of height h move the
    // finger by -2h. The hold before the lift prevents a fling from adding rows.
    UIPickerView& wheels = picker->pickerView();
    auto view = wheels.viewForRow(wheels.selectedRowInComponent(component), component);
    // A fatal assertion leaves just this helper, not the calling test, whose later checks still
    // run.
    ASSERT_TRUE(view);
    CGPoint start = UIDriver::screenCenterOf(*view);
    CGFloat dy = -rows * wheels.rowSizeForComponent(component).height;
    auto& in = UITouchInjector::shared();
    int id = in.touchDown(start);
    for (int i = 1; i <= 4; ++i) {
      driver.advance(0.02);
      in.touchMove(id, {start.x, start.y + dy * i / 4});
    }
    driver.advance(0.3);
    in.touchUp(id, {start.x, start.y + dy});
    driver.advance(2);
  }
};
}  // namespace

TEST_F(DatePickerFixture, DateWheelsInChineseOrder) {
  picker->setDatePickerMode(UIDatePickerModeDate);
  picker->setDate(at("2026-12-16 10:30"));
  UIPickerView& wheels = picker->pickerView();
  ASSERT_EQ(wheels.numberOfComponents(), 3);
  EXPECT_EQ(rowText(wheels.selectedRowInComponent(0), 0), "2026年");
  EXPECT_EQ(rowText(wheels.selectedRowInComponent(1), 1), "12月");
  EXPECT_EQ(rowText(wheels.selectedRowInComponent(2), 2), "16日");
  EXPECT_EQ(wheels.numberOfRowsInComponent(2), 31);

  // Two rows on the day wheel turn the 16th into the 18th; the time of day, which has no wheel in
  // this mode, must survive.
  turn(2, 2);
  EXPECT_EQ(shown(picker->date()), "2026-12-18 10:30");
  EXPECT_EQ(changes, 1);
  // February of 2028 has 29 days; the 31st becomes the 29th.
  picker->setDate(at("2028-01-31 08:00"));
  turn(1, 1);
  EXPECT_EQ(shown(picker->date()), "2028-02-29 08:00");
  // The day wheel has to be rebuilt when the month changes, or it would offer a 30th of February.
  EXPECT_EQ(wheels.numberOfRowsInComponent(2), 29);
  // The correction from the 31st to the 29th is part of the same turn and adds no second report,
  // and setDate adds none either.
  EXPECT_EQ(changes, 2);
}

TEST_F(DatePickerFixture, LimitsTurnTheWheelBackAndGreyRows) {
  picker->setDatePickerMode(UIDatePickerModeDate);
  picker->setTextColor(UIColor::colorWithRGB255(0, 150, 255));
  double now = at("2026-12-16 10:30");
  picker->setMinimumDate(now);
  // 89 days on from 16 December: 15 reach the end of the month, 31 and 28 cover January and
  // February, and the last 15 give 15 March 2027.
  picker->setMaximumDate(now + 89 * 86400.0);
  picker->setDate(now - 86400 * 30);  // clamped to the minimum
  EXPECT_EQ(shown(picker->date()), "2026-12-16 10:30");
  UIPickerView& wheels = picker->pickerView();
  EXPECT_EQ(wheels.numberOfRowsInComponent(0), 2);  // 2026 and 2027

  // Day rows count from 0, so row 14 is the 15th and row 16 the 17th. Rows out of range stay on
  // the wheel, faded to an alpha of 0.3.
  auto earlier = wheels.viewForRow(14, 2);  // the 15th: before the minimum
  auto later = wheels.viewForRow(16, 2);
  ASSERT_TRUE(earlier && later);
  auto colorOf = [](const std::shared_ptr<UIView>& v) { return std::static_pointer_cast<UILabel>(v)->textColor(); };
  EXPECT_NEAR(colorOf(earlier).alpha(), 0.3, 1e-6);
  EXPECT_NEAR(colorOf(later).alpha(), 1, 1e-6);
  EXPECT_NEAR(colorOf(later).blue(), 1, 1e-6);

  turn(2, -3);  // to the 13th: turns back to the 16th, nothing changed
  EXPECT_EQ(shown(picker->date()), "2026-12-16 10:30");
  EXPECT_EQ(wheels.selectedRowInComponent(2), 15);
  // The date ends where it began, so a refused turn must not be reported.
  EXPECT_EQ(changes, 0);
  turn(0, 1);  // 2027-12-16 is past the maximum: the maximum
  EXPECT_EQ(shown(picker->date()), "2027-03-15 10:30");
  // Here the date did move, from the minimum to the maximum, so the clamped turn counts as one
  // change.
  EXPECT_EQ(changes, 1);
}

TEST_F(DatePickerFixture, LocalesAndModes) {
  struct Case {
    const char* locale;
    UIDatePickerMode mode;
    std::vector<std::string> selected;  // the texts in the band, one per wheel
  };
  // The date stays the same in all cases, so the texts differ by locale and mode alone: 15:05
  // needs two wheels with a 24-hour clock and a third for AM and PM with a 12-hour one. The locale
  // also decides the order of day, month and year.
  const Case cases[] = {
      {"zh_CN", UIDatePickerModeTime, {"15", "05"}},
      {"en_US", UIDatePickerModeTime, {"3", "05", "PM"}},
      {"en_US", UIDatePickerModeDate, {"December", "16", "2026"}},
      {"de_DE", UIDatePickerModeDate, {"16", "Dezember", "2026"}},
      {"zh_CN", UIDatePickerModeDateAndTime, {"12月16日 周三", "15", "05"}},
  };
  picker->setDate(at("2026-12-16 15:05"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.mode));
    picker->setLocale(c.locale);
    picker->setDatePickerMode(c.mode);
    UIPickerView& wheels = picker->pickerView();
    // Fatal, so the loop below does not ask for wheels that are absent.
    ASSERT_EQ(wheels.numberOfComponents(), static_cast<int64_t>(c.selected.size()));
    for (size_t i = 0; i < c.selected.size(); ++i)
      EXPECT_EQ(rowText(wheels.selectedRowInComponent(static_cast<int64_t>(i)), static_cast<int64_t>(i)),
                c.selected[i]);
  }
  // Choosing AM takes twelve hours off.
  picker->setLocale("en_US");
  picker->setDatePickerMode(UIDatePickerModeTime);
  // One row back on the third wheel goes from PM to AM; 15:05 becomes 03:05 on the same day.
  turn(2, -1);
  EXPECT_EQ(shown(picker->date()), "2026-12-16 03:05");
}

TEST_F(DatePickerFixture, TodayIsHighlightedUnlessSwitchedOff) {
  picker->setDatePickerMode(UIDatePickerModeDateAndTime);
  picker->setDate(Clock::nowSeconds());
  UIPickerView& wheels = picker->pickerView();
  auto label = std::static_pointer_cast<UILabel>(wheels.viewForRow(wheels.selectedRowInComponent(0), 0));
  EXPECT_EQ(label->text(), "今天");
  EXPECT_NEAR(label->textColor().blue(), 1, 1e-6);  // the tint
  picker->setHighlightsToday(false);
  // Fetched again, because the switch may have given the row a new view and the old label would
  // show the former colour.
  label = std::static_pointer_cast<UILabel>(wheels.viewForRow(wheels.selectedRowInComponent(0), 0));
  EXPECT_NEAR(label->textColor().blue(), 0, 1e-6);
  turn(0, 1);
  EXPECT_EQ(changes, 1);
  // One row on the first wheel is one day. The slack of an hour covers the time that passes during
  // the turn, yet still tells one day from none or two.
  EXPECT_NEAR(picker->date() - Clock::nowSeconds(), 86400, 3600);
}

TEST_F(DatePickerFixture, CountDownWithMinuteInterval) {
  picker->setDatePickerMode(UIDatePickerModeCountDownTimer);
  picker->setMinuteInterval(5);
  // The refused value leaves the earlier 5 in place, so the minute wheel has 60 / 5 = 12 rows.
  picker->setMinuteInterval(7);  // not a divisor of 60: ignored
  EXPECT_EQ(picker->minuteInterval(), 5);
  EXPECT_EQ(picker->pickerView().numberOfRowsInComponent(1), 12);
  // Three rows of 5 minutes make 15 minutes, or 900 seconds. The hour turn that follows must keep
  // them: 7200 + 900 = 8100.
  turn(1, 3);
  EXPECT_DOUBLE_EQ(picker->countDownDuration(), 15 * 60);
  turn(0, 2);
  EXPECT_DOUBLE_EQ(picker->countDownDuration(), 2 * 3600 + 15 * 60);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(rowText(2, 0), "2 小时");
}
