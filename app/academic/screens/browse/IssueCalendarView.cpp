/*
 * Lays out a month calendar and keeps its header, arrows and shadow in step with the grid.
 * create() constructs the view and then runs build(), which makes the subviews the other methods
 * dereference. Touches on the arrows and the title go out through the weak delegate, and the grid
 * gets that same delegate. The month itself lives in the shared UIMonthState: a caller moves it,
 * its title observer rewrites the header, and slideUp() or slideDown() then moves the grid. The
 * shadow does not follow the grid by itself, so followGridHeight() is called wherever its place is
 * to be renewed.
 */
#include "app/academic/screens/browse/IssueCalendarView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Calendar.h"
#include "platform/core/DateFormatter.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIMonthState.h"

namespace {

constexpr CGFloat kCalendarArrowHeight = 30;
constexpr CGFloat kCalendarTitleWidth = 160;
constexpr CGFloat kCalendarWeekdayHeight = 20;
constexpr CGFloat kCalendarShadowHeight = 8;

}  // namespace

std::shared_ptr<IssueCalendarView> IssueCalendarView::create(CGRect frame, std::weak_ptr<IssueCalendarViewDelegate> delegate,
                                                             std::shared_ptr<UIMonthState> logic) {
  // Two steps, because build() takes a weak pointer from sharedView() and so needs the view to be
  // owned by a shared_ptr already, which is not yet so inside the constructor.
  auto view = std::make_shared<IssueCalendarView>(frame, std::move(delegate), std::move(logic));
  view->build();
  return view;
}

IssueCalendarView::IssueCalendarView(CGRect frame, std::weak_ptr<IssueCalendarViewDelegate> delegate,
                                     std::shared_ptr<UIMonthState> logic)
    : UIView(frame), delegate_(std::move(delegate)), logic_(std::move(logic)) {}

IssueCalendarView::~IssueCalendarView() {
  // The month state is shared and can outlive this view, so the title observer set in build() is
  // taken off here.
  if (logic_) logic_->setTitleObserver({});
}

void IssueCalendarView::build() {
  setBackgroundColor(UIColor::whiteColor());
  // The header, grid and shadow share this width. In a frame 320 wide it is 320 - 2 * 16 = 288,
  // and a weekday column is 288 / 7, about 41.1.
  const CGFloat w = bounds().size.width - 2 * kSideMargin;
  auto header = std::make_shared<UIView>(CGRectMake(kSideMargin, kHeaderTop, w, kHeaderHeight));
  header->setBackgroundColor(UIColor::colorWithWhite(0.25, 1));
  addSubview(header);
  const CGFloat seventh = w / 7;
  // Makes an arrow button one column wide and a spinner centred on it, so that startIndicator()
  // can swap one for the other in place. `header` is captured by reference, which holds because
  // the lambda is used only within build().
  auto arrow = [this, &header, seventh](CGFloat x, const char* picture, bool next) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(x, 6, seventh, kCalendarArrowHeight));
    button->setImage(UIImage::imageNamed(picture), UIControlStateNormal);
    button->addTarget(
        [this, next](UIControl&, UIEvent*) {
          // A touch during a slide is dropped, so a second step can't begin before the first has
          // ended.
          if (isSliding()) return;
          auto d = delegate_.lock();
          if (!d) return;
          if (next) d->showFollowingMonth();
          else d->showPreviousMonth();
        },
        UIControlEventTouchUpInside);
    header->addSubview(button);
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
    // Centres 20 points in the button: down, 6 + (30 - 20) / 2 = 11.
    spinner->setFrame(CGRectMake(x + (seventh - 20) / 2, 6 + (kCalendarArrowHeight - 20) / 2, 20, 20));
    spinner->setHidesWhenStopped(true);
    header->addSubview(spinner);
    return std::make_pair(button, spinner);
  };
  std::tie(previous_, previousSpinner_) = arrow(0, "calendar_previous_arrow.png", false);
  std::tie(next_, nextSpinner_) = arrow(w - seventh, "calendar_next_arrow.png", true);
  title_ = UIButton::buttonWithType(UIButtonTypeCustom);
  title_->setFrame(CGRectMake((w - kCalendarTitleWidth) / 2, 6, kCalendarTitleWidth, kCalendarArrowHeight));
  title_->titleLabel()->setFont(getDefaultFontWithSize(20));
  title_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  title_->addTarget(
      [this](UIControl&, UIEvent*) {
        if (auto d = delegate_.lock()) d->didSelectYearMonth();
      },
      UIControlEventTouchUpInside);
  header->addSubview(title_);
  // The origin is a placeholder; setHeaderTitleText() puts the arrow beside the text once its
  // width is known.
  titleArrow_ = std::make_shared<UIImageView>(CGRectMake(0, 0, 10, 6));
  titleArrow_->setImage(UIImage::imageNamed("calendar_title_arrow.png"));
  header->addSubview(titleArrow_);
  const Calendar& calendar = Calendar::current();
  // 7 September 2014 was a Sunday: the week's names from the calendar's first weekday.
  const double sunday = calendar.dateFromComponents(2014, 9, 7).value_or(0);
  for (int i = 0; i < 7; ++i) {
    // Offset in days from that Sunday. With firstWeekday() 2 (Monday first), i = 0 gives 1,
    // Monday, and i = 6 gives 7 % 7 = 0, Sunday.
    const int weekday = (calendar.firstWeekday() - 1 + i) % 7;
    auto label = std::make_shared<UILabel>(
        CGRectMake(seventh * i, kHeaderHeight - kCalendarWeekdayHeight, seventh, kCalendarWeekdayHeight));
    label->setFont(getDefaultFontWithSize(12));
    label->setTextColor(UIColor::whiteColor());
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setText(DateFormatter::format(calendar.dateByAdding(Calendar::Unit::Day, weekday, sunday), "EEE"));
    header->addSubview(label);
  }
  // Starts with height 0; the shadow is therefore placed by gridHeight() and not by the frame's
  // height.
  grid_ = std::make_shared<UIMonthGridView>(CGRectMake(kSideMargin, kHeaderTop + kHeaderHeight, w, 0), logic_,
                                            delegate_);
  addSubview(grid_);
  shadow_ = std::make_shared<UIImageView>(CGRectMake(kSideMargin, 0, w, kCalendarShadowHeight));
  shadow_->setImage(UIImage::imageNamed("calendar_grid_shadow.png"));
  shadow_->setContentMode(UIViewContentModeScaleToFill);
  addSubview(shadow_);
  // Needs both grid_ and shadow_, so it comes after the two are made.
  followGridHeight();
  // The observer below reports later titles; the present one is set by hand.
  setHeaderTitleText(logic_->title());
  // Held weakly, so the month state does not keep the view alive.
  logic_->setTitleObserver([weak = std::weak_ptr<UIView>(sharedView())](const std::string& title) {
    if (auto self = std::static_pointer_cast<IssueCalendarView>(weak.lock())) self->setHeaderTitleText(title);
  });
}

