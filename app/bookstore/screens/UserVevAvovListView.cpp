/*
 * Builds catalogue tiles and arranges them in a list view that sets its own height to fit. A press
 * goes to the tile's weakly held delegate; the list drops a tile only through deleteItem or
 * deleteItemCustom. Adding a tile or setting the add tile positions nothing, so a layout call has
 * to follow. Both layouts gather their views with sequence() and run inside runLayout(), which
 * applies the new height and reports the end of an animated pass.
 */
#include "app/bookstore/screens/UserVevAvovListView.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace catalogue_tiles_detail {

const UIColor kLineGrey = UIColor::colorWithRGB255(179, 179, 179);

CGFloat hairline() { return UIScreen::mainScreen().scale() > 1 ? 0.5 : 1; }

// An almost-zero scale makes the button invisible yet keeps the matrix invertible, which a scale
// of exactly 0 would not.
CGAffineTransform hiddenScale() { return CGAffineTransformMakeScale(0.0001, 0.0001); }

}  // namespace catalogue_tiles_detail

// Tiles.

UserVevAvovListItem::UserVevAvovListItem(CGRect frame) : UIView(frame) {
  namespace detail = catalogue_tiles_detail;
  const CGFloat w = frame.size.width, h = frame.size.height, t = detail::hairline();
  coverButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  coverButton_->setFrame(CGRectMake(0, 0, w, h));
  coverButton_->setBackgroundColor(UIColor::clearColor());
  coverButton_->layer().setBorderColor(detail::kLineGrey);
  coverButton_->layer().setBorderWidth(t);
  coverButton_->setTitleColor(UIColor::colorWithWhite(0.2, 1), UIControlStateNormal);
  addSubview(coverButton_);

  titleLabel_ = std::make_shared<UILabel>(CGRectMake(4, 5, w - 8, 21));
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  titleLabel_->setTextColor(UIColor::colorWithRed(125.0 / 255, 158.0 / 255, 60.0 / 255, 1));
  titleLabel_->setTextAlignment(NSTextAlignmentRight);
  titleLabel_->setFont(getDefaultFontWithSize(22));
  titleLabel_->setUserInteractionEnabled(false);  // taps go to the cover button below
  addSubview(titleLabel_);

  nextButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  nextButton_->setFrame(CGRectMake(w - 25, (h - 30) / 2, 30, 30));
  nextButton_->setImage(UIImage::imageNamed(kNextImage), UIControlStateNormal);
  nextButton_->setUserInteractionEnabled(false);
  nextButton_->setHidden(true);
  addSubview(nextButton_);

  closeButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  closeButton_->setFrame(CGRectMake(w - 30, (h - 30) / 2 + 5, 30, 30));
  closeButton_->setImage(UIImage::imageNamed(kDeleteImage), UIControlStateNormal);
  // The insets shift the image area 5 points up and 5 right without resizing it, to w - 25 and (h
  // - 30) / 2, which is exactly the arrow's place.
  closeButton_->setImageEdgeInsets(UIEdgeInsetsMake(-5, 5, 5, -5));
  // The frame has to be set before this, because a view's frame is not meaningful under a
  // non-identity transform.
  closeButton_->setTransform(detail::hiddenScale());
  addSubview(closeButton_);

  bottomLine_ = std::make_shared<UIView>(CGRectMake(0, h - t, w - 5, t));
  bottomLine_->setBackgroundColor(detail::kLineGrey);
  addSubview(bottomLine_);

  // The buttons belong to the tile: their actions run only while it lives.
  coverButton_->addTarget(
      [this](UIControl&, UIEvent*) {
        // The delegate may drop the tile from its list during the call, so this reference keeps it
        // alive until the action returns.
        const auto keep = sharedView();
        didSelectItem();
      },
      UIControlEventTouchUpInside);
  closeButton_->addTarget(
      [this](UIControl&, UIEvent*) {
        const auto keep = sharedView();
        didDeleteItem();
      },
      UIControlEventTouchUpInside);
}

void UserVevAvovListItem::setCoverByAddress(const std::string& address) {
  if (address.empty()) return;
  auto cover = std::make_shared<UIImageView>(coverButton_->bounds());
  cover->setUserInteractionEnabled(false);
  setImageWithURL(*cover, address);
  coverButton_->insertSubview(cover, 0);
}

void UserVevAvovListItem::setCoverByImageName(const std::string& name) {
  if (!name.empty()) coverButton_->setImage(UIImage::imageNamed(name), UIControlStateNormal);
}

void UserVevAvovListItem::setTitle(const std::string& title) { coverButton_->setTitle(title, UIControlStateNormal); }

