/*
 * Shows a date, a time or a countdown on the wheels of a UIPickerView and reports what the user
 * picks. The nested Wheels class serves as the picker's data source and delegate: it chooses the
 * columns for the mode and locale and converts between rows and values. A picked row becomes a
 * candidate date, which the date picker clamps to its limits, stores, shows again and announces
 * with ValueChanged. Wheels reads the settings straight from its owner, so after a change of mode,
 * limits, locale, time zone or minute interval it must be configured again before the rows are
 * reloaded.
 */
#include "platform/ui/UIDatePicker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPickerView.h"

namespace {
// One kind of wheel each. A column index from the picker is a position in columns_, not a value of
// this enum.
enum class Column { Year, Month, Day, DayOfRange, Hour24, Hour12, Minute, AmPm, CountHours, CountMinutes };

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
// Decides the year, month, day order of the date wheels. Korean is included here but not in
// isChinese, so it gets this order with plain numbers for year and day.
bool isEastAsian(const std::string& locale) {
  return startsWith(locale, "zh") || startsWith(locale, "ja") || startsWith(locale, "ko");
}
bool isChinese(const std::string& locale) { return startsWith(locale, "zh") || startsWith(locale, "ja"); }
// Only "en" itself and en_US get the 12-hour wheels; en_GB, for instance, gets 24 hours.
bool uses12Hour(const std::string& locale) { return locale == "en" || startsWith(locale, "en_US"); }

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Century years are leap only when divisible by 400: 2000 has a 29 February, 1900 does not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[std::clamp(month, 1, 12) - 1];
}
}  // namespace

// The wheels' data source and delegate: which columns the mode and locale show, what
// each row reads, and which date a row stands for.
class UIDatePicker::Wheels : public UIPickerViewDataSource, public UIPickerViewDelegate {
 public:
  // Keeps a plain reference, so a Wheels must not be used after its date picker is gone.
  explicit Wheels(UIDatePicker& owner) : owner_(owner) {}

  // Derives everything the rows depend on from the owner's settings. Row numbers count from
  // firstYear_ and dayRangeStart_, so after this call old row numbers may mean other dates, and
  // the picker has to reload and select again.
  void configure() {
    const std::string& loc = owner_.locale_;
    calendar_ = Calendar(owner_.timeZone_, loc);
    bool chinese = isChinese(loc);
    dayFormat_ = DateFormatter(chinese ? "M月d日 EEE" : "EEE MMM d", owner_.timeZone_, loc);
    monthFormat_ = DateFormatter("LLLL", owner_.timeZone_, loc);
    columns_.clear();
    switch (owner_.mode_) {
      case UIDatePickerModeDate:
        if (isEastAsian(loc)) columns_ = {Column::Year, Column::Month, Column::Day};
        else if (uses12Hour(loc)) columns_ = {Column::Month, Column::Day, Column::Year};
        else columns_ = {Column::Day, Column::Month, Column::Year};
        break;
      case UIDatePickerModeTime:
      case UIDatePickerModeDateAndTime:
        if (owner_.mode_ == UIDatePickerModeDateAndTime) columns_.push_back(Column::DayOfRange);
        if (uses12Hour(loc)) columns_.insert(columns_.end(), {Column::Hour12, Column::Minute, Column::AmPm});
        else columns_.insert(columns_.end(), {Column::Hour24, Column::Minute});
        break;
      case UIDatePickerModeCountDownTimer:
        columns_ = {Column::CountHours, Column::CountMinutes};
        break;
    }
    int year = calendar_.components(owner_.date_).year;
    // Without a limit the range stretches to take in the current year, so the date has a row even
    // when it lies outside kFirstYear to kLastYear.
    firstYear_ = owner_.min_ ? calendar_.components(*owner_.min_).year : std::min(kFirstYear, year);
    lastYear_ = owner_.max_ ? calendar_.components(*owner_.max_).year : std::max(kLastYear, year);
    // Without limits the day wheel reaches kDayWheelReach days to either side of the date; a limit
    // replaces the end on its side.
    double from = owner_.min_ ? *owner_.min_ : calendar_.dateByAdding(Calendar::Unit::Day, -kDayWheelReach, owner_.date_);
    double to = owner_.max_ ? *owner_.max_ : calendar_.dateByAdding(Calendar::Unit::Day, kDayWheelReach, owner_.date_);
    dayRangeStart_ = calendar_.startOfDay(from);
    // Both end days count: limits on 1 March and 3 March are two days apart and give three rows.
    // The wheel has at least one row.
    dayCount_ = std::max<int64_t>(1, calendar_.daysBetweenDates(dayRangeStart_, to) + 1);
  }

