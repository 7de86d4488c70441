#include "app/widgets/QMDatePickerView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDatePicker.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace date_picker_panel_detail {

constexpr CGFloat kButtonWidth = 65;
constexpr CGFloat kButtonHeight = 40;

UIColor hairlineColor() { return UIColor::colorWithRGB255(217, 217, 217); }
CGFloat pixel() { return 1 / UIScreen::mainScreen().scale(); }

std::shared_ptr<UIView> hairline(CGRect frame) {
  auto line = std::make_shared<UIView>(frame);
  line->setBackgroundColor(hairlineColor());
  return line;
}

}  // namespace date_picker_panel_detail

QMDatePickerView::QMDatePickerView(UIView* parentView)
    : UIView(parentView ? parentView->frame() : UIScreen::mainScreen().bounds()),
      parentView_(parentView ? parentView->sharedView() : nullptr) {
  setBackgroundColor(UIColor::clearColor());
  creationDate_ = Clock::nowSeconds();
  minDate_ = creationDate_;
  createSubViews();
  createContentView();
}

void QMDatePickerView::createSubViews() {
  backgroundButton_ = std::make_shared<UIButton>(bounds());
  backgroundButton_->setBackgroundColor(UIColor::clearColor());
  backgroundButton_->addTarget(
      [this](UIControl& sender, UIEvent*) {
        auto keep = sharedView();
        buttonPressed(sender);
      },
      UIControlEventTouchUpInside, this);
  addSubview(backgroundButton_);
}

void QMDatePickerView::createContentView() {
  using date_picker_panel_detail::hairline;
  using date_picker_panel_detail::pixel;
  const CGFloat W = bounds().size.width;
  contentView_ = std::make_shared<UIView>(CGRectMake(0, bounds().size.height, W, kContentHeight));
  contentView_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  auto top = hairline(CGRectMake(0, 0, W, pixel()));
  top->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  contentView_->addSubview(top);

  auto bar = std::make_shared<UIView>(CGRectMake(10, 10, W - 20, 40));
  bar->setBackgroundColor(UIColor::colorWithRGB255(242, 242, 242));
  bar->layer().setCornerRadius(20);
  bar->layer().setBorderWidth(pixel());
  bar->layer().setBorderColor(date_picker_panel_detail::hairlineColor());
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar->addSubview(hairline(CGRectMake((W - 20) / 2, 0, pixel(), 40)));
  const CGFloat inset = ((W - 20) / 2 - date_picker_panel_detail::kButtonWidth) / 2;
  auto makeButton = [&](const char* title, CGFloat x) {
    auto button = std::make_shared<UIButton>(
        CGRectMake(x, 0, date_picker_panel_detail::kButtonWidth, date_picker_panel_detail::kButtonHeight));
    button->setBackgroundColor(UIColor::clearColor());
    button->setTitle(std::string(title), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRGB255(51, 51, 51), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRGB255(51, 51, 51), UIControlStateHighlighted);
    button->titleLabel()->setFont(getDefaultFontWithSize(16));
    button->addTarget(
        [this](UIControl& sender, UIEvent*) {
          auto keep = sharedView();
          contentButtonClick(sender);
        },
        UIControlEventTouchUpInside, this);
    bar->addSubview(button);
    return button;
  };
  cancelButton_ = makeButton(kCancelTitle, inset);
  confirmButton_ = makeButton(kConfirmTitle, W - 20 - inset - date_picker_panel_detail::kButtonWidth);
  contentView_->addSubview(bar);
  contentView_->addSubview(hairline(CGRectMake(0, kBarHeight - pixel(), W, pixel())));

  datePicker_ = std::make_shared<UIDatePicker>(CGRectMake(0, kBarHeight, W, UIDatePicker::kHeight));
  datePicker_->setBackgroundColor(UIColor::groupTableViewBackgroundColor());
  contentView_->addSubview(datePicker_);
  addSubview(contentView_);
}

double QMDatePickerView::getDateOffsetDay(long days) const { return getDateOffsetYear(0, 0, days, 0, 0, 0); }

double QMDatePickerView::getDateOffsetDay(long days, long hours, long minutes) const {
  return getDateOffsetYear(0, 0, days, hours, minutes, 0);
}