void UserVevAvovListItem::setLabelTitle(const std::string& text, int32_t layoutType) {
  // The restyle runs once, on the change from grid to list; passing 0 later changes only the text.
  // setLayoutType writes the same field without restyling, so calling it with 1 beforehand makes
  // this branch be skipped.
  if (layoutType == kListLook && layoutType_ != kListLook) {
    layoutType_ = kListLook;
    const CGFloat w = frame().size.width, h = frame().size.height;
    coverButton_->layer().setBorderWidth(0);
    titleLabel_->setFrame(CGRectMake(0, (h - 21) / 2, w - 8, 21));
    titleLabel_->setTextColor(UIColor::colorWithWhite(0.4, 1));
    titleLabel_->setTextAlignment(NSTextAlignmentLeft);
    titleLabel_->setFont(getDefaultFontWithSize(14));
    nextButton_->setHidden(isEditing_);
  }
  titleLabel_->setText(text);
}

std::string UserVevAvovListItem::labelTitle() const { return titleLabel_->text(); }

void UserVevAvovListItem::setStatus(bool editing) {
  // The guard works in both directions, so type and canEdit need their final values before edit
  // mode begins: a tile locked while editing ignores setStatus(false) too.
  if (type_ == kTypeBuiltIn || !canEdit_) return;
  if (editing && !isEditing_) {
    isEditing_ = true;
    nextButton_->setHidden(true);
    beginEditAnimation();
  } else if (!editing && isEditing_) {
    isEditing_ = false;
    if (layoutType_ == kListLook) nextButton_->setHidden(false);
    endEidtAnimation();
  }
}

void UserVevAvovListItem::beginEditAnimation() {
  // Without key times the values are spread evenly: full size at 0 s, 1.05 at 0.25 s, full size at
  // 0.5 s. The tile's own transform stays unchanged, so nothing needs resetting.
  auto pulse = CAKeyframeAnimation::animationWithKeyPath("transform");
  pulse->values = {CGAffineTransformMakeScale(1, 1), CGAffineTransformMakeScale(1.05, 1.05),
                   CGAffineTransformMakeScale(1, 1)};
  pulse->duration = kPulseDuration;
  pulse->timingFunction = CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kEaseInEaseOut);
  layer().addAnimation(pulse, "pulse");
  auto close = closeButton_;
  UIView::animateWithDuration(kPulseDuration, [close] { close->setTransform(CGAffineTransformMakeScale(1, 1)); });
}

void UserVevAvovListItem::endEidtAnimation() {
  auto close = closeButton_;
  UIView::animateWithDuration(kPulseDuration,
                              [close] { close->setTransform(catalogue_tiles_detail::hiddenScale()); });
}

void UserVevAvovListItem::didDeleteItem() {
  if (auto d = delegate()) d->didDeleteItem(*this);
}

void UserVevAvovListItem::didSelectItem() {
  if (auto d = delegate()) d->didSelectItem(*this);
}

// The add tile.

UserVevAvovListAddItem::UserVevAvovListAddItem(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  button_ = UIButton::buttonWithType(UIButtonTypeCustom);
  button_->setFrame(bounds());
  button_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  button_->setBackgroundColor(UIColor::clearColor());
  button_->setImage(UIImage::imageNamed(kAddImage), UIControlStateNormal);
  button_->addTarget(
      [this](UIControl&, UIEvent*) {
        const auto keep = sharedView();
        addItemPressed();
      },
      UIControlEventTouchUpInside);
  addSubview(button_);
}

void UserVevAvovListAddItem::drawRect(CGRect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  c->setStrokeColor(catalogue_tiles_detail::kLineGrey);
  c->setLineWidth(1);
  c->setLineDash(0, {2, 1});
  // A 1-point line is centred on its path, so the inset keeps it whole: on a 100-point width the
  // path runs from 0.5 to 99.5 and the line covers 0 to 100.
  c->strokeRect(CGRectInset(bounds(), 0.5, 0.5));
}

void UserVevAvovListAddItem::addItemPressed() {
  if (auto d = delegate()) d->addItemPressed(*this);
}

// The list.

UserVevAvovListView::UserVevAvovListView(CGRect frame) : UIView(frame) {}

void UserVevAvovListView::setStatus(bool editing) {
  if (editing == isEditing_) return;
  isEditing_ = editing;
  // Even when hidden, the add tile counts in sequence(), so layouts keep its slot.
  if (addItem_) addItem_->setHidden(editing);
  for (const auto& item : currentItems_) item->setStatus(editing);
}

void UserVevAvovListView::addItem(std::shared_ptr<UserVevAvovListItem> item) {
  if (!item) return;
  addSubview(item);
  currentItems_.push_back(std::move(item));
}

// Finds the tile by address and does nothing for one the list does not hold. The caller's
// reference may dangle once this returns, so neither delete method touches it afterwards.
void UserVevAvovListView::removeTile(UserVevAvovListItem& item) {
  const auto it = std::find_if(currentItems_.begin(), currentItems_.end(),
                               [&](const auto& tile) { return tile.get() == &item; });
  if (it == currentItems_.end()) return;
  // Erasing drops the list's share of the tile, so this copy keeps it alive through
  // removeFromSuperview().
  const auto keep = *it;
  currentItems_.erase(it);
  keep->removeFromSuperview();
}

void UserVevAvovListView::deleteItem(UserVevAvovListItem& item) {
  removeTile(item);
  layoutItems(true);
}