  // Whether the day wheel should be centred on the date again (no limits, and the
  // date has come near an end).
  bool dayWheelNeedsRecentring() const {
    if (owner_.min_ || owner_.max_) return false;
    int64_t row = calendar_.daysBetweenDates(dayRangeStart_, owner_.date_);
    // A freshly centred date stands at row kDayWheelReach. This becomes true once it has moved
    // more than half that reach towards the first row, or about as far towards the last.
    return row < kDayWheelReach / 2 || row > dayCount_ - kDayWheelReach / 2;
  }

  size_t count() const { return columns_.size(); }

  int64_t numberOfComponentsInPickerView(UIPickerView&) override { return static_cast<int64_t>(columns_.size()); }

  int64_t numberOfRowsInComponent(UIPickerView&, int64_t c) override {
    switch (columns_[static_cast<size_t>(c)]) {
      case Column::Year: return lastYear_ - firstYear_ + 1;
      case Column::Month: return 12;
      case Column::Day: {
        // The number of days follows the month of the current date, so the rows must be reloaded
        // when the month changes.
        DateComponents d = calendar_.components(owner_.date_);
        return daysInMonth(d.year, d.month);
      }
      case Column::DayOfRange: return dayCount_;
      case Column::Hour24: return 24;
      case Column::Hour12: return 12;
      // The interval divides 60 evenly, as setMinuteInterval makes sure: 15 gives the four rows
      // 00, 15, 30 and 45.
      case Column::Minute: return 60 / owner_.minuteInterval_;
      case Column::AmPm: return 2;
      case Column::CountHours: return 24;
      case Column::CountMinutes: return 60 / owner_.minuteInterval_;
    }
    return 0;
  }

  std::optional<CGFloat> widthForComponent(UIPickerView& picker, int64_t c) override {
    Column col = columns_[static_cast<size_t>(c)];
    if (owner_.mode_ != UIDatePickerModeDateAndTime) return std::nullopt;
    CGFloat w = picker.bounds().size.width;
    // The day column takes 45% and the others share the rest, less 5 each. At a width of 320 with
    // day, hour and minute that is 144, 83 and 83. This mode has at least three columns, so the
    // divisor is not zero.
    return col == Column::DayOfRange ? w * 0.45 : w * 0.55 / static_cast<CGFloat>(columns_.size() - 1) - 5;
  }

  std::shared_ptr<UIView> viewForRow(UIPickerView&, int64_t row, int64_t c, std::shared_ptr<UIView> reusing) override {
    // A reused label still carries the look of its former row, so the text, font and colours are
    // all set again below.
    auto label = std::dynamic_pointer_cast<UILabel>(reusing);
    if (!label) label = std::make_shared<UILabel>(CGRectZero);
    size_t col = static_cast<size_t>(c);
    bool today = false;
    label->setText(title(col, row, today));
    label->setFont(UIFont::systemFontOfSize(owner_.mode_ == UIDatePickerModeDateAndTime ? 19 : 21));
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setBackgroundColor(UIColor::clearColor());
    UIColor color = today && owner_.highlightsToday_ ? owner_.tintColor().value_or(UIColor::systemBlueColor())
                                                      : owner_.textColor_;
    // Rows beyond the limits are only dimmed, not blocked; picking one leads to the nearest limit.
    // A countdown has no date to compare.
    if (!isCountDown() && !withinLimits(candidate(col, row))) color = color.colorWithAlphaComponent(0.3);
    label->setTextColor(color);
    return label;
  }

