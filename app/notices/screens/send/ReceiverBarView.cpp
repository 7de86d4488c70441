/*
 * Wraps the receivers' names into rows of chips, each with a delete badge, and sets the bar's own
 * height as rows are added. setItems rebuilds everything from the list and reads the layout
 * settings as it goes, so they must be set before it. A long press or editView switches the badges
 * and tells the delegate; a badge tap only reports its index. The bar removes no receiver itself:
 * the owner changes its list and calls setItems again.
 */
#include "app/notices/screens/send/ReceiverBarView.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/notices/data/NotificationAPI.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"

std::shared_ptr<ReceiverBarView> ReceiverBarView::create(CGRect frame, int64_t style) {
  auto bar = std::make_shared<ReceiverBarView>(frame, style);
  bar->build();
  return bar;
}

ReceiverBarView::ReceiverBarView(CGRect frame, int64_t style) : UIScrollView(frame), barViewStyle_(style) {}

void ReceiverBarView::build() {
  // setItems wraps by this content width, taken from the frame at build time.
  setContentSize(frame().size);
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  setBackgroundColor(UIColor::clearColor());
  setScrollEnabled(false);
  const std::weak_ptr<ReceiverBarView> weak = std::static_pointer_cast<ReceiverBarView>(shared_from_this());
  auto press = std::make_shared<UILongPressGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
    auto bar = weak.lock();
    // One press reports several states; acting on the first alone keeps the release from switching
    // the badges back.
    if (bar && recognizer.state() == UIGestureRecognizerStateBegan) bar->editView(!bar->edit_);
  });
  press->setMinimumPressDuration(kLongPressSeconds);
  addGestureRecognizer(press);
}

std::shared_ptr<UIButton> ReceiverBarView::chip(const std::string& title, CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  // Must be the font setItems measures with, or the names would be cut or the chips too wide.
  button->titleLabel()->setFont(getDefaultFontWithSize(fontSize_));
  button->titleLabel()->setLineBreakMode(NSLineBreakByTruncatingTail);
  button->setTitleColor(UIColor::colorWithWhite(0.2), UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithRed(0, 0.6, 1), UIControlStateHighlighted);
  button->setBackgroundColor(UIColor::colorWithWhite(0.941));
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(UIColor::colorWithWhite(0.851));
  button->layer().setCornerRadius(6);
  button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  if (!normalImage_.empty()) button->setImage(UIImage::imageNamed(normalImage_), UIControlStateNormal);
  return button;
}

