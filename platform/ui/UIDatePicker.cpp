#include "platform/ui/UIDatePicker.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIScreen.h"

namespace {

enum class Wheel { Year, Month, Day, Hour, Minute };

std::vector<Wheel> wheelsFor(UIDatePickerMode mode) {
  switch (mode) {
    case UIDatePickerModeTime:
    case UIDatePickerModeCountDownTimer: return {Wheel::Hour, Wheel::Minute};
    case UIDatePickerModeDate: return {Wheel::Year, Wheel::Month, Wheel::Day};
    default: return {Wheel::Year, Wheel::Month, Wheel::Day, Wheel::Hour, Wheel::Minute};
  }
}

}  // namespace

// The picker's data source and delegate: one wheel per date field.
class UIDatePicker::Wheels : public UIPickerViewDataSource, public UIPickerViewDelegate {
 public:
  explicit Wheels(UIDatePicker& owner) : owner_(&owner) {}
  void forget() { owner_ = nullptr; }
  std::vector<Wheel> list;
  int minuteInterval = 1;

  long numberOfComponentsInPickerView(UIPickerView&) override { return static_cast<long>(list.size()); }
  long numberOfRowsInComponent(UIPickerView&, long c) override {
    switch (list[c]) {
      case Wheel::Year: return kLastYear - kFirstYear + 1;
      case Wheel::Month: return 12;
      case Wheel::Day: return 31;
      case Wheel::Hour: return 24;
      case Wheel::Minute: return 60 / minuteInterval;
    }
    return 0;
  }
  std::string titleForRow(UIPickerView&, long row, long c) override {
    switch (list[c]) {
      case Wheel::Year: return std::to_string(kFirstYear + row) + "年";
      case Wheel::Month: return std::to_string(row + 1) + "月";
      case Wheel::Day: return std::to_string(row + 1) + "日";
      case Wheel::Hour: return (row < 10 ? "0" : "") + std::to_string(row);
      case Wheel::Minute: {
        long m = row * minuteInterval;
        return (m < 10 ? "0" : "") + std::to_string(m);
      }
    }
    return "";
  }
  void didSelectRow(UIPickerView&, long, long) override {
    if (owner_) owner_->wheelsDidMove();
  }

 private:
  UIDatePicker* owner_;
};

UIDatePicker::UIDatePicker()
    : UIDatePicker(CGRectMake(0, 0, UIScreen::mainScreen().bounds().size.width, UIPickerView::kDefaultHeight)) {}

UIDatePicker::UIDatePicker(CGRect frame) : UIControl(frame) {
  date_ = Clock::nowSeconds();
  picker_ = std::make_shared<UIPickerView>(bounds());
  picker_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  wheels_ = std::make_shared<Wheels>(*this);
  wheels_->list = wheelsFor(mode_);
  picker_->setDataSource(wheels_);
  picker_->setDelegate(wheels_);
  showDate();
}

UIDatePicker::~UIDatePicker() { wheels_->forget(); }

void UIDatePicker::layoutSubviews() {
  if (picker_->superview() != this) {
    picker_->setFrame(bounds());
    addSubview(picker_);
  }
}

void UIDatePicker::setDatePickerMode(UIDatePickerMode mode) {
  mode_ = mode;
  wheels_->list = wheelsFor(mode);
  picker_->reloadAllComponents();
  showDate();
}

void UIDatePicker::setMinuteInterval(int minutes) {
  if (minutes < 1 || minutes > 30 || 60 % minutes != 0) return;
  minuteInterval_ = minutes;
  wheels_->minuteInterval = minutes;
  picker_->reloadAllComponents();
  showDate();
}

void UIDatePicker::setDate(double date, bool) {
  if (min_ && date < *min_) date = *min_;
  if (max_ && date > *max_) date = *max_;
  date_ = date;
  showDate();
}

void UIDatePicker::setMinimumDate(std::optional<double> date) {
  min_ = date;
  if (min_ && max_ && *max_ < *min_) max_ = min_;
  setDate(date_);
}

void UIDatePicker::setMaximumDate(std::optional<double> date) {
  max_ = date;
  if (min_ && max_ && *min_ > *max_) min_ = max_;
  setDate(date_);
}

void UIDatePicker::setCountDownDuration(double seconds) {
  countDown_ = std::clamp(seconds, 0.0, 24 * 3600.0 - 60);
  showDate();
}

void UIDatePicker::showDate() {
  DateComponents c = Calendar().components(date_);
  if (mode_ == UIDatePickerModeCountDownTimer) {
    c.hour = static_cast<int>(countDown_ / 3600);
    c.minute = static_cast<int>(std::fmod(countDown_, 3600) / 60);
  }
  for (size_t i = 0; i < wheels_->list.size(); ++i) {
    long row = 0;
    switch (wheels_->list[i]) {
      case Wheel::Year: row = c.year - kFirstYear; break;
      case Wheel::Month: row = c.month - 1; break;
      case Wheel::Day: row = c.day - 1; break;
      case Wheel::Hour: row = c.hour; break;
      case Wheel::Minute: row = c.minute / minuteInterval_; break;
    }
    picker_->selectRow(row, static_cast<long>(i));
  }
}

void UIDatePicker::wheelsDidMove() {
  Calendar calendar;
  DateComponents c = calendar.components(date_);
  for (size_t i = 0; i < wheels_->list.size(); ++i) {
    long row = picker_->selectedRowInComponent(static_cast<long>(i));
    switch (wheels_->list[i]) {
      case Wheel::Year: c.year = kFirstYear + static_cast<int>(row); break;
      case Wheel::Month: c.month = static_cast<int>(row) + 1; break;
      case Wheel::Day: c.day = static_cast<int>(row) + 1; break;
      case Wheel::Hour: c.hour = static_cast<int>(row); break;
      case Wheel::Minute: c.minute = static_cast<int>(row) * minuteInterval_; break;
    }
  }
  auto keep = sharedView();
  if (mode_ == UIDatePickerModeCountDownTimer) {
    countDown_ = c.hour * 3600.0 + c.minute * 60.0;
    sendActionsForControlEvents(UIControlEventValueChanged);
    return;
  }
  // A day past the month's end (31 February) falls back to the month's last day.
  std::optional<double> moment;
  for (int day = c.day; day >= 28 && !moment; --day) moment = calendar.dateFromComponents(c.year, c.month, day, c.hour, c.minute, c.second);
  if (!moment) moment = calendar.dateFromComponents(c.year, c.month, std::min(c.day, 28), c.hour, c.minute, c.second);
  if (!moment) return;
  setDate(*moment);
  sendActionsForControlEvents(UIControlEventValueChanged);
}

std::string UIDatePicker::displayedText() const {
  switch (mode_) {
    case UIDatePickerModeTime: return DateFormatter::format(date_, "HH:mm");
    case UIDatePickerModeDate: return DateFormatter::format(date_, "yyyy-MM-dd");
    case UIDatePickerModeCountDownTimer: return picker_->displayedText();
    default: return DateFormatter::format(date_, "yyyy-MM-dd HH:mm");
  }
}
