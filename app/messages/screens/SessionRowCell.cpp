/*
 * Provides the frame shared by the message rows: a main view that slides left over a menu with a
 * sticky and a delete button, plus the count badge, sticky tag, date texts and common measures. A
 * swipe passes through openSwipeActions to swiped, which may be refused by showOperateMenu, then
 * places the menu and slides the main view. Subclasses add their content to the main view, supply
 * the button widths, and call the base layoutSubviews before placing the badge, title and tag. The
 * main view's x position is the only record of whether the menu is open.
 */
#include "app/messages/screens/SessionRowCell.h"

#include <algorithm>

#include "app/foundation/Device.h"
#include "platform/core/Calendar.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"

namespace session_row_cell_detail {

UIColor stickyBlue() { return UIColor::colorWithRGB255(0, 153, 255); }

std::shared_ptr<UIButton> menuButton(const UIColor& color) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
  button->setBackgroundColor(color);
  return button;
}

}  // namespace session_row_cell_detail

SessionRowCell::SessionRowCell(UITableViewCellStyle style, const std::string& reuseIdentifier, bool withNeedMenu)
    : UITableViewCell(style, reuseIdentifier) {
  namespace detail = session_row_cell_detail;
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  moreView_ = std::make_shared<UIView>(CGRectZero);
  moreView_->setBackgroundColor(UIColor::whiteColor());
  contentView().addSubview(moreView_);
  topBtn_ = detail::menuButton(UIColor::orangeColor());
  topBtn_->setTitle(std::string(kTopTitle), UIControlStateNormal);
  // The block is looked up at tap time, so it can be set or replaced after construction. The test
  // matters because calling an empty std::function throws.
  topBtn_->addTarget([this](UIControl&, UIEvent*) { if (topActionBlock) topActionBlock(); },
                     UIControlEventTouchUpInside, this);
  moreView_->addSubview(topBtn_);
  deleteBtn_ = detail::menuButton(UIColor::redColor());
  deleteBtn_->setTitle(std::string(kDeleteTitle), UIControlStateNormal);
  deleteBtn_->addTarget([this](UIControl&, UIEvent*) { if (deleteActionBlock) deleteActionBlock(); },
                        UIControlEventTouchUpInside, this);
  moreView_->addSubview(deleteBtn_);

  mainView_ = std::make_shared<UIView>(bounds());
  mainView_->setBackgroundColor(UIColor::whiteColor());
  // Added after moreView_, so it covers the menu until it slides away.
  contentView().addSubview(mainView_);

  badge_ = std::make_shared<UILabel>(CGRectMake(0, 0, 20, 20));
  badge_->setTextColor(UIColor::whiteColor());
  badge_->setTextAlignment(NSTextAlignmentCenter);
  badge_->setBackgroundColor(UIColor::redColor());
  // Half of the 20-point side, which makes the badge a circle.
  badge_->layer().setCornerRadius(10);
  badge_->layer().setMasksToBounds(true);
  badge_->setHidden(true);
  mainView_->addSubview(badge_);

  topTag_ = UIButton::buttonWithType(UIButtonTypeCustom);
  topTag_->setTitle(std::string(kTopTitle), UIControlStateNormal);
  topTag_->setTitleColor(detail::stickyBlue(), UIControlStateNormal);
  topTag_->titleLabel()->setFont(UIFont::systemFontOfSize(11));
  topTag_->setBackgroundColor(UIColor::clearColor());
  topTag_->layer().setBorderColor(detail::stickyBlue());
  // Gives a line one physical pixel wide, 0.5 points at scale 2. The lower bound of 1 prevents a
  // division by zero and a line thicker than a point.
  topTag_->layer().setBorderWidth(1.0 / std::max<CGFloat>(1, UIScreen::mainScreen().scale()));
  topTag_->layer().setCornerRadius(3);
  // The tag is a button used only for its looks; with interaction off, touches on it reach the
  // row.
  topTag_->setUserInteractionEnabled(false);
  topTag_->setHidden(true);
  mainView_->addSubview(topTag_);

  // The menu opens on the table's swipe (openSwipeActions).
  hasMenu_ = withNeedMenu;
}