  void didSelectRow(UIPickerView&, int64_t row, int64_t c) override {
    size_t col = static_cast<size_t>(c);
    // The wheel that did not move keeps its part of the stored duration: with 5400 seconds (1 h 30
    // min), hour row 2 gives 9000. Odd seconds are dropped.
    if (isCountDown()) {
      int hours = static_cast<int>(owner_.countDown_) / 3600;
      int minutes = (static_cast<int>(owner_.countDown_) % 3600) / 60;
      if (columns_[col] == Column::CountHours) hours = static_cast<int>(row);
      else minutes = static_cast<int>(row) * owner_.minuteInterval_;
      owner_.chooseCountDown(hours * 3600.0 + minutes * 60.0);
      return;
    }
    owner_.chooseOnWheels(candidate(col, row));
  }

  // The inverse of candidate for the current value: the row at which each wheel has to stand.
  int64_t rowForValue(size_t c) const {
    if (isCountDown()) {
      int seconds = static_cast<int>(owner_.countDown_);
      return columns_[c] == Column::CountHours ? seconds / 3600 : (seconds % 3600) / 60 / owner_.minuteInterval_;
    }
    DateComponents d = calendar_.components(owner_.date_);
    switch (columns_[c]) {
      case Column::Year: return d.year - firstYear_;
      case Column::Month: return d.month - 1;
      case Column::Day: return d.day - 1;
      case Column::DayOfRange: return calendar_.daysBetweenDates(dayRangeStart_, owner_.date_);
      case Column::Hour24: return d.hour;
      // Row 0 reads 1 and row 11 reads 12, so hour 0 and hour 12 both give row 11, and hour 13
      // gives row 0.
      case Column::Hour12: return (d.hour + 11) % 12;
      // Rounds down to a row: minute 37 at an interval of 15 stands on row 2, which reads 30.
      case Column::Minute: return d.minute / owner_.minuteInterval_;
      case Column::AmPm: return d.hour >= 12 ? 1 : 0;
      default: return 0;
    }
  }

 private:
  bool isCountDown() const { return owner_.mode_ == UIDatePickerModeCountDownTimer; }
  bool withinLimits(double date) const {
    // Rows are compared at the precision the mode shows.
    double lo = owner_.min_.value_or(date), hi = owner_.max_.value_or(date);
    // Date rows keep the time of day of the current date, so the limits are widened to their days.
    // With a maximum at noon, that day stays undimmed even if the current time is 18:00.
    if (owner_.mode_ == UIDatePickerModeDate) {
      lo = calendar_.startOfDay(lo);
      hi = calendar_.startOfDay(hi) + 86399;
    } else {
      // The other modes compare by the minute: a minimum of 10:20:30 counts from 10:20:00, and a
      // maximum of 10:45:10 up to 10:45:59.
      lo = std::floor(lo / 60) * 60;
      hi = std::floor(hi / 60) * 60 + 59;
    }
    return date >= lo && date <= hi;
  }

