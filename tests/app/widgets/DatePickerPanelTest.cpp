/*
 * Tests a date panel that rises from the bottom of a screen, limits its wheel to a range and
 * reports the choice to a delegate. Limits come from the creation time, from texts or from day
 * offsets; they are set on the panel before it is shown and then read back from the wheel. Closing
 * is checked along three paths, the confirm button, the cancel button and a tap on the dimmed
 * area, which differ in what the delegate hears. The driver's clock moves the panel, so its
 * removal shows only after time has been advanced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/QMDatePickerView.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace date_panel_test {

// Logs both callbacks in one list, so a test comparing the whole list also proves that no other
// call came before, between or after.
class Chooser : public QMDatePickerViewDelegate {
 public:
  void dissmissQMDatePickerView() override { calls.push_back("dismiss"); }
  void pickerDate(QMDatePickerView&, double date, const std::string& text) override {
    calls.push_back("picked " + text);
    picked = date;
  }
  std::vector<std::string> calls;
  double picked = 0;
};

// The initialisers build on one another: screen needs ui, and panel needs screen and chooser.
// Reordering the members would make a lambda read one that is not built yet.
struct Panel {
  UIDriver ui;
  std::shared_ptr<UIView> screen = [this] {
    auto v = std::make_shared<UIView>(ui.window().bounds());
    ui.window().addSubview(v);
    return v;
  }();
  std::shared_ptr<Chooser> chooser = std::make_shared<Chooser>();
  std::shared_ptr<QMDatePickerView> panel = [this] {
    auto p = std::make_shared<QMDatePickerView>(screen.get());
    p->setDelegate(chooser);
    return p;
  }();

  void showAndSettle() {
    panel->show();
    ui.advance(0.3);
  }
};

// Steps by calendar days and not by 86,400 seconds, so the time of day holds across a clock
// change.
double days(double from, long n) { return Calendar().dateByAdding(Calendar::Unit::Day, n, from); }

}  // namespace date_panel_test

TEST(DatePickerPanel, DefaultsRunFromCreationTo36500DaysLaterDateOnly) {
  date_panel_test::Panel p;
  // Taken after the panel was built, yet equal to its creation time, because the clock stands
  // still until it is advanced.
  const double created = Clock::nowSeconds();
  EXPECT_DOUBLE_EQ(p.panel->minDate(), created);
  EXPECT_FALSE(p.panel->maxDate());
  EXPECT_TRUE(p.panel->touchInBackgroundEnabled());
  EXPECT_FALSE(p.panel->backgroundColorHidden());
  p.ui.advance(100);  // shown a while later: the limits still count from creation
  p.showAndSettle();
  UIDatePicker& wheel = p.panel->datePicker();
  EXPECT_EQ(wheel.datePickerMode(), UIDatePickerModeDate);
  EXPECT_DOUBLE_EQ(*wheel.minimumDate(), created);
  // The panel's own maxDate is still unset; the wheel gets the 36500 days as a fallback when no
  // maximum is given.
  EXPECT_DOUBLE_EQ(*wheel.maximumDate(), date_panel_test::days(created, 36500));
  EXPECT_FALSE(wheel.highlightsToday());
  EXPECT_TRUE(wheel.textColor() == UIColor::colorWithRGB255(0, 150, 255));

  // Risen over the dimmed screen, the bar's buttons in the middle of their halves.
  EXPECT_EQ(p.panel->superview(), p.screen.get());
  // The panel is 276 high, so once risen its top stands at 292.
  EXPECT_DOUBLE_EQ(p.panel->contentView().frame().origin.y, 568 - 276);
  EXPECT_DOUBLE_EQ(p.panel->contentView().alpha(), 1);
  EXPECT_TRUE(*p.panel->backgroundColor() == UIColor::colorWithWhite(0, 0.4));
  // A bar 300 wide has halves of 150. A button 65 wide leaves 42.5 on either side, so cancel
  // starts at 42.5 and confirm at 192.5.
  EXPECT_DOUBLE_EQ(p.panel->cancelButton().frame().origin.x, (150 - 65) / 2.0);
  EXPECT_DOUBLE_EQ(p.panel->confirmButton().frame().origin.x, 300 - (150 - 65) / 2.0 - 65);
  EXPECT_NE(p.ui.findView("取消"), nullptr);
  EXPECT_NE(p.ui.findView("确定"), nullptr);
}

TEST(DatePickerPanel, OffsetsOfTheGroupScreensGive89To364DaysAhead) {
  date_panel_test::Panel p;
  const double created = p.panel->creationDate();
  p.panel->setMinOffsetDay(89);
  p.panel->setMaxOffsetDay(364);
  p.showAndSettle();
  // Both offsets count from the creation date; the maximum is not counted from the minimum.
  EXPECT_DOUBLE_EQ(*p.panel->datePicker().minimumDate(), date_panel_test::days(created, 89));
  EXPECT_DOUBLE_EQ(*p.panel->datePicker().maximumDate(), date_panel_test::days(created, 364));
}

TEST(DatePickerPanel, LimitsFromTextsAndOffsetsThatDoNotCount) {
  date_panel_test::Panel p;
  const double created = p.panel->minDate();
  p.panel->setMinDateStr("明天");
  EXPECT_DOUBLE_EQ(p.panel->minDate(), created) << "an unreadable text keeps minDate";
  // The rejected text is still returned as it was set, so minDateStr can disagree with minDate.
  EXPECT_EQ(p.panel->minDateStr(), "明天");
  p.panel->setMinDateStr("");
  EXPECT_DOUBLE_EQ(p.panel->minDate(), created);
  p.panel->setMinOffsetDay(-5);
  p.panel->setMaxDateStr("2030-05-06 07:08");
  p.panel->setMaxOffsetDay(10);  // a set maximum wins
  p.showAndSettle();
  EXPECT_DOUBLE_EQ(*p.panel->datePicker().minimumDate(), created) << "a negative offset is ignored";
  EXPECT_EQ(DateFormatter::format(*p.panel->datePicker().maximumDate(), "yyyy-MM-dd HH:mm"), "2030-05-06 07:08");

  // A new panel, because the limits set above would otherwise carry over.
  date_panel_test::Panel q;
  q.panel->setMinDateStr("2031-02-03 04:05");
  EXPECT_EQ(DateFormatter::format(q.panel->minDate(), "yyyy-MM-dd HH:mm"), "2031-02-03 04:05");
  // 30 February gives no date; it does not roll over into March.
  EXPECT_EQ(q.panel->getDateFromYMdHmsStr("2031-02-30 04:05"), std::nullopt);
  // Calendar amounts from minDate.
  EXPECT_EQ(DateFormatter::format(q.panel->getDateOffsetYear(1, 1, 1, 1, 1, 0), "yyyy-MM-dd HH:mm"),
            "2032-03-04 05:06");
  // One day, two hours and three minutes on top of 3 February 04:05 give 4 February 06:08.
  EXPECT_EQ(DateFormatter::format(q.panel->getDateOffsetDay(1, 2, 3), "yyyy-MM-dd HH:mm"), "2031-02-04 06:08");
}

TEST(DatePickerPanel, ConfirmSendsTheDateAsTextAndCloses) {
  date_panel_test::Panel p;
  p.panel->setMinDateStr("2031-02-03 04:05");
  p.panel->setDatePickerMode(UIDatePickerModeDateAndTime);
  p.showAndSettle();
  EXPECT_EQ(p.panel->datePicker().datePickerMode(), UIDatePickerModeDateAndTime);
  // The wheel is not turned before the tap, so the date sent is the minimum it opened at.
  p.ui.tap(p.panel->confirmButton());
  EXPECT_EQ(p.chooser->calls, std::vector<std::string>{"picked 2031-02-03 04:05"});
  EXPECT_DOUBLE_EQ(p.chooser->picked, p.panel->datePicker().date());
  // The delegate was told at the tap, before the panel had gone. It is still attached after 0.1
  // seconds and removed by 0.3, with its content resting just under the screen at 568.
  p.ui.advance(0.1);
  EXPECT_EQ(p.panel->superview(), p.screen.get());  // sinking
  p.ui.advance(0.2);
  EXPECT_EQ(p.panel->superview(), nullptr);
  EXPECT_DOUBLE_EQ(p.panel->contentView().frame().origin.y, 568);
}

TEST(DatePickerPanel, CancelCallsNothingAndTheDimmedAreaTellsTheDelegate) {
  {
    // A fresh panel in each block starts with an empty call list and default settings.
    date_panel_test::Panel p;
    p.showAndSettle();
    p.ui.tap(p.panel->cancelButton());
    p.ui.advance(0.3);
    EXPECT_TRUE(p.chooser->calls.empty());
    EXPECT_EQ(p.panel->superview(), nullptr);
  }
  {
    date_panel_test::Panel p;
    p.showAndSettle();
    // This point lies above the panel's top at 292, so the tap hits the area behind it.
    p.ui.tap({160, 100});
    p.ui.advance(0.3);
    EXPECT_EQ(p.chooser->calls, std::vector<std::string>{"dismiss"});
    EXPECT_EQ(p.panel->superview(), nullptr);
  }
  {
    date_panel_test::Panel p;
    p.panel->setTouchInBackgroundEnabled(false);
    p.panel->setBackgroundColorHidden(true);
    p.showAndSettle();
    EXPECT_TRUE(p.panel->backgroundColor()->isClear()) << "the screen behind stays undimmed";
    p.ui.tap({160, 100});
    p.ui.advance(0.3);
    EXPECT_TRUE(p.chooser->calls.empty());
    EXPECT_EQ(p.panel->superview(), p.screen.get());
    // Switching off background taps leaves the cancel button as a working way out.
    p.ui.tap(p.panel->cancelButton());
    p.ui.advance(0.3);
    EXPECT_EQ(p.panel->superview(), nullptr);
  }
}