// Repeats the layout type that layoutItemsCustom last stored, while deleteItem uses the evenly
// spaced grid whatever that type is.
void UserVevAvovListView::deleteItemCustom(UserVevAvovListItem& item) {
  removeTile(item);
  layoutItemsCustom(true, layoutType_);
}

// The pointers do not own their views, so the tiles must stay alive until the layout using them
// has run.
std::vector<UIView*> UserVevAvovListView::sequence() const {
  std::vector<UIView*> views;
  for (const auto& item : currentItems_) views.push_back(item.get());
  if (addItem_) views.push_back(addItem_.get());
  return views;
}

void UserVevAvovListView::runLayout(bool animated, std::function<CGFloat()> place) {
  const auto apply = [this, place] {
    CGRect frame = this->frame();
    frame.size.height = place();
    setFrame(frame);
  };
  if (!animated) {
    apply();
    return;
  }
  // The completion holds the list weakly, so it does not keep the list alive, and no message is
  // sent once the list has gone.
  std::weak_ptr<UIView> weak = sharedView();
  UIView::animateWithDuration(kLayoutDuration, 0, UIViewAnimationOptionCurveEaseInOut, apply, [weak](bool) {
    auto self = std::static_pointer_cast<UserVevAvovListView>(weak.lock());
    if (!self) return;
    if (auto d = self->delegate()) d->didLayoutItems(*self);
  });
}

void UserVevAvovListView::layoutItems(bool animated) {
  const std::vector<UIView*> views = sequence();
  runLayout(animated, [this, views] {
    if (views.empty()) return kMargin;
    // The last view, the add tile when there is one, gives its size to all the others.
    const CGSize size = views.back()->frame().size;
    const CGFloat width = bounds().size.width;
    // Fits as many whole columns as possible and shares the rest as equal gaps: a width of 320 and
    // tiles of 90 give 3 columns and a gap of (320 - 270) / 4 = 12.5, with tiles at 12.5, 115 and
    // 217.5. The minimum of 1 centres a tile wider than the list.
    const CGFloat columns = std::max<CGFloat>(1, std::floor(width / size.width));
    const CGFloat gap = (width - columns * size.width) / (columns + 1);
    CGFloat x = gap, y = 5;
    for (UIView* view : views) {
      // The second test keeps the first tile of a row in place, so a tile too wide for the list
      // leaves no empty row above it.
      if (x + size.width > width && x > gap) {
        x = gap;
        y += size.height;
      }
      view->setFrame(CGRectMake(x, y, size.width, size.height));
      x += size.width + gap;
    }
    return y + size.height + kMargin;
  });
}

void UserVevAvovListView::layoutItemsCustom(bool animated, int32_t layoutType) {
  layoutType_ = layoutType;
  const std::vector<UIView*> views = sequence();
  runLayout(animated, [this, views, layoutType] {
    if (views.empty()) return layoutType == kGridLayout ? kMargin : CGFloat(1);
    const CGSize size = views.back()->frame().size;
    // Any type other than 0 is laid out as rows; three rows of 50 give a height of 151.
    if (layoutType != kGridLayout) {
      CGFloat y = 0;
      for (UIView* view : views) {
        view->setFrame(CGRectMake(kMargin, y, size.width, size.height));
        y += size.height;
      }
      return y + 1;
    }
    const CGFloat width = bounds().size.width;
    CGFloat x = kMargin, y = kGap;
    for (size_t i = 0; i < views.size(); ++i) {
      if (i > 0) x += size.width + kGap;
      // Wraps when the tile plus the right margin no longer fits. With a width of 320 and tiles of
      // 90, the starts are 15, 115 and 215, the third just fitting; a fourth at 315 goes to the
      // next row.
      if (x + size.width + kMargin > width) {
        x = kMargin;
        if (i > 0) y += size.height + kGap;
      }
      views[i]->setFrame(CGRectMake(x, y, size.width, size.height));
    }
    return y + size.height + kMargin;
  });
}

UserVevAvovListItem* UserVevAvovListView::itemAtIndex(size_t index) const {
  return index < currentItems_.size() ? currentItems_[index].get() : nullptr;
}

// Climbs through the superviews until it meets a tile, the list or the end of the chain, so the
// add tile, the list itself and null give no index.
std::optional<size_t> UserVevAvovListView::indexOfViewOrSubView(const UIView* view) const {
  for (const UIView* v = view; v && v != this; v = v->superview()) {
    for (size_t i = 0; i < currentItems_.size(); ++i)
      if (currentItems_[i].get() == v) return i;
  }
  return std::nullopt;
}

void UserVevAvovListView::setAddItem(std::shared_ptr<UserVevAvovListAddItem> item) {
  if (addItem_) addItem_->removeFromSuperview();
  addItem_ = std::move(item);
  if (addItem_) addSubview(addItem_);
}

bool UserVevAvovListView::hasUserOpds() const {
  return std::any_of(currentItems_.begin(), currentItems_.end(),
                     [](const auto& item) { return item->Type() == UserVevAvovListItem::kTypeUser; });
}