  // The moment shown when `row` of column `c` stands in the band and the other
  // wheels show the current date.
  double candidate(size_t c, int64_t row) const {
    DateComponents d = calendar_.components(owner_.date_);
    int r = static_cast<int>(row);
    switch (columns_[c]) {
      case Column::Year: d.year = firstYear_ + r; break;
      case Column::Month: d.month = r + 1; break;
      case Column::Day: d.day = r + 1; break;
      // The row is a number of days from the range start. Only year, month and day are taken over,
      // so the time of day stays.
      case Column::DayOfRange: {
        DateComponents day = calendar_.components(calendar_.dateByAdding(Calendar::Unit::Day, row, dayRangeStart_));
        d.year = day.year;
        d.month = day.month;
        d.day = day.day;
        break;
      }
      case Column::Hour24: d.hour = r; break;
      // Keeps the half of the day: at 15:00, row 11 (which reads 12) gives 0 + 12 = 12, noon; at
      // 09:00 it gives 0, midnight.
      case Column::Hour12: d.hour = (r + 1) % 12 + (d.hour >= 12 ? 12 : 0); break;
      case Column::Minute: d.minute = r * owner_.minuteInterval_; break;
      // Moves the hour to the other half: 15 becomes 3 for AM, and 0 becomes 12 for PM.
      case Column::AmPm: d.hour = d.hour % 12 + (r == 1 ? 12 : 0); break;
      default: break;
    }
    // The day may not exist in the newly chosen month or year: 31 January with the month wheel on
    // February becomes 28, or 29 in a leap year. If the calendar still yields no date, the current
    // one stands.
    d.day = std::min(d.day, daysInMonth(d.year, d.month));
    return calendar_.dateFromComponents(d.year, d.month, d.day, d.hour, d.minute, d.second).value_or(owner_.date_);
  }

  std::string title(size_t c, int64_t row, bool& today) const {
    const std::string& loc = owner_.locale_;
    bool chinese = isChinese(loc);
    int r = static_cast<int>(row);
    switch (columns_[c]) {
      case Column::Year: return std::to_string(firstYear_ + r) + (chinese ? "年" : "");
      case Column::Month: {
        if (chinese) return std::to_string(r + 1) + "月";
        // Any date inside the month would do for its name; the 15th at noon is far from both ends
        // of the month.
        auto mid = calendar_.dateFromComponents(2001, r + 1, 15, 12);
        return mid ? monthFormat_.stringFromDate(*mid) : std::to_string(r + 1);
      }
      case Column::Day: return std::to_string(r + 1) + (chinese ? "日" : "");
      case Column::DayOfRange: {
        double day = calendar_.dateByAdding(Calendar::Unit::Day, row, dayRangeStart_);
        // `today` is only ever set to true here, so the caller must pass it in as false.
        if (calendar_.isSameDay(day, Clock::nowSeconds())) {
          today = true;
          return chinese ? "今天" : "Today";
        }
        return dayFormat_.stringFromDate(day);
      }
      case Column::Hour24: return std::to_string(r);
      case Column::Hour12: return std::to_string(r + 1);
      case Column::Minute: {
        int m = r * owner_.minuteInterval_;
        return (m < 10 ? "0" : "") + std::to_string(m);
      }
      case Column::AmPm: return chinese ? (r ? "下午" : "上午") : (r ? "PM" : "AM");
      case Column::CountHours: return std::to_string(r) + (chinese ? " 小时" : (r == 1 ? " hour" : " hours"));
      case Column::CountMinutes: return std::to_string(r * owner_.minuteInterval_) + (chinese ? " 分钟" : " min");
    }
    return "";
  }

  UIDatePicker& owner_;
  std::vector<Column> columns_;
  Calendar calendar_;
  // Placeholders until configure puts in formatters for the owner's locale and time zone.
  DateFormatter dayFormat_{"M月d日 EEE"};
  DateFormatter monthFormat_{"LLLL"};
  int firstYear_ = kFirstYear;
  int lastYear_ = kLastYear;
  double dayRangeStart_ = 0;
  int64_t dayCount_ = 1;
};

UIDatePicker::UIDatePicker(CGRect frame) : UIControl(frame) {
  DeviceProfile profile = DeviceProfile::current();
  locale_ = profile.localeIdentifier;
  timeZone_ = profile.timeZoneIdentifier;
  date_ = Clock::nowSeconds();
  picker_ = std::make_shared<UIPickerView>(bounds());
  picker_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(picker_);
  // Locale, time zone and date are set before this point because configure reads them, and
  // configure runs before the picker gets its data source, so the columns exist when it asks for
  // them.
  wheels_ = std::make_shared<Wheels>(*this);
  wheels_->configure();
  picker_->setDataSource(wheels_);
  picker_->setDelegate(wheels_);
  showDate(false);
}

