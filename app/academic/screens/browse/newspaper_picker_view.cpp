/*
 * Shows a year wheel beside a month wheel and reports the choice to a weakly held delegate. Both
 * lists are stored oldest first and shown reversed, so row 0 is the last entry. Choosing a year
 * empties the month wheel, locks the year wheel and the confirm button, and asks the delegate for
 * that year's months. The delegate must answer with setM_month_list() and then reloadMonthList(),
 * which is the step that unlocks the controls.
 */
#include "app/academic/screens/browse/newspaper_picker_view.h"

#include "app/academic/data/records/issue_year_range.h"
#include "app/academic/screens/browse/AcademicBrowseParts.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kNewspaperWheelWidth = 100;
constexpr CGFloat kNewspaperWheelTop = 29;

}  // namespace

// Construction takes two steps because build() registers the view as data source and delegate
// through a shared pointer to itself, and none exists while the constructor runs.
std::shared_ptr<newspaper_picker_view> newspaper_picker_view::create(CGRect frame) {
  auto picker = std::make_shared<newspaper_picker_view>(frame);
  picker->build();
  return picker;
}

newspaper_picker_view::newspaper_picker_view(CGRect frame) : UIView(frame) {}

newspaper_picker_view::~newspaper_picker_view() = default;

void newspaper_picker_view::build() {
  setBackgroundColor(UIColor::colorWithPatternImage(UIImage::imageNamed("online_resource_newspaper_picker_background.png")));
  const CGFloat h = bounds().size.height;
  auto self = std::static_pointer_cast<newspaper_picker_view>(sharedView());
  yearWheel_ = std::make_shared<UIPickerView>(CGRectMake(20, kNewspaperWheelTop, kNewspaperWheelWidth, h - 39));
  // The year wheel spans x 20 to 120, so starting at 121 leaves a gap of one point. With a height
  // of 234 both wheels are 195 high and end 10 points above the bottom edge.
  monthWheel_ = std::make_shared<UIPickerView>(CGRectMake(121, kNewspaperWheelTop, kNewspaperWheelWidth, h - 39));
  for (const auto& wheel : {yearWheel_, monthWheel_}) {
    wheel->setDataSource(std::static_pointer_cast<UIPickerViewDataSource>(self));
    wheel->setDelegate(std::static_pointer_cast<UIPickerViewDelegate>(self));
    addSubview(wheel);
  }
  // The actions capture a plain this: the view owns its buttons, and a shared pointer here would
  // make a cycle that keeps the view alive.
  auto button = [this](const char* title, CGFloat y, std::function<void()> action) {
    auto b = UIButton::buttonWithType(UIButtonTypeCustom);
    b->setFrame(CGRectMake(240, y, 72, 32));
    b->setBackgroundImage(UIImage::imageNamed("picker_done.png"), UIControlStateNormal);
    b->setTitle(title, UIControlStateNormal);
    b->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    b->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
    b->titleLabel()->setFont(getDefaultFontWithSize(14));
    b->addTarget([action](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside);
    addSubview(b);
    return b;
  };
  confirm_ = button(kConfirmTitle, 44, [this] {
    if (auto d = delegate_.lock()) d->didConfirmSelect(currentYear_, currentMonth_);
  });
  cancel_ = button(kCancelTitle, h - 57, [this] {
    if (auto d = delegate_.lock()) d->didCancelSelect();
  });
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
  const CGRect month = monthWheel_->frame();
  // Centres the 20-point spinner over the month wheel: x is 121 + (100 - 20) / 2 = 161.
  spinner_->setFrame(CGRectMake(month.origin.x + (month.size.width - 20) / 2, month.origin.y + (month.size.height - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  addSubview(spinner_);
}

void newspaper_picker_view::setM_year_list(std::vector<std::shared_ptr<issue_year_range>> years) {
  years_ = std::move(years);
  // The last entry is the one shown at row 0, so the current year and month match the wheels when
  // both are set to row 0 below.
  currentYear_ = years_.empty() ? nullptr : years_.back();
  if (currentYear_ && !currentYear_->m_month_list.empty()) {
    months_ = currentYear_->m_month_list;
    currentMonth_ = months_.back();
  }
  yearWheel_->reloadAllComponents();
  yearWheel_->selectRow(0, 0, false);
  monthWheel_->reloadAllComponents();
  monthWheel_->selectRow(0, 0, false);
}

int64_t newspaper_picker_view::numberOfRowsInComponent(UIPickerView& wheel, int64_t) {
  return static_cast<int64_t>(&wheel == yearWheel_.get() ? years_.size() : months_.size());
}

std::shared_ptr<UIView> newspaper_picker_view::viewForRow(UIPickerView& wheel, int64_t row, int64_t,
                                                          std::shared_ptr<UIView> reusing) {
  auto label = AcademicBrowseParts::wheelRowLabel(wheel, reusing);
  // One object serves both wheels, so the address of the calling wheel tells which list is meant.
  const bool years = &wheel == yearWheel_.get();
  const int64_t count = static_cast<int64_t>(years ? years_.size() : months_.size());
  // Reverses the order: with three years, row 0 gives index 2 and row 2 gives index 0.
  // didSelectRow() must use the same mapping, or the chosen record would differ from the label
  // shown.
  const int64_t index = count - 1 - row;
  if (index < 0 || index >= count) label->setText("");
  else if (years) label->setText(std::to_string(years_[static_cast<size_t>(index)]->m_year) + "年");
  else label->setText(std::to_string(months_[static_cast<size_t>(index)]->m_month) + "月");
  return label;
}

void newspaper_picker_view::didSelectRow(UIPickerView& wheel, int64_t row, int64_t) {
  if (&wheel == monthWheel_.get()) {
    const int64_t index = static_cast<int64_t>(months_.size()) - 1 - row;
    if (index >= 0 && index < static_cast<int64_t>(months_.size())) currentMonth_ = months_[static_cast<size_t>(index)];
    return;
  }
  const int64_t index = static_cast<int64_t>(years_.size()) - 1 - row;
  if (index < 0 || index >= static_cast<int64_t>(years_.size())) return;
  currentYear_ = years_[static_cast<size_t>(index)];
  spinner_->setHidden(false);
  spinner_->startAnimating();
  // Cleared before the reload so that the wheel asks for its rows and gets zero, instead of
  // showing the previous year's months.
  months_.clear();
  monthWheel_->reloadAllComponents();
  // currentMonth_ still belongs to the previous year here, so confirming has to wait. Locking the
  // year wheel keeps a second year from being asked for before the first is answered.
  confirm_->setEnabled(false);
  yearWheel_->setUserInteractionEnabled(false);
  if (auto d = delegate_.lock()) d->didSelectYear(currentYear_);
}

void newspaper_picker_view::reloadMonthList() {
  // A synchronous dispatch to the main queue from the main thread would deadlock, so that case
  // runs directly.
  if (RunLoop::isMainThread()) resetMonthList();
  else DispatchQueue::main().sync([this] { resetMonthList(); });
}

void newspaper_picker_view::resetMonthList() {
  spinner_->stopAnimating();
  monthWheel_->reloadAllComponents();
  monthWheel_->selectRow(0, 0, false);
  confirm_->setEnabled(true);
  yearWheel_->setUserInteractionEnabled(true);
  // Row 0 shows the last month, and this makes currentMonth_ agree with it without the user
  // touching the wheel.
  setCurrentDefaultMonth();
}

void newspaper_picker_view::setCurrentDefaultMonth() {
  if (!months_.empty()) currentMonth_ = months_.back();
}
