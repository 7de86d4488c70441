/*
 * Works the value controls, pickers and search bar through simulated touches and typing, and
 * compares their values with a count of the change events. The fixture supplies a visible key
 * window, tap and drag helpers and a shared counting action. A recurring rule is that values set
 * by code are clamped silently, while changes made by the user are reported. Pickers and the
 * search bar report through delegates instead, which log what they are told.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"

namespace {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::useVirtual();
    window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 568));
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // Editing ends while the window and keyboard still hold their state; the resets then clear the
    // shared objects for the next test.
    window->endEditing(true);
    UIKeyboard::shared().reset();
    UIApplication::sharedApplication().reset();
    UITouchInjector::shared().reset();
    RunLoop::main().reset();
    Clock::useReal();
  }
  void tap(CGPoint p) {
    auto& fingers = UITouchInjector::shared();
    int id = fingers.touchDown(p);
    fingers.touchUp(id, p);
  }
  // Moves in five equal steps, 0.02 s apart, so a control sees a path and not one jump. From y =
  // 408 to 344 each step is 12.8 points.
  void drag(CGPoint from, CGPoint to) {
    auto& fingers = UITouchInjector::shared();
    int id = fingers.touchDown(from);
    for (int i = 1; i <= 5; ++i) {
      RunLoop::main().runFor(0.02);
      fingers.touchMove(id, CGPointMake(from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5));
    }
    fingers.touchUp(id, to);
  }
  int changes = 0;
  // Captures the fixture, so all controls in a test add to one counter; a test with several phases
  // has to set it back to 0.
  UIControl::Action count = [this](UIControl&, UIEvent*) { ++changes; };
  std::shared_ptr<UIWindow> window;
};

TEST_F(ControlsTest, SwitchTogglesOnTapOnlyAndReportsUserChanges) {
  // The zero size is replaced by the switch's fixed 51 × 31, so the tap at (30, 25) lands inside.
  auto sw = std::make_shared<UISwitch>(CGRectMake(10, 10, 0, 0));
  sw->addTarget(count, UIControlEventValueChanged);
  window->addSubview(sw);
  EXPECT_EQ(sw->frame().size, CGSizeMake(51, 31));
  sw->setOn(true);
  // Setting the value from code sends no event.
  EXPECT_EQ(changes, 0);
  tap(CGPointMake(30, 25));
  EXPECT_FALSE(sw->isOn());
  EXPECT_EQ(changes, 1);
}

TEST_F(ControlsTest, SegmentsSelectByTapAndKeepIndexesOnEdits) {
  auto seg = std::make_shared<UISegmentedControl>(std::vector<std::string>{"全部", "图书", "期刊"});
  seg->setFrame(CGRectMake(10, 100, 300, 29));
  seg->addTarget(count, UIControlEventValueChanged);
  window->addSubview(seg);
  EXPECT_EQ(seg->selectedSegmentIndex(), UISegmentedControl::kNoSegment);
  // Three segments share 300 points, 100 each, so 250 points in falls in the third, index 2.
  tap(CGPointMake(10 + 250, 110));
  EXPECT_EQ(seg->selectedSegmentIndex(), 2);
  tap(CGPointMake(10 + 250, 110));  // the same segment again
  EXPECT_EQ(changes, 1);
  // The tap at x = 20 is inside segment 0, but a disabled segment can't take the selection.
  seg->setEnabledForSegmentAtIndex(false, 0);
  tap(CGPointMake(20, 110));
  EXPECT_EQ(seg->selectedSegmentIndex(), 2);
  // The selection follows its segment: inserting at 0 moves it from 2 to 3. Removing the selected
  // segment itself clears the selection instead of passing it to a neighbour.
  seg->insertSegmentWithTitle("新", 0);
  EXPECT_EQ(seg->selectedSegmentIndex(), 3);
  seg->removeSegmentAtIndex(3);
  EXPECT_EQ(seg->selectedSegmentIndex(), UISegmentedControl::kNoSegment);
  EXPECT_EQ(seg->titleForSegmentAtIndex(1), "全部");
}

TEST_F(ControlsTest, SliderFollowsTheFingerWithinItsBounds) {
  auto slider = std::make_shared<UISlider>(CGRectMake(0, 200, 228, 30));
  slider->setMinimumValue(10);
  slider->setMaximumValue(20);
  slider->addTarget(count, UIControlEventValueChanged);
  window->addSubview(slider);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  // The thumb travels from x = 14 to x = 214, 200 points for a range of 10. At 114 the value is 10
  // + 100 / 200 × 10 = 15.
  drag(CGPointMake(14, 215), CGPointMake(114, 215));
  EXPECT_NEAR(slider->value(), 15, 0.01);
  EXPECT_GT(changes, 1);
  // Clamped to the maximum, which also puts the thumb at x = 214, where the next drag picks it up.
  slider->setValue(99);
  EXPECT_FLOAT_EQ(slider->value(), 20);

  // A slider that is not continuous reports once for the whole drag, however many moves it had.
  slider->setContinuous(false);
  changes = 0;
  drag(CGPointMake(214, 215), CGPointMake(14, 215));
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_EQ(changes, 1);
}

TEST_F(ControlsTest, ProgressPagesAndStepperClamp) {
  UIProgressView progress;
  progress.setProgress(1.7f);
  EXPECT_FLOAT_EQ(progress.progress(), 1);
  progress.setProgress(-1);
  EXPECT_FLOAT_EQ(progress.progress(), 0);

  auto pages = std::make_shared<UIPageControl>(CGRectMake(0, 300, 320, 37));
  pages->setNumberOfPages(3);
  pages->addTarget(count, UIControlEventValueChanged);
  window->addSubview(pages);
  // A tap right of the middle goes forward one page, 0 to 1 to 2. The third changes nothing and so
  // sends no event.
  tap(CGPointMake(300, 318));
  tap(CGPointMake(300, 318));
  tap(CGPointMake(300, 318));  // already on the last page
  EXPECT_EQ(pages->currentPage(), 2);
  EXPECT_EQ(changes, 2);
  // With one page left, the current page is pulled back to the last valid index, 0.
  pages->setNumberOfPages(1);
  EXPECT_EQ(pages->currentPage(), 0);
  // Three dots of 7 points and two gaps of 9 make 39.
  EXPECT_EQ(pages->sizeForNumberOfPages(3).width, 3 * 7 + 2 * 9);

  UIStepper stepper;
  stepper.setMaximumValue(2);
  // The value goes 0, 1, 2 and stops at the maximum. With wrapping on, the next step up starts
  // again at the minimum, 0.
  stepper.step(1);
  stepper.step(1);
  stepper.step(1);
  EXPECT_EQ(stepper.value(), 2);
  stepper.setWraps(true);
  stepper.step(1);
  EXPECT_EQ(stepper.value(), 0);
}

// Component 1 has no rows, which is how the picker's answer for an empty wheel, -1, gets tested.
class Wheel : public UIPickerViewDataSource, public UIPickerViewDelegate {
 public:
  std::vector<long> picked;
  long numberOfComponentsInPickerView(UIPickerView&) override { return 2; }
  long numberOfRowsInComponent(UIPickerView&, long c) override { return c == 0 ? 10 : 0; }
  std::string titleForRow(UIPickerView&, long row, long) override { return "第" + std::to_string(row) + "项"; }
  void didSelectRow(UIPickerView&, long row, long) override { picked.push_back(row); }
};

TEST_F(ControlsTest, PickerMovesByWholeRowsAndReportsWhereItSettles) {
  auto wheel = std::make_shared<Wheel>();
  auto picker = std::make_shared<UIPickerView>(CGRectMake(0, 300, 320, 216));
  picker->setDataSource(wheel);
  picker->setDelegate(wheel);
  window->addSubview(picker);
  EXPECT_EQ(picker->numberOfComponents(), 2);
  EXPECT_EQ(picker->selectedRowInComponent(1), -1);  // no rows
  picker->selectRow(4, 0);
  EXPECT_TRUE(wheel->picked.empty());
  // A row is 32 points high and dragging up raises the index: 64 / 32 = 2 rows, from 4 to 6. The
  // earlier selectRow from code was not reported.
  drag(CGPointMake(80, 408), CGPointMake(80, 408 - 64));  // two rows up
  EXPECT_EQ(picker->selectedRowInComponent(0), 6);
  EXPECT_EQ(wheel->picked, (std::vector<long>{6}));
  // 500 points are over 15 rows, far more than the 6 above, so the wheel stops at row 0.
  drag(CGPointMake(80, 308), CGPointMake(80, 308 + 500));  // far past the top
  EXPECT_EQ(picker->selectedRowInComponent(0), 0);
  EXPECT_EQ(picker->displayedText(), "第0项");
}

TEST_F(ControlsTest, DatePickerStaysWithinItsLimits) {
  Calendar calendar;
  const double start = *calendar.dateFromComponents(2026, 12, 16, 10, 30);
  auto picker = std::make_shared<UIDatePicker>(CGRectMake(0, 300, 320, 216));
  picker->addTarget(count, UIControlEventValueChanged);
  picker->setDatePickerMode(UIDatePickerModeDate);
  picker->setMinimumDate(start);
  picker->setMaximumDate(calendar.dateByAdding(Calendar::Unit::Day, 90, start));
  // One day before the minimum is moved up to the minimum itself, time of day included.
  picker->setDate(start - 86400);
  EXPECT_EQ(picker->date(), start);
  EXPECT_EQ(picker->displayedText(), "2026-12-16");
  picker->setDate(start + 365 * 86400.0);
  // Ninety days from 16 December: 15 to the 31st, 31 in January, 28 in February and 16 in March.
  EXPECT_EQ(picker->displayedText(), "2027-03-16");

  // The user turns the month wheel to February on the 31st: the last day of February.
  picker->setMaximumDate(std::nullopt);
  picker->setDate(*calendar.dateFromComponents(2027, 1, 31, 10, 30));
  // Month rows count from 0, so row 1 is February. Moving a wheel from code notifies nobody, hence
  // the direct call that plays the user's part; it is also the one change counted.
  picker->pickerView()->selectRow(1, 1);
  picker->wheelsDidMove();
  EXPECT_EQ(picker->displayedText(), "2027-02-28");
  EXPECT_EQ(changes, 1);

  picker->setDatePickerMode(UIDatePickerModeCountDownTimer);
  // 5400 seconds are 1 hour and 30 minutes, shown as the two wheels "01" and "30".
  picker->setCountDownDuration(5400);
  EXPECT_EQ(picker->pickerView()->displayedText(), "01 30");
}

class SearchLog : public UISearchBarDelegate {
 public:
  std::vector<std::string> calls;
  void textDidChange(UISearchBar&, const std::string& t) override { calls.push_back("text " + t); }
  void searchBarSearchButtonClicked(UISearchBar& b) override { calls.push_back("search " + b.text()); }
  void searchBarCancelButtonClicked(UISearchBar&) override { calls.push_back("cancel"); }
};

TEST_F(ControlsTest, SearchBarReportsTextSearchAndCancel) {
  auto log = std::make_shared<SearchLog>();
  auto bar = std::make_shared<UISearchBar>(CGRectMake(0, 64, 320, 44));
  bar->setDelegate(log);
  bar->setPlaceholder("搜索");
  bar->setShowsCancelButton(true);
  window->addSubview(bar);
  // Typed text goes to the first responder, so nothing below makes sense if the bar fails to
  // become it.
  ASSERT_TRUE(bar->becomeFirstResponder());
  // The whole string arrives as one change, so there is one "text" entry, not one per character.
  UIKeyboard::shared().typeText("图书");
  UIKeyboard::shared().pressReturn();
  // Lays the bar out first, so that the cancel button's rectangle is current when it is turned
  // into a touch point.
  UIViewRunDisplayPass();
  CGRect cancel = bar->cancelButton()->convertRectToView(bar->cancelButton()->bounds(), nullptr);
  tap(CGPointMake(CGRectGetMidX(cancel), CGRectGetMidY(cancel)));
  EXPECT_EQ(log->calls, (std::vector<std::string>{"text 图书", "search 图书", "cancel"}));
  EXPECT_EQ(bar->placeholder(), "搜索");
}

}  // namespace
