#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIControl.h"

class UIPickerView;

enum UIDatePickerMode {
  UIDatePickerModeTime = 0, UIDatePickerModeDate = 1, UIDatePickerModeDateAndTime = 2,
  UIDatePickerModeCountDownTimer = 3,
};

// Wheels for a date, a time or both (in the device's calendar and time zone), or a
// count-down duration. The date always lies between the minimum and the maximum
// when they are set; a wheel turned by the user sends value-changed.
class UIDatePicker : public UIControl {
 public:
  static constexpr int kFirstYear = 1900, kLastYear = 2100;

  UIDatePicker();
  explicit UIDatePicker(CGRect frame);
  ~UIDatePicker() override;

  UIDatePickerMode datePickerMode() const { return mode_; }
  void setDatePickerMode(UIDatePickerMode mode);
  // Seconds since 1970.
  double date() const { return date_; }
  void setDate(double date, bool animated = false);
  std::optional<double> minimumDate() const { return min_; }
  void setMinimumDate(std::optional<double> date);
  std::optional<double> maximumDate() const { return max_; }
  void setMaximumDate(std::optional<double> date);
  double countDownDuration() const { return countDown_; }
  void setCountDownDuration(double seconds);
  int minuteInterval() const { return minuteInterval_; }
  void setMinuteInterval(int minutes);
  // A locale identifier ("zh_CN"); empty: the device's.
  const std::string& locale() const { return locale_; }
  void setLocale(std::string locale) { locale_ = std::move(locale); }
  std::optional<UIColor> textColor() const { return textColor_; }
  void setTextColor(std::optional<UIColor> color) { textColor_ = color; }
  bool highlightsToday() const { return highlightsToday_; }
  void setHighlightsToday(bool on) { highlightsToday_ = on; }

  UIPickerView* pickerView() const { return picker_.get(); }
  // What turning the wheels to these rows does (the picker's selection callback).
  void wheelsDidMove();

  void layoutSubviews() override;
  std::string displayedText() const override;

 private:
  class Wheels;
  void showDate();

  std::shared_ptr<UIPickerView> picker_;
  std::shared_ptr<Wheels> wheels_;
  UIDatePickerMode mode_ = UIDatePickerModeDateAndTime;
  double date_ = 0;
  std::optional<double> min_, max_;
  double countDown_ = 0;
  int minuteInterval_ = 1;
  std::string locale_;
  std::optional<UIColor> textColor_;
  bool highlightsToday_ = true;
};
