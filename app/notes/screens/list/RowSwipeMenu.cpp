/*
 * Two buttons stay still at the right edge of a cell while a white layer above them moves, and
 * shifting that layer left uncovers them. The layer's horizontal offset is the whole
 * open-or-closed state, so there is no separate flag to keep in step with the frames.
 */
#include "app/notes/screens/list/RowSwipeMenu.h"

#include <string>
#include <utility>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/SwipeRowPanel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

namespace {

std::shared_ptr<UIButton> menuButton(RowSwipeMenu::Button button, const void* owner) {
  auto made = UIButton::buttonWithType(UIButtonTypeCustom);
  made->setTitle(std::string(button.title), UIControlStateNormal);
  made->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  made->titleLabel()->setFont(getDefaultFontWithSize(16));
  made->setBackgroundColor(button.colour);
  made->addTarget([tapped = std::move(button.tapped)](UIControl&, UIEvent*) { if (tapped) tapped(); },
                  UIControlEventTouchUpInside, owner);
  return made;
}

}  // namespace

RowSwipeMenu::RowSwipeMenu(UITableViewCell& cell, CGFloat width, Button first, Button second) : width_(width) {
  strip_ = std::make_shared<UIView>(CGRectZero);
  first_ = menuButton(std::move(first), &cell);
  second_ = menuButton(std::move(second), &cell);
  strip_->addSubview(first_);
  strip_->addSubview(second_);
  cell.contentView().addSubview(strip_);

  // Added after the strip, because later subviews lie on top; the other way round, the buttons
  // would cover a closed row.
  front_ = std::make_shared<UIView>(CGRectZero);
  front_->setBackgroundColor(UIColor::whiteColor());
  cell.contentView().addSubview(front_);
}

// The front keeps its x, so a layout pass on an open row leaves it open. With a 320-wide area and
// a 140-wide menu the strip starts at 180 and its buttons are 70 wide.
void RowSwipeMenu::layout(const CGRect& area) {
  const CGFloat height = area.size.height;
  strip_->setFrame(CGRectMake(area.size.width - width_, 0, width_, height));
  first_->setFrame(CGRectMake(0, 0, width_ / 2, height));
  second_->setFrame(CGRectMake(width_ / 2, 0, width_ / 2, height));
  front_->setFrame(CGRectMake(front_->frame().origin.x, 0, area.size.width, height));
}

void RowSwipeMenu::slide(const std::shared_ptr<UIView>& front, CGFloat x) {
  SwipeRowPanel::slideTo(front, x, kSlideDuration);
}

// Any offset left of zero counts as open, part of the way included.
bool RowSwipeMenu::isOpen() const { return front_->frame().origin.x < 0; }

void RowSwipeMenu::closeAtOnce() {
  CGRect frame = front_->frame();
  frame.origin.x = 0;
  front_->setFrame(frame);
}