void ReceiverBarView::setItems(const std::optional<std::vector<ReceiverInfo>>& items) {
  // No list keeps the old chips, while an empty list removes them and leaves the height as it was.
  if (!items) return;
  for (const auto& button : buttons_) button->removeFromSuperview();
  for (const auto& badge : badges_) badge->removeFromSuperview();
  buttons_.clear();
  badges_.clear();
  const CGFloat contentWidth = contentSize().width;
  const CGFloat usable = std::trunc(contentWidth - 2 * insetX_);
  CGFloat gap = offsetX_;
  // Spreads fixed columns over the full width: 320 points with four chips of 68 give (320 - 272) /
  // 3 = 16. The test also avoids a division by zero for one column.
  if (columnCount_ > 1) gap = (contentWidth - 2 * insetX_ - columnCount_ * btnWidth_) / (columnCount_ - 1);
  gap = std::trunc(gap);
  const std::weak_ptr<ReceiverBarView> weak = std::static_pointer_cast<ReceiverBarView>(shared_from_this());
  int64_t row = 0, column = 0, perRow = 0;
  CGFloat x = 0, lastWidth = 0;
  const size_t count = items->size();
  for (size_t i = 0; i < count; ++i) {
    const std::string& title = (*items)[i].receiverName;
    CGFloat w = btnWidth_;
    bool rowStart = i == 0;
    if (btnUseTitleLength_) {
      const CGFloat measured = TextMetrics::width(title, getDefaultFontWithSize(fontSize_), kChipHeight);
      // Adds 20 points of padding after capping the text, so a chip is at most as wide as the bar:
      // in a bar of 200 a text of 42.6 gives 62 and one of 400 gives 200.
      w = std::trunc(std::min(measured, frame().size.width - 20)) + 20;
      x = column == 0 ? 0 : std::trunc(x + gap + lastWidth);
      // The first chip of a row never wraps, or a wide one would leave an empty row. With 200
      // usable, a gap of 10 and chips of 62, the third would end at 206 and so starts row 1.
      if (column > 0 && x + w > usable) {
        ++row;
        column = 0;
        x = 0;
        rowStart = true;
      }
    } else {
      x = column * (gap + w);
      const bool full = columnCount_ > 0 ? column >= columnCount_ : (column > 0 && x + w > usable);
      if (full) {
        ++row;
        column = 0;
        x = 0;
        rowStart = true;
      }
    }
    const CGFloat y = std::trunc(row * (kChipHeight + offsetY_));
    const CGRect place = CGRectMake(x + insetX_, y + insetY_, w, kChipHeight);
    if (rowStart) {
      CGFloat bottomGap = offsetY_;
      if (!btnUseTitleLength_) {
        if (columnCount_ > 0) {
          const int64_t n = static_cast<int64_t>(count);
          // The index of the last row: with four columns, 8 chips give 1 and 9 give 2. That row
          // closes with the inset instead of the row gap.
          const int64_t last = n / columnCount_ - (n % columnCount_ == 0 ? 1 : 0);
          bottomGap = row == last ? insetY_ : offsetY_;
        } else if (i == 0) {
          bottomGap = insetY_;
        } else {
          perRow = static_cast<int64_t>(i) - perRow;
          bottomGap = static_cast<int64_t>(count - i - 1) <= perRow ? insetY_ : offsetY_;
        }
      }
      // Called at each row start, so the height grows step by step. With the default settings and
      // chips sized by title, two rows give 50 and then 90, and the delegate hears 1 (from the
      // initial 49) and then 40. Rebuilding the same list sends -40 and then 40.
      resetFrameHeight(place.origin.y + place.size.height + bottomGap);
    }
    auto button = chip(title, place);
    addSubview(button);
    // Hangs over the chip's top right corner, 8 points past its side and 6 above it, and is added
    // after the chip to lie on top.
    auto badge = std::make_shared<UIImageView>(CGRectMake(x + insetX_ + w - 10, y + insetY_ - 6, 18, 18));
    badge->setImage(UIImage::imageNamed(kDeleteBadgeImage));
    badge->setTag(static_cast<long>(i));
    badge->setHidden(!edit_);
    // Image views ignore touches by default, and the tap below would not arrive.
    badge->setUserInteractionEnabled(true);
    // The position at this build; once the list changes, setItems must run again or a tap would
    // name the wrong receiver.
    const long index = static_cast<long>(i);
    badge->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak, index](UIGestureRecognizer&) {
      if (auto bar = weak.lock()) bar->delPress(index);
    }));
    addSubview(badge);
    buttons_.push_back(button);
    badges_.push_back(badge);
    lastWidth = w;
    ++column;
  }
}

void ReceiverBarView::resetFrameHeight(CGFloat height) {
  CGRect place = frame();
  place.size.height = height;
  // Set before the delegate is told, so that it can already read the new height from the frame.
  setFrame(place);
  auto delegate = barDelegate_.lock();
  if (!delegate || !delegate->answersDidRowChange()) return;
  delegate->didRowChangeR(static_cast<int64_t>(std::trunc(height - lastHeight_)), barViewStyle_);
  lastHeight_ = height;
}

void ReceiverBarView::editView(bool edit) {
  // Recorded first, so a delegate that asks edit() or rebuilds the chips during the call below
  // gets the new state.
  edit_ = edit;
  if (auto delegate = barDelegate_.lock()) delegate->didEidt(edit);
  for (const auto& badge : badges_) badge->setHidden(!edit);
}

void ReceiverBarView::delPress(long index) {
  if (auto delegate = barDelegate_.lock()) delegate->didDelete(index);
}