CGFloat SessionRowCell::rowHeight() { return Device::isIphone6OrLater() ? 80 : 66; }

// Takes milliseconds since the epoch and tests ever longer spans, so each line may rely on the
// earlier ones having failed. An age of 60 seconds gives "刚刚", 90 seconds gives "1分钟前" as the cast
// drops the fraction, and 7,300 seconds gives "2小时前". A time ahead of the clock has a negative age
// and also reads "刚刚".
std::string SessionRowCell::getFormatDate(int64_t milliseconds) {
  const double seconds = static_cast<double>(milliseconds) / 1000.0;
  const double now = Clock::nowSeconds();
  const double elapsed = now - seconds;
  if (elapsed / 60 <= 1) return "刚刚";
  if (elapsed / 3600 <= 1) return stringWithFormat("%d分钟前", static_cast<int>(elapsed / 60));
  if (elapsed / 86400 <= 1) return stringWithFormat("%d小时前", static_cast<int>(elapsed / 3600));
  if (elapsed / 86400 <= 2) return "昨天";
  // A zero timestamp passes the tests above because its age is huge; it ends here as an empty text
  // instead of a date in 1970.
  if (seconds < 1) return "";
  const Calendar& calendar = Calendar::current();
  const bool thisYear = calendar.components(seconds).year == calendar.components(now).year;
  return DateFormatter::format(seconds, thisYear ? "MM-dd" : "yyyy-MM-dd");
}

// The badge keeps its 20-point width, so more digits need a smaller font: 13 for 9, 12 for 10 to
// 99, and 10 from 100 up.
CGFloat SessionRowCell::badgeFontSize(int64_t count) {
  if (count < 10) return 13;
  if (count < 100) return 12;
  return 10;
}

CGFloat SessionRowCell::leftMargin() { return Device::isIphone6OrLater() ? 15 : 10; }
CGFloat SessionRowCell::iconSide() { return Device::isIphone6plus() ? 50 : 45; }
// Icon with one margin on each side: 15 + 45 + 15 = 75, or 10 + 45 + 10 = 65 with the small
// margin.
CGFloat SessionRowCell::textLeft() { return leftMargin() + iconSide() + leftMargin(); }
CGFloat SessionRowCell::rightMargin() { return Device::isIphone6OrLater() ? 15 : 10; }
CGFloat SessionRowCell::timeTop() { return Device::isIphone6OrLater() ? 19 : 13; }
CGSize SessionRowCell::topTagSize() { return Device::isIphone6plus() ? CGSizeMake(32, 18) : CGSizeMake(30, 17); }

bool SessionRowCell::isMenuOpen() const { return mainView_->frame().origin.x < 0; }

void SessionRowCell::swiped(bool left) {
  if (!left) {
    closeOperateMenu();
    return;
  }
  // An unset callback lets the menu open; one that returns false stops it before anything moves.
  if (showOperateMenu && !showOperateMenu(*this)) return;
  // Placed again right before opening, since the button widths may depend on state such as isTop
  // that changed after the last layout.
  placeMenu();
  slideMainViewTo(-menuWidth());
}

// Reports whether the menu really opened: false without a menu, after a refusal, or when menuWidth
// is 0 and the main view stays at x 0.
bool SessionRowCell::openSwipeActions() {
  if (!hasMenu_) return false;
  swiped(true);
  return isMenuOpen();
}

void SessionRowCell::closeSwipeActions(bool) { closeOperateMenu(); }

void SessionRowCell::closeOperateMenu() {
  // Called even when this row's menu is already closed, so the callback must cope with repeated
  // calls.
  if (hideOperateMenu) hideOperateMenu();
  if (isMenuOpen()) slideMainViewTo(0);
}