double QMDatePickerView::getDateOffsetYear(long years, long months, long days, long hours, long minutes,
                                           long seconds) const {
  const Calendar calendar;
  double date = minDate_;
  const std::pair<Calendar::Unit, long> steps[] = {{Calendar::Unit::Year, years},   {Calendar::Unit::Month, months},
                                                   {Calendar::Unit::Day, days},     {Calendar::Unit::Hour, hours},
                                                   {Calendar::Unit::Minute, minutes}, {Calendar::Unit::Second, seconds}};
  for (const auto& [unit, amount] : steps) {
    if (amount != 0) date = calendar.dateByAdding(unit, amount, date);
  }
  return date;
}

std::optional<double> QMDatePickerView::getDateFromYMdHmsStr(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return DateFormatter(kDatePattern).dateFromString(text);
}

void QMDatePickerView::setMinDateStr(const std::string& text) {
  minDateStr_ = text;
  if (auto date = getDateFromYMdHmsStr(text)) minDate_ = *date;
}

void QMDatePickerView::setMaxDateStr(const std::string& text) {
  maxDateStr_ = text;
  if (auto date = getDateFromYMdHmsStr(text)) maxDate_ = *date;
}

void QMDatePickerView::resetPickerView() {
  if (minOffsetDay_ > 0) minDate_ = getDateOffsetDay(minOffsetDay_);
  // A derived maximum counts from the moment of creation, not from the moved
  // minimum: offsets of 89 and 364 mean 89 to 364 days ahead.
  if (!maxDate_) maxDate_ = Calendar().dateByAdding(Calendar::Unit::Day, maxOffsetDay_, creationDate_);
  datePicker_->setMinimumDate(minDate_);
  datePicker_->setMaximumDate(maxDate_);
  datePicker_->setDatePickerMode(static_cast<UIDatePickerMode>(datePickerMode_));
  datePicker_->setTextColor(UIColor::colorWithRGB255(0, 150, 255));
  datePicker_->setHighlightsToday(false);
}

CGSize QMDatePickerView::screenSize() const { return UIScreen::mainScreen().bounds().size; }

void QMDatePickerView::resetFrame() {
  const CGSize s = screenSize();
  setFrame(CGRectMake(0, 0, s.width, s.height));
  backgroundButton_->setFrame(CGRectMake(0, 0, s.width, s.height));
  sendSubviewToBack(backgroundButton_.get());
  contentView_->setFrame(CGRectMake(0, s.height, s.width, kContentHeight));
  setBackgroundColor(UIColor::clearColor());
}

void QMDatePickerView::show() {
  setHidden(false);
  resetPickerView();
  resetFrame();
  if (auto parent = parentView_.lock()) parent->addSubview(sharedView());
  backgroundButton_->setEnabled(touchInBackgroundEnabled_);
  contentView_->setAlpha(0);
  const CGSize s = screenSize();
  UIView::animateWithDuration(kAnimationDuration, [this, s] {
    if (!backgroundColorHidden_) setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
    contentView_->setFrame(CGRectMake(0, s.height - kContentHeight, s.width, kContentHeight));
    contentView_->setAlpha(1);
  });
}

void QMDatePickerView::contentButtonClick(UIControl& button) {
  if (&button == confirmButton_.get()) {
    const double date = datePicker_->date();
    const std::string text = DateFormatter(kDatePattern).stringFromDate(date);
    if (auto d = delegate()) d->pickerDate(*this, date, text);
  }
  close();
}

void QMDatePickerView::buttonPressed(UIControl&) {
  if (auto d = delegate()) d->dissmissQMDatePickerView();
  close();
}

void QMDatePickerView::close() {
  const CGSize s = screenSize();
  std::weak_ptr<UIView> weak = sharedView();
  UIView::animateWithDuration(
      kAnimationDuration, 0, UIViewAnimationOptionCurveEaseInOut,
      [this, s] {
        setBackgroundColor(UIColor::clearColor());
        contentView_->setAlpha(0);
        contentView_->setFrame(CGRectMake(0, s.height, s.width, kContentHeight));
      },
      [weak](bool) {
        if (auto self = weak.lock()) self->removeFromSuperview();
      });
}
