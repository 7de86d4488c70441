/*
 * Puts value controls in a driver's window, moves them with injected touches or setters, and
 * checks the state they then hold against the number of value-changed events they sent. Touch
 * positions are window points, so each test works them out from the origin it gave the control.
 * Touches go in at once, but animations and key repeat need the driver's clock to be advanced.
 * Counts and values carry over from step to step within a test, so the order of the steps matters.
 * The last test draws a full screen of controls and samples pixels of the saved picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIProgressView.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIStepper.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {
// Counts value-changed events of a control.
struct ChangeCounter {
  int count = 0;
  // The handler captures this, so the counter must stay at the same address for as long as the
  // control can still send events. Attach it after any setup whose events should not be counted.
  void attach(UIControl& control) {
    control.addTarget([this](UIControl&, UIEvent*) { ++count; }, UIControlEventValueChanged);
  }
};

template <class T>
std::shared_ptr<T> placed(UIDriver& driver, std::shared_ptr<T> control, CGPoint origin) {
  CGRect f = control->frame();
  control->setFrame(CGRectMake(origin.x, origin.y, f.size.width, f.size.height));
  driver.window().addSubview(control);
  return control;
}
}  // namespace

// The switch starts at (100, 100), so x = 105 or 110 is near its left end and x = 140 is on its
// right half. The side on which a drag ends decides the state, whatever the path was.
TEST(Switch, TapTogglesAndDragDecidesBySide) {
  UIDriver driver;
  auto sw = placed(driver, std::make_shared<UISwitch>(), {100, 100});
  EXPECT_EQ(sw->frame().size.width, UISwitch::kWidth);
  ChangeCounter changes;
  changes.attach(*sw);

  driver.tap(*sw);
  EXPECT_TRUE(sw->isOn());
  EXPECT_EQ(changes.count, 1);
  // Lets the thumb's animation end, both to read its final place and because the next touch would
  // otherwise be ignored.
  driver.advance(1);
  EXPECT_GT(sw->thumbView().frame().origin.x, UISwitch::kWidth / 2 - 10);  // thumb on the right

  // A drag that ends on the side of the current state changes nothing.
  auto& in = UITouchInjector::shared();
  // The drag runs from the left half to the right while the switch is already on. A plain toggle
  // on release would turn it off here, so this tells the drag rule from the tap rule.
  int id = in.touchDown({110, 115});
  in.touchMove(id, {140, 115});
  in.touchUp(id, {140, 115});
  EXPECT_TRUE(sw->isOn());
  EXPECT_EQ(changes.count, 1);
  driver.advance(1);  // an animating view takes no touches

  // Dragged to the left half: off, once.
  id = in.touchDown({140, 115});
  in.touchMove(id, {130, 115});
  // The finger crosses the middle between 130 and 105. The whole drag still adds a single event,
  // taking the count from 1 to 2.
  in.touchMove(id, {105, 115});
  in.touchUp(id, {105, 115});
  EXPECT_FALSE(sw->isOn());
  EXPECT_EQ(changes.count, 2);

  // Setting the state in code sends nothing.
  sw->setOn(true, true);
  EXPECT_TRUE(sw->isOn());
  EXPECT_EQ(changes.count, 2);
  // The height asked for is 80, but the switch keeps its own fixed height.
  sw->setFrame(CGRectMake(0, 0, 200, 80));
  EXPECT_EQ(sw->frame().size.height, UISwitch::kHeight);
}

TEST(Switch, CancelledTouchKeepsTheState) {
  UIDriver driver;
  auto sw = placed(driver, std::make_shared<UISwitch>(), {100, 100});
  ChangeCounter changes;
  changes.attach(*sw);
  auto& in = UITouchInjector::shared();
  int id = in.touchDown({105, 115});
  in.touchMove(id, {145, 115});
  // At x = 145 a normal release would have turned the switch on. Cancelling must put the thumb
  // back on the left and send no event.
  in.touchCancel(id);
  driver.advance(1);
  EXPECT_FALSE(sw->isOn());
  EXPECT_EQ(changes.count, 0);
  EXPECT_LT(sw->thumbView().frame().origin.x, 10);
}

TEST(ProgressView, ClampsAndAnimatesOnTheClock) {
  UIDriver driver;
  auto bar = std::make_shared<UIProgressView>(CGRectMake(0, 0, 200, 2));
  driver.window().addSubview(bar);
  struct Case {
    float set, expect;
  };
  // Values outside 0 to 1 are clamped before they are stored, and the bar follows the clamped
  // value: 3 becomes 1, which gives a width of 200 and not 600.
  for (Case c : {Case{0.5f, 0.5f}, Case{-1, 0}, Case{3, 1}}) {
    bar->setProgress(c.set);
    EXPECT_FLOAT_EQ(bar->progress(), c.expect);
    EXPECT_DOUBLE_EQ(bar->barView().frame().size.width, 200 * c.expect);
  }
  // The frame holds the final width, 200 * 0.25 = 50, while the animation affects just what is
  // drawn. Reading the frame during the animation therefore gives the target.
  bar->setProgress(0.25f, true);
  EXPECT_DOUBLE_EQ(bar->barView().frame().size.width, 50);  // the model at once
  EXPECT_TRUE(bar->barView().layer().animationKeys().size() > 0);
  // The extra 0.1 carries the clock clearly past the end of the animation, after which its key
  // must be gone from the layer.
  driver.advance(UIProgressView::kAnimationDuration + 0.1);
  EXPECT_TRUE(bar->barView().layer().animationKeys().empty());
}

TEST(Slider, DragMovesTheValueWithinItsRange) {
  UIDriver driver;
  auto slider = placed(driver, std::make_shared<UISlider>(CGRectMake(0, 0, 228, 31)), {46, 200});
  // The range is set before the value, since a value is clamped to the limits in force.
  slider->setMinimumValue(1);
  slider->setMaximumValue(11);
  slider->setValue(1);
  ChangeCounter changes;
  changes.attach(*slider);

  CGPoint thumb = UIDriver::screenCenterOf(*slider);
  // The thumb rectangle is in the slider's own coordinates, so the slider's left edge, 46, is
  // added to get a window position. The last argument is the value whose thumb place is wanted,
  // here the minimum. The y found above is kept.
  thumb.x = 46 + CGRectGetMidX(slider->thumbRectForBounds(slider->bounds(), slider->trackRectForBounds(slider->bounds()), 1));
  // The drag is made in 5 moves. A continuous slider reports each of them, which is where the
  // count of 5 below comes from.
  driver.drag(thumb, {thumb.x + 100, thumb.y}, 0.3, 5);
  // 200 points of travel (228 - 28) hold ten units: 100 points are five.
  EXPECT_NEAR(slider->value(), 6, 0.01);
  EXPECT_EQ(changes.count, 5);

  // Starts where the last drag left the thumb and goes 300 points further, though just 100 points
  // of travel remain. The value stops at the maximum.
  driver.drag({thumb.x + 100, thumb.y}, {thumb.x + 400, thumb.y});
  EXPECT_FLOAT_EQ(slider->value(), 11);
  slider->setValue(-5);
  EXPECT_FLOAT_EQ(slider->value(), 1);

  // A touch on the track away from the thumb does not move it.
  changes.count = 0;
  // The value was just set back to 1, so the thumb is at the left end while this tap lands near
  // the right end, at x = 246 on a slider that reaches from 46 to 274.
  driver.tap({46 + 200, thumb.y});
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_EQ(changes.count, 0);
}

TEST(Slider, NotContinuousReportsOnceAtTheEnd) {
  UIDriver driver;
  auto slider = placed(driver, std::make_shared<UISlider>(CGRectMake(0, 0, 228, 31)), {46, 200});
  slider->setContinuous(false);
  ChangeCounter changes;
  changes.attach(*slider);
  // With the value at its default of 0 the thumb's centre is half its width, 14, from the left
  // edge. The y is the middle of the slider: 200 + 31 / 2 = 215.5.
  CGPoint thumb{46 + 14, 215.5};
  // 50 of the 200 points of travel are a quarter of the default range, so the value ends near
  // 0.25. The five moves change it silently and the release sends the one event.
  driver.drag(thumb, {thumb.x + 50, thumb.y}, 0.3, 5);
  EXPECT_NEAR(slider->value(), 0.25, 0.01);
  EXPECT_EQ(changes.count, 1);
}

TEST(Stepper, StepsWithinLimitsWrapsAndRepeats) {
  UIDriver driver;
  auto stepper = placed(driver, std::make_shared<UIStepper>(), {20, 20});
  stepper->setMaximumValue(3);
  ChangeCounter changes;
  changes.attach(*stepper);
  // The stepper's left edge is at x = 20, so these points are 20 and 74 points into it, one on
  // each half.
  CGPoint minus{20 + 20, 34}, plus{20 + 74, 34};

  struct Case {
    CGPoint where;
    double expect;
    int events;
  };
  // From 0: minus at the minimum does nothing; plus three times reaches 3; a fourth
  // plus at the maximum does nothing.
  std::vector<Case> cases{{minus, 0, 0}, {plus, 1, 1}, {plus, 2, 2}, {plus, 3, 3}, {plus, 3, 3}, {minus, 2, 4}};
  // The cases build on each other: each tap starts from the value and the event count left by the
  // one before. A tap that hits a limit leaves both as they were.
  for (const Case& c : cases) {
    driver.tap(c.where);
    EXPECT_DOUBLE_EQ(stepper->value(), c.expect);
    EXPECT_EQ(changes.count, c.events);
  }

  stepper->setWraps(true);
  stepper->setValue(3);
  // One step past the maximum of 3 goes round to the minimum, 0.
  driver.tap(plus);
  EXPECT_DOUBLE_EQ(stepper->value(), 0);

  // Holding "+" repeats after the delay, once per interval.
  stepper->setMaximumValue(100);
  stepper->setValue(0);
  auto& in = UITouchInjector::shared();
  int id = in.touchDown(plus);
  // The five steps are one for the press itself, one when the delay ends and three for the
  // intervals. The extra 0.01 puts the clock just past the last repeat, so that rounding cannot
  // lose it.
  driver.advance(UIStepper::kAutorepeatDelay + 3 * UIStepper::kAutorepeatInterval + 0.01);
  in.touchUp(id, plus);
  EXPECT_DOUBLE_EQ(stepper->value(), 5);
  // A second of further time after the release must add nothing, which shows that the repeat
  // stopped with the touch.
  driver.advance(1);
  EXPECT_DOUBLE_EQ(stepper->value(), 5);
}

TEST(PageControl, TapsStepTowardsTheTappedSide) {
  UIDriver driver;
  auto pages = placed(driver, std::make_shared<UIPageControl>(CGRectMake(0, 0, 320, 37)), {0, 500});
  pages->setNumberOfPages(4);
  ChangeCounter changes;
  changes.attach(*pages);

  // The control is 320 wide, so x = 300 is right of its middle and x = 20 left of it. Each tap
  // moves one page towards its side, however far from the dots it lands: 0, 1, 2 and then back to
  // 1.
  driver.tap({300, 518});
  driver.tap({300, 518});
  EXPECT_EQ(pages->currentPage(), 2);
  driver.tap({20, 518});
  EXPECT_EQ(pages->currentPage(), 1);
  EXPECT_EQ(changes.count, 3);
  // Setting the page in code sends no event. The tap that follows cannot go past the last page, so
  // the count stays at 3.
  pages->setCurrentPage(3);
  driver.tap({300, 518});  // already the last page
  EXPECT_EQ(pages->currentPage(), 3);
  EXPECT_EQ(changes.count, 3);

  // Page 3 no longer exists among two pages, so the current page is pulled back to the last one,
  // index 1.
  pages->setNumberOfPages(2);
  EXPECT_EQ(pages->currentPage(), 1);
  // Hiding depends on the number of pages as well as on this setting: two pages stay visible, and
  // dropping to one hides the control without another call.
  pages->setHidesForSinglePage(true);
  EXPECT_FALSE(pages->isHidden());
  pages->setNumberOfPages(1);
  EXPECT_TRUE(pages->isHidden());
  // Three dots have two gaps between them. The size is worked out for the number passed in, not
  // for the one page the control has now.
  EXPECT_DOUBLE_EQ(pages->sizeForNumberOfPages(3).width, 3 * UIPageControl::kDotDiameter + 2 * UIPageControl::kDotSpacing);
}

TEST(SegmentedControl, SelectsTheTappedSegment) {
  UIDriver driver;
  auto seg = std::make_shared<UISegmentedControl>(std::vector<std::string>{"全部", "未读", "已读"});
  // Three equal segments of 100 points lie at x = 10 to 110, 110 to 210 and 210 to 310. The taps
  // below aim at them by these ranges.
  seg->setFrame(CGRectMake(10, 100, 300, 29));
  driver.window().addSubview(seg);
  ChangeCounter changes;
  changes.attach(*seg);
  EXPECT_EQ(seg->selectedSegmentIndex(), UISegmentedControl::kNoSegment);
  EXPECT_EQ(seg->displayedText(), "全部 | 未读 | 已读");

  driver.tap({160, 114});
  EXPECT_EQ(seg->selectedSegmentIndex(), 1);
  driver.tap({160, 114});  // the selected one again: no change
  EXPECT_EQ(changes.count, 1);

  // Segment 2 is disabled, so the tap at x = 300 inside it leaves the selection at 1.
  seg->setEnabled(false, 2);
  driver.tap({300, 114});
  EXPECT_EQ(seg->selectedSegmentIndex(), 1);

  // Let go over another segment: nothing is chosen.
  auto& in = UITouchInjector::shared();
  int id = in.touchDown({20, 114});
  in.touchMove(id, {160, 114});
  in.touchUp(id, {160, 114});
  EXPECT_EQ(seg->selectedSegmentIndex(), 1);
  EXPECT_EQ(changes.count, 1);

  // Fixed widths and edits keep the selection on its segment.
  seg->setWidth(100, 0);
  // Segment 0 is fixed at 100 points. The other two share the remaining 200, so segment 1 starts
  // at 100 and is 100 wide.
  EXPECT_DOUBLE_EQ(seg->segmentRect(1).origin.x, 100);
  EXPECT_DOUBLE_EQ(seg->segmentRect(1).size.width, 100);
  // The new segment takes index 0 and pushes the selected one from 1 to 2. Removing that segment
  // then leaves no selection instead of passing it to a neighbour.
  seg->insertSegmentWithTitle("新", 0);
  EXPECT_EQ(seg->selectedSegmentIndex(), 2);
  seg->removeSegmentAtIndex(2);
  EXPECT_EQ(seg->selectedSegmentIndex(), UISegmentedControl::kNoSegment);

  // A momentary control holds no selection, so two taps on the same segment both report and the
  // count goes from 1 to 3. The edits above added no events.
  seg->setMomentary(true);
  driver.tap({20, 114});
  driver.tap({20, 114});
  EXPECT_EQ(changes.count, 3);
}

#include <filesystem>

#include "platform/core/DateFormatter.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISearchBar.h"

// Builds one screen with fixed frames, saves it as a picture and checks colours at a few points.
// Moving a control means moving the sample points at the end as well.
TEST(Controls, ScreenWithEveryControl) {
  UIDriver driver;
  UIWindow& w = driver.window();
  w.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  auto search = std::make_shared<UISearchBar>(CGRectMake(0, 20, 320, 44));
  search->setPlaceholder("搜索");
  search->setShowsCancelButton(true);
  w.addSubview(search);

  auto seg = std::make_shared<UISegmentedControl>(std::vector<std::string>{"全部", "未读", "已读"});
  seg->setFrame(CGRectMake(20, 76, 280, 29));
  seg->setSelectedSegmentIndex(1);
  w.addSubview(seg);

  auto caption = std::make_shared<UILabel>(CGRectMake(20, 118, 150, 31));
  caption->setText("显示推送通知");
  caption->setFont(UIFont::systemFontOfSize(15));
  w.addSubview(caption);
  // The frame gives just the place; the zero size is replaced by the switch's own.
  auto on = std::make_shared<UISwitch>(CGRectMake(180, 118, 0, 0));
  on->setOn(true);
  w.addSubview(on);
  auto off = std::make_shared<UISwitch>(CGRectMake(249, 118, 0, 0));
  w.addSubview(off);

  auto slider = std::make_shared<UISlider>(CGRectMake(20, 160, 280, 31));
  slider->setValue(0.4f);
  w.addSubview(slider);
  auto progress = std::make_shared<UIProgressView>(CGRectMake(20, 205, 280, 2));
  progress->setProgress(0.7f);
  w.addSubview(progress);

  auto stepper = std::make_shared<UIStepper>(CGRectMake(20, 220, 0, 0));
  stepper->setValue(3);
  w.addSubview(stepper);
  auto pagesBack = std::make_shared<UIView>(CGRectMake(130, 216, 170, 37));
  pagesBack->setBackgroundColor(UIColor::colorWithWhite(0, 0.6));
  pagesBack->layer().setCornerRadius(8);
  w.addSubview(pagesBack);
  // This frame is relative to pagesBack, so on the screen the page control starts at (130, 216).
  auto pages = std::make_shared<UIPageControl>(CGRectMake(0, 0, 170, 37));
  pages->setNumberOfPages(5);
  pages->setCurrentPage(2);
  pagesBack->addSubview(pages);

  auto date = std::make_shared<UIDatePicker>(CGRectMake(0, 270, 320, 216));
  date->setBackgroundColor(UIColor::whiteColor());
  date->setDatePickerMode(UIDatePickerModeDate);
  date->setDate(*DateFormatter::parse("2026-12-16 10:30", "yyyy-MM-dd HH:mm"));
  w.addSubview(date);

  std::filesystem::path dir = std::filesystem::current_path() / "ui_screenshots";
  // Does nothing if the folder is already there, so the test can run again and overwrite its
  // picture.
  std::filesystem::create_directories(dir);
  std::string path = (dir / "controls.png").string();
  ASSERT_TRUE(driver.screenshot(path));
  auto shot = UIImage::imageWithContentsOfFile(path);
  ASSERT_TRUE(shot);
  // The picture has two pixels per point, hence the factor 2 in the samples below. The samples
  // avoid thumbs and text: x = 185 is the left end of the on switch, x = 295 the right end of the
  // off one, and y = 80 is just below the top edge of the middle segment.
  auto px = [&](int x, int y) { return shot->pixelAt(x, y); };
  // The on switch's track is green, the off one white; the selected segment blue.
  EXPECT_GT(px(2 * 185, 2 * 133).g, 180);
  EXPECT_LT(px(2 * 185, 2 * 133).r, 120);
  EXPECT_GT(px(2 * 295, 2 * 133).r, 240);
  EXPECT_LT(px(2 * 160, 2 * 80).r, 40);
  EXPECT_GT(px(2 * 160, 2 * 80).b, 240);
}
