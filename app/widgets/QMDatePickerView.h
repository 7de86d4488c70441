#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIView.h"

class QMDatePickerView;
class UIButton;
class UIControl;
class UIDatePicker;

// Both operations are optional.
class QMDatePickerViewDelegate {
 public:
  virtual ~QMDatePickerViewDelegate() = default;
  // The user tapped the dimmed area; the panel closes.
  virtual void dissmissQMDatePickerView() {}
  // The user pressed "确定": the wheel's date and its text ("yyyy-MM-dd HH:mm");
  // the panel closes.
  virtual void pickerDate(QMDatePickerView&, double date, const std::string& dateString) {
    (void)date;
    (void)dateString;
  }
};

// A bottom panel for choosing one date (or date and time): a bar with "取消" and
// "确定" above the platform's date wheel, rising over a dimmed screen. The caller
// limits the range by dates (or their texts) or by day offsets: `minOffsetDay`
// moves the earliest moment forward when the panel shows, and a maximum that is
// not set is `maxOffsetDay` days after the moment of creation (so 89 and 364 allow
// 89 to 364 days ahead). Made on the calling screen's view; shown with show; it
// removes itself when closed. Times are seconds since 1970.
class QMDatePickerView : public UIView {
 public:
  static constexpr const char* kDatePattern = "yyyy-MM-dd HH:mm";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr CGFloat kContentHeight = 276;
  static constexpr CGFloat kBarHeight = 60;
  static constexpr double kAnimationDuration = 0.25;
  static constexpr long kDefaultMaxOffsetDay = 36500;

  // initWithParentView: the parent is not retained.
  explicit QMDatePickerView(UIView* parentView);

  // minDate plus calendar amounts (Gregorian, the device's time zone).
  double getDateOffsetDay(long days) const;
  double getDateOffsetDay(long days, long hours, long minutes) const;
  double getDateOffsetYear(long years, long months, long days, long hours, long minutes, long seconds) const;
  // The moment a "yyyy-MM-dd HH:mm" text gives; nothing for an empty or unreadable text.
  static std::optional<double> getDateFromYMdHmsStr(const std::string& text);

  void resetPickerView();
  void contentButtonClick(UIControl& button);
  void buttonPressed(UIControl& sender);
  void resetFrame();
  void show();
  void close();

  std::shared_ptr<QMDatePickerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QMDatePickerViewDelegate> delegate) { delegate_ = std::move(delegate); }
  bool touchInBackgroundEnabled() const { return touchInBackgroundEnabled_; }
  void setTouchInBackgroundEnabled(bool enabled) { touchInBackgroundEnabled_ = enabled; }
  bool backgroundColorHidden() const { return backgroundColorHidden_; }
  void setBackgroundColorHidden(bool hidden) { backgroundColorHidden_ = hidden; }
  double minDate() const { return minDate_; }
  void setMinDate(double date) { minDate_ = date; }
  std::optional<double> maxDate() const { return maxDate_; }
  void setMaxDate(std::optional<double> date) { maxDate_ = date; }
  const std::string& minDateStr() const { return minDateStr_; }
  void setMinDateStr(const std::string& text);
  const std::string& maxDateStr() const { return maxDateStr_; }
  void setMaxDateStr(const std::string& text);
  long minOffsetDay() const { return minOffsetDay_; }
  void setMinOffsetDay(long days) { minOffsetDay_ = days; }
  long maxOffsetDay() const { return maxOffsetDay_; }
  void setMaxOffsetDay(long days) { maxOffsetDay_ = days; }
  int datePickerMode() const { return datePickerMode_; }
  void setDatePickerMode(int mode) { datePickerMode_ = mode; }
  // The moment of creation, which a derived maximum counts from.
  double creationDate() const { return creationDate_; }

  UIDatePicker& datePicker() const { return *datePicker_; }
  UIView& contentView() const { return *contentView_; }
  UIButton& backgroundButton() const { return *backgroundButton_; }
  UIButton& cancelButton() const { return *cancelButton_; }
  UIButton& confirmButton() const { return *confirmButton_; }

 private:
  void createSubViews();
  void createContentView();
  CGSize screenSize() const;

  std::weak_ptr<QMDatePickerViewDelegate> delegate_;
  bool touchInBackgroundEnabled_ = true;
  bool backgroundColorHidden_ = false;
  double creationDate_ = 0;
  double minDate_ = 0;
  std::optional<double> maxDate_;
  std::string minDateStr_;
  std::string maxDateStr_;
  long minOffsetDay_ = 0;
  long maxOffsetDay_ = kDefaultMaxOffsetDay;
  int datePickerMode_ = 1;
  std::weak_ptr<UIView> parentView_;
  std::shared_ptr<UIView> contentView_;
  std::shared_ptr<UIDatePicker> datePicker_;
  std::shared_ptr<UIButton> backgroundButton_;
  std::shared_ptr<UIButton> cancelButton_;
  std::shared_ptr<UIButton> confirmButton_;
};