void IssueCalendarView::setHeaderTitleText(const std::string& text) {
  title_->setTitle(text, UIControlStateNormal);
  // Measured in the same font and size as the title label; if one changes, the other must too, or
  // the arrow drifts from the text.
  const CGFloat textWidth = sizeWithFont(text, getDefaultFontWithSize(20)).width;
  const CGRect t = title_->frame();
  // Five points after the centred text. With a title at x 64, 160 wide, and a text of 100, the
  // text ends at 64 + 130 = 194 and the arrow starts at 199.
  titleArrow_->setFrame(CGRectMake(t.origin.x + (t.size.width + textWidth) / 2 + 5, t.origin.y + 12, 10, 6));
}

void IssueCalendarView::followGridHeight() {
  const CGRect g = grid_->frame();
  CGRect s = shadow_->frame();
  // Puts the shadow's top on the grid's lower edge: a grid at y 109 with a height of 220 gives
  // 329.
  s.origin.y = g.origin.y + grid_->gridHeight();
  shadow_->setFrame(s);
}

// The slides leave the shadow where it is; the next followGridHeight() moves it, for example
// through setPrevMonthButtonState().
void IssueCalendarView::slideUp() { grid_->slideUp(); }
void IssueCalendarView::slideDown() { grid_->slideDown(); }

void IssueCalendarView::jumpToSelectedMonth() {
  grid_->jumpToSelectedMonth();
  followGridHeight();
}

void IssueCalendarView::selectDate(double date) {
  grid_->selectDate(date);
  followGridHeight();
}

void IssueCalendarView::markTilesForDates(const std::vector<double>& dates) { grid_->markTilesForDates(dates); }
std::optional<double> IssueCalendarView::selectedDate() const { return grid_->selectedDate(); }
bool IssueCalendarView::isSliding() const { return grid_->isSliding(); }

void IssueCalendarView::startIndicator(bool next) {
  // The spinner takes the arrow's place until stopIndicator() is called with the same `next`; the
  // other value would leave this arrow hidden.
  UIActivityIndicatorView& spinner = next ? *nextSpinner_ : *previousSpinner_;
  spinner.setHidden(false);
  spinner.startAnimating();
  (next ? next_ : previous_)->setHidden(true);
  // Switches off the whole view, grid included, until stopIndicator().
  setUserInteractionEnabled(false);
}

void IssueCalendarView::stopIndicator(bool next) {
  (next ? nextSpinner_ : previousSpinner_)->stopAnimating();
  (next ? next_ : previous_)->setHidden(false);
  setUserInteractionEnabled(true);
}

void IssueCalendarView::setPrevMonthButtonState(bool enabled) {
  previous_->setEnabled(enabled);
  previous_->setAlpha(enabled ? 1 : 0.3);
  // Refreshing this button also renews the shadow's place; setNextMonthButtonState() does not.
  followGridHeight();
}

void IssueCalendarView::setNextMonthButtonState(bool enabled) {
  next_->setEnabled(enabled);
  next_->setAlpha(enabled ? 1 : 0.3);
}