void SessionRowCell::slideMainViewTo(CGFloat x) {
  // The animation block holds its own reference to the view and does not depend on the cell.
  auto view = mainView_;
  UIView::animateWithDuration(kSlideDuration, [view, x] {
    CGRect frame = view->frame();
    frame.origin.x = x;
    view->setFrame(frame);
  });
}

// Centres the badge 2 points inside the icon's top right corner. For an icon at (15, 17.5) with
// side 45, the badge starts at (48, 9.5) and its centre is (58, 19.5).
void SessionRowCell::placeBadge(CGRect icon, int64_t count, bool clearWhenNone) {
  badge_->setFrame(CGRectMake(CGRectGetMaxX(icon) - 2 - 10, icon.origin.y + 2 - 10, 20, 20));
  if (count < 1) {
    badge_->setText("");
    badge_->setBackgroundColor(UIColor::clearColor());
    // clearWhenNone chooses between an empty transparent badge that stays in place and a hidden
    // one.
    badge_->setHidden(!clearWhenNone);
    return;
  }
  badge_->setHidden(false);
  // Needed after a zero count, which left the background clear in a cell that may be reused.
  badge_->setBackgroundColor(UIColor::redColor());
  badge_->setFont(UIFont::systemFontOfSize(badgeFontSize(count)));
  badge_->setText(stringWithFormat("%ld", static_cast<long>(count)));
  mainView_->bringSubviewToFront(badge_.get());
}

void SessionRowCell::placeTitleAndTag(UILabel& title, CGRect space) {
  const CGSize tag = topTagSize();
  const CGFloat textWidth = sizeWithFont(title.text(), title.font()).width;
  // A short title shrinks to its text so the tag can sit right behind it. With 230 points of space
  // and a 30-point tag the limit is 194: a 100-point title starting at 75 ends at 175, and the tag
  // begins at 178.
  if (textWidth < space.size.width - tag.width - 6) space.size.width = textWidth;
  title.setFrame(space);
  topTag_->setHidden(!isTop);
  topTag_->setFrame(CGRectMake(CGRectGetMaxX(space) + 3, space.origin.y + space.size.height / 2 - tag.height / 2,
                               tag.width, tag.height));
  // The button names the action a tap would take, so it flips together with the tag.
  topBtn_->setTitle(std::string(isTop ? kCancelTopTitle : kTopTitle), UIControlStateNormal);
}

// Aligns the menu with the right edge, where sliding the main view left uncovers it. A button of
// zero width is hidden, and delete starts where the sticky button ends, so it moves to the menu's
// left edge when that one is off.
void SessionRowCell::placeMenu() {
  const CGRect row = contentView().bounds();
  const CGFloat width = menuWidth();
  moreView_->setFrame(CGRectMake(row.size.width - width, 0, width, row.size.height));
  topBtn_->setFrame(CGRectMake(0, 0, topButtonWidth(), row.size.height));
  topBtn_->setHidden(topButtonWidth() <= 0);
  deleteBtn_->setFrame(CGRectMake(topButtonWidth(), 0, deleteButtonWidth(), row.size.height));
  deleteBtn_->setHidden(deleteButtonWidth() <= 0);
}

// The platform clears label backgrounds while a row is highlighted; a shown badge stays red.
void SessionRowCell::setSelected(bool selected, bool animated) {
  UITableViewCell::setSelected(selected, animated);
  // The text test leaves out the transparent badge that placeBadge keeps for a zero count, which
  // would otherwise show as an empty red dot.
  if (!badge_->isHidden() && !badge_->text().empty()) badge_->setBackgroundColor(UIColor::redColor());
}

void SessionRowCell::setHighlighted(bool highlighted, bool animated) {
  UITableViewCell::setHighlighted(highlighted, animated);
  if (!badge_->isHidden() && !badge_->text().empty()) badge_->setBackgroundColor(UIColor::redColor());
}

void SessionRowCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  // Puts the main view back at x 0, so a layout pass also closes an open menu.
  mainView_->setFrame(contentView().bounds());
  placeMenu();
}
