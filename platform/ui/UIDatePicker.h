#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIControl.h"

class UIPickerView;

enum UIDatePickerMode {
  UIDatePickerModeTime = 0,
  UIDatePickerModeDate = 1,
  UIDatePickerModeDateAndTime = 2,
  UIDatePickerModeCountDownTimer = 3,
};

// A date (or time, or both, or a count-down duration) chosen on wheels. The wheels
// follow the locale: year, month and day in Chinese and Japanese order, month-day-year
// in American English, day-month-year elsewhere; hours run 1-12 with an AM/PM wheel
// in English and 0-23 otherwise. Rows outside the minimum and maximum are greyed, and
// a wheel that comes to rest beyond a limit turns back to it. A date chosen on the
// wheels sends value-changed; setDate does not. Times are seconds since 1970.
class UIDatePicker : public UIControl {
 public:
  static constexpr CGFloat kHeight = 216;
  // Without limits the year wheel spans at least these years.
  static constexpr int kFirstYear = 1900;
  static constexpr int kLastYear = 2100;
  // Without limits the day wheel of the date-and-time mode spans this many days
  // around the date.
  static constexpr int kDayWheelReach = 1000;

  explicit UIDatePicker(CGRect frame = CGRectMake(0, 0, 320, kHeight));
  ~UIDatePicker() override;

  UIDatePickerMode datePickerMode() const { return mode_; }
  void setDatePickerMode(UIDatePickerMode mode);
  double date() const { return date_; }
  void setDate(double date) { setDate(date, false); }
  void setDate(double date, bool animated);
  std::optional<double> minimumDate() const { return min_; }
  void setMinimumDate(std::optional<double> date);
  std::optional<double> maximumDate() const { return max_; }
  void setMaximumDate(std::optional<double> date);
  // A locale identifier such as "zh_CN" or "en_US"; by default the device's.
  const std::string& locale() const { return locale_; }
  void setLocale(const std::string& localeId);
  const std::string& timeZone() const { return timeZone_; }
  void setTimeZone(const std::string& timeZoneId);
  // Minutes between the rows of the minute wheel (a divisor of 60; others are ignored).
  int minuteInterval() const { return minuteInterval_; }
  void setMinuteInterval(int minutes);
  // The count-down mode's value in seconds (under 24 hours).
  double countDownDuration() const { return countDown_; }
  void setCountDownDuration(double seconds);

  UIColor textColor() const { return textColor_; }
  void setTextColor(const UIColor& color);
  // Today's row shows in the tint colour unless this is off.
  bool highlightsToday() const { return highlightsToday_; }
  void setHighlightsToday(bool on);

  UIPickerView& pickerView() { return *picker_; }
  void layoutSubviews() override;
  CGSize sizeThatFits(CGSize size) const override { return {size.width, kHeight}; }

 private:
  class Wheels;
  friend class Wheels;
  void rebuild();
  void showDate(bool animated);
  void chooseOnWheels(double candidate);
  void chooseCountDown(double seconds);
  double clamped(double date) const;

  UIDatePickerMode mode_ = UIDatePickerModeDateAndTime;
  double date_ = 0;
  std::optional<double> min_;
  std::optional<double> max_;
  std::string locale_;
  std::string timeZone_;
  int minuteInterval_ = 1;
  double countDown_ = 0;
  UIColor textColor_ = UIColor::blackColor();
  bool highlightsToday_ = true;
  std::shared_ptr<UIPickerView> picker_;
  std::shared_ptr<Wheels> wheels_;
};