UIDatePicker::~UIDatePicker() = default;

void UIDatePicker::rebuild() {
  wheels_->configure();
  picker_->reloadAllComponents();
  showDate(false);
}

void UIDatePicker::setDatePickerMode(UIDatePickerMode mode) {
  mode_ = mode;
  rebuild();
}

// Sends no ValueChanged; that event is kept for choices made on the wheels.
void UIDatePicker::setDate(double date, bool animated) {
  date_ = clamped(date);
  if (wheels_->dayWheelNeedsRecentring() || mode_ == UIDatePickerModeDate) {
    wheels_->configure();  // the year range may have to grow
    picker_->reloadAllComponents();
  }
  showDate(animated);
}

void UIDatePicker::setMinimumDate(std::optional<double> date) {
  min_ = date;
  // The limit set last wins: a minimum after the maximum pulls the maximum along, so the two stay
  // in order. The date is then moved inside them.
  if (min_ && max_ && *max_ < *min_) max_ = min_;
  date_ = clamped(date_);
  rebuild();
}

void UIDatePicker::setMaximumDate(std::optional<double> date) {
  max_ = date;
  // Mirrors setMinimumDate: a maximum before the minimum pulls the minimum down.
  if (min_ && max_ && *min_ > *max_) min_ = max_;
  date_ = clamped(date_);
  rebuild();
}

void UIDatePicker::setLocale(const std::string& localeId) {
  locale_ = localeId;
  rebuild();
}

void UIDatePicker::setTimeZone(const std::string& timeZoneId) {
  timeZone_ = timeZoneId;
  rebuild();
}

void UIDatePicker::setMinuteInterval(int minutes) {
  // Intervals that do not divide an hour evenly, such as 7, are ignored and the old one stays.
  if (minutes < 1 || minutes > 30 || 60 % minutes != 0) return;
  minuteInterval_ = minutes;
  rebuild();
}

void UIDatePicker::setCountDownDuration(double seconds) {
  // Tops out at 23:59:59, because the hour wheel ends at 23.
  countDown_ = std::clamp(seconds, 0.0, 86399.0);
  showDate(false);
}

void UIDatePicker::setTextColor(const UIColor& color) {
  textColor_ = color;
  picker_->reloadAllComponents();
  showDate(false);
}

void UIDatePicker::setHighlightsToday(bool on) {
  highlightsToday_ = on;
  picker_->reloadAllComponents();
  showDate(false);
}

double UIDatePicker::clamped(double date) const {
  if (min_ && date < *min_) return *min_;
  if (max_ && date > *max_) return *max_;
  return date;
}

// Reloading comes first: a longer month must have its rows before its last day can be selected.
void UIDatePicker::showDate(bool animated) {
  // Greyed rows and the day count of the month depend on the date: refresh the rows.
  picker_->reloadAllComponents();
  for (size_t c = 0; c < wheels_->count(); ++c)
    picker_->selectRow(wheels_->rowForValue(c), static_cast<int64_t>(c), animated);
}

void UIDatePicker::chooseOnWheels(double candidate) {
  double next = clamped(candidate);
  // Compared after clamping, so a row beyond a limit sends nothing when the date already stands on
  // that limit.
  bool changed = next != date_;
  date_ = next;
  // Must come before showDate, which computes the rows from the new range start.
  if (wheels_->dayWheelNeedsRecentring()) wheels_->configure();
  showDate(true);  // a wheel left beyond a limit turns back to it
  if (changed) sendActionsForControlEvents(UIControlEventValueChanged);
}

// The wheels already stand at this duration, so nothing is reloaded or selected.
void UIDatePicker::chooseCountDown(double seconds) {
  bool changed = seconds != countDown_;
  countDown_ = seconds;
  if (changed) sendActionsForControlEvents(UIControlEventValueChanged);
}

// Column widths in date-and-time mode are computed from the size of this inner picker.
void UIDatePicker::layoutSubviews() { picker_->setFrame(bounds()); }
