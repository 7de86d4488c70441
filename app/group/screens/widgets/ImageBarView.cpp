/*
 * Lays out pictures or picture addresses as square tiles, in a wrapping grid or one scrolling row,
 * and tells an owner which index was tapped or should be deleted. setItems() drops the old tiles
 * and rebuilds them through makeTile(), which makes the strip each tile's delegate and starts
 * downloads for network addresses. Tile events come back to the strip, which turns the tile into
 * its index and passes that on with the style. The strip never removes a single tile itself: the
 * owner changes its data and calls setItems() again.
 */
#include "app/group/screens/widgets/ImageBarView.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/screens/widgets/GroupPictures.h"
#include "app/widgets/QMEditMenu.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/WebImageOperation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

// --- ImageItem ---

std::shared_ptr<ImageItem> ImageItem::create(CGRect frame) {
  auto item = std::make_shared<ImageItem>(frame);
  item->setup();
  return item;
}

ImageItem::ImageItem(CGRect frame) : QMImageView(frame) {}
ImageItem::~ImageItem() = default;

void ImageItem::handleLongpressGesture(UIGestureRecognizer& recognizer) {
  if (recognizer.state() != UIGestureRecognizerStateBegan) return;
  // A press is dropped if the tile cannot become first responder or isShow() already holds.
  if (!becomeFirstResponder() || isShow()) return;
  // The strip hears of the press before the delay starts, so its owner can react before the menu
  // opens.
  if (auto d = itemDelegate_.lock()) d->didTriggerLongPressGestureWillBeginAtImageItem(*this);
  // Held weakly, so a tile destroyed during the delay opens no menu.
  std::weak_ptr<ImageItem> weak = std::static_pointer_cast<ImageItem>(sharedView());
  RunLoop::main().performAfter(willLongPressAfterDelay_, [weak] {
    if (auto self = weak.lock()) self->showPopMenu();
  });
}

void ImageItem::handleSingleTapGesture(UIGestureRecognizer& recognizer) {
  if (recognizer.state() != UIGestureRecognizerStateEnded) return;
  if (isShow()) {
    canResignFirstResponder();
    return;
  }
  if (auto d = itemDelegate_.lock()) d->didTriggerClickedEventAtImageItem(*this);
}

// Known items return true even without a delegate. ImageBarView overrides only the delete call
// among these, so top, edit and report from its tiles end in the empty defaults of
// ImageItemDelegate.
bool ImageItem::performAction(const std::string& item, const void* sender) {
  const std::string action = QMEditMenu::forwardedAction(item);
  auto d = itemDelegate_.lock();
  if (action == QMEditMenu::kDelete) {
    if (d) d->didTriggerDeleteEventAtImageItem(*this);
  } else if (action == QMEditMenu::kTopItem) {
    if (d) d->didTriggerTopEventAtImageItem(*this);
  } else if (action == QMEditMenu::kCancelTopItem) {
    if (d) d->didTriggerCancelTopEventAtImageItem(*this);
  } else if (action == QMEditMenu::kEditItem) {
    if (d) d->didTriggerEditEventAtImageItem(*this);
  } else if (action == QMEditMenu::kReportItem) {
    if (d) d->didTriggerReportEventAtImageItem(*this);
  } else {
    return QMImageView::performAction(item, sender);
  }
  return true;
}

// --- ImageBarView ---

std::shared_ptr<ImageBarView> ImageBarView::create(CGRect frame, int64_t style) {
  return std::make_shared<ImageBarView>(frame, style);
}

ImageBarView::ImageBarView(CGRect frame, int64_t style) : UIScrollView(frame), style_(style) {
  setContentSize(frame.size);
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  setBackgroundColor(UIColor::clearColor());
  imageAddMore_ = UIImage::imageNamed(kAddMoreImage);
  // Only the single row scrolls; the grid grows its frame instead.
  setScrollEnabled(style_ == 1);
  if (style_ == 1) bottomLineHidden_ = true;

  constexpr int centred = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                          UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;
  // Spins from construction until setItems() or one of the message setters stops it.
  auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner->setFrame(CGRectMake((frame.size.width - 30) / 2, (frame.size.height - 30) / 2, 30, 30));
  spinner->setAutoresizingMask(centred);
  addSubview(spinner);
  spinner->startAnimating();
  indicator_ = spinner;

  // Shared by the failure message and the add hint; setItems() hides it again.
  auto label =
      std::make_shared<UILabel>(CGRectMake((frame.size.width - 100) / 2, (frame.size.height - 30) / 2, 100, 30));
  label->setAutoresizingMask(centred);
  label->setTextColor(UIColor::colorWithWhite(0.6));
  label->setFont(getDefaultFontWithSize(13));
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setText(kLoadFailedText);
  label->setHidden(true);
  addSubview(label);
  labelMsg_ = label;

  // One device pixel: 0.5 points at scale 2.
  const CGFloat hairline = 1 / UIScreen::mainScreen().scale();
  bottomLine_ = std::make_shared<UIView>(CGRectMake(0, frame.size.height - 1, frame.size.width, hairline));
  // The flexible top margin keeps the line at the bottom when the grid changes the frame's height.
  bottomLine_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  bottomLine_->setBackgroundColor(UIColor::colorWithRGB255(215, 215, 217));
  addSubview(bottomLine_);
}

// Cancels downloads still running, as their tiles go with the strip.
ImageBarView::~ImageBarView() { quitNetWork(); }

void ImageBarView::layoutSubviews() {
  UIScrollView::layoutSubviews();
  // The flag takes effect here, which is why its setter asks for a layout pass.
  bottomLine_->setHidden(bottomLineHidden_);
}

void ImageBarView::setBottomLineHidden(bool on) {
  bottomLineHidden_ = on;
  setNeedsLayout();
}

void ImageBarView::setIsContainAddMore(bool on) {
  isContainAddMore_ = on;
  // Remembers that the owner chose a value. Until then the default of isContainAddMore_ has no
  // effect on the last badge.
  isSetContainMore_ = true;
}

// Touches only tiles and badges; the spinner, label and bottom line stay. Downloads for the old
// tiles are not cancelled, but they hold their tiles weakly.
void ImageBarView::removeAllItems() {
  for (const auto& item : itemDataArray_) item->removeFromSuperview();
  for (const auto& badge : badges_) badge->removeFromSuperview();
  itemDataArray_.clear();
  badges_.clear();
}

void ImageBarView::setItems(const std::optional<std::vector<ImageBarItem>>& items) {
  setItems(items, UIImage::imageNamed(kAddMoreImage));
}

void ImageBarView::setItems(const std::optional<std::vector<ImageBarItem>>& items,
                            std::shared_ptr<UIImage> addMoreImage) {
  static_cast<UIActivityIndicatorView&>(*indicator_).stopAnimating();
  labelMsg_->setHidden(true);
  // No value and an empty list differ: without a value the current tiles stay, while an empty list
  // clears them.
  if (!items) return;
  removeAllItems();
  // Must be set before the tiles are built, since they are compared with this object to find the
  // add tile.
  imageAddMore_ = std::move(addMoreImage);
  if (style_ == 1)
    setItemsImageBar(*items);
  else
    setItemsGrid(*items);
}

void ImageBarView::setItemsGrid(const std::vector<ImageBarItem>& items) {
  const int64_t n = columnCount_;
  // A fixed column count overwrites itemWidth_, which later calls and download sizes then use. A
  // 320-point frame with 4 columns, spacing 8 and no margin gives (320 - 24) / 4 = 74.
  if (n > 0)
    itemWidth_ = (frame().size.width - spacingHorizontal_ * static_cast<double>(n - 1) - 2 * marginHorizontal_) /
                 static_cast<double>(n);
  const double w = itemWidth_, s = std::trunc(spacingHorizontal_), v = std::trunc(spacingVertical_);
  const double L = std::trunc(contentSize().width - 2 * marginHorizontal_);
  const auto count = static_cast<int64_t>(items.size());
  int64_t k = 0, j = 0, running = 0;
  for (int64_t i = 0; i < count; ++i) {
    double x = std::trunc(static_cast<double>(k) * (s + w));
    // Without a column count, a row ends when the next tile would pass L. With L = 320, w = 68 and
    // s = 8, the fourth tile ends at 296 and the fifth would end at 372, so it wraps. The first
    // tile never wraps, however narrow the strip.
    const bool newRow = n == 0 ? (i > 0 && x + w > L) : k >= n;
    if (newRow) {
      k = 0;
      x = 0;
      ++j;
      running = i - running;
    }
    const double y = std::trunc(static_cast<double>(j) * v + static_cast<double>(j) * w) + marginVertical_;
    auto tile = makeTile(items[static_cast<size_t>(i)], CGRectMake(x + marginHorizontal_, y, w, w));
    if (k == 0) {
      bool lastRow = false;
      // The index of the last row: 8 items in 4 columns give 1, 9 items give 2.
      if (n > 0)
        lastRow = j == (count % n == 0 ? count / n - 1 : count / n);
      else
        lastRow = j == 0 || count - i - 1 <= running;
      // Runs at the first tile of each row, so the owner may hear several height changes during
      // one setItems(). With the default sizes, one row makes the frame 10 + 68 + 10 = 88 high.
      resetFrameHeight(y + w + (lastRow ? marginVertical_ : spacingVertical_));
    }
    ++k;
    addSubview(tile);
    itemDataArray_.push_back(tile);
  }
}

void ImageBarView::setItemsImageBar(const std::vector<ImageBarItem>& items) {
  const double w = itemWidth_, s = spacingHorizontal_;
  // Extra width for the last badge, which sticks out past its tile.
  const double e = deleteButtonHidden_ ? 0 : 7;
  const auto count = items.size();
  double width = 0;
  // Five default tiles with badges need 7 + 5 × 76 - 8 = 379. Below two tiles the content width
  // stays 0, so there is nothing to scroll.
  if (count >= 2) width = e + static_cast<double>(count) * (s + w) + 2 * marginHorizontal_ - s;
  setContentSize(CGSizeMake(width, contentSize().height));
  bool holdsAddTile = false;
  for (size_t i = 0; i < count; ++i) {
    const double left = static_cast<double>(i) * (w + s);
    auto tile = makeTile(items[i], CGRectMake(left + marginHorizontal_, marginVertical_, w, w));
    addSubview(tile);
    itemDataArray_.push_back(tile);
    auto badge = UIButton::buttonWithType(UIButtonTypeCustom);
    badge->setFrame(CGRectMake(left + w - 16, marginVertical_ - 6, 22, 22));
    // deleteButtonPressed() reports this tag as the index, so it is valid only until the items
    // change.
    badge->setTag(static_cast<long>(i));
    badge->setImage(UIImage::imageNamed(kDeleteBadgeImage), UIControlStateNormal);
    badge->addTarget(std::static_pointer_cast<ImageBarView>(sharedView()), &ImageBarView::deleteButtonPressed,
                     UIControlEventTouchUpInside);
    badge->setHidden(deleteButtonHidden_);
    const auto* image = std::get_if<std::shared_ptr<UIImage>>(&items[i]);
    // The add tile is known by pointer, not by content. The null check keeps an empty picture from
    // matching an unset add image.
    if (image && *image && *image == imageAddMore_) {
      badge->setHidden(true);
      holdsAddTile = true;
    }
    // Once setIsContainAddMore() has been called, it alone decides the last badge, overriding
    // deleteButtonHidden_ and the add-tile check. This applies to a last element given as a
    // picture, not as an address.
    if (isSetContainMore_ && image && i + 1 == count) badge->setHidden(isContainAddMore_);
    addSubview(badge);
    badges_.push_back(badge);
  }
  // Scrolls to the end so the newest tile shows: width 379 in a 320-point frame gives offset 59,
  // or 52 when an add tile is present, as it needs no badge room.
  if (count >= 2 && width > frame().size.width)
    setContentOffset(CGPointMake(width - frame().size.width - (holdsAddTile ? e : 0), 0));
}

std::shared_ptr<ImageItem> ImageBarView::makeTile(const ImageBarItem& element, CGRect frame) {
  auto tile = ImageItem::create(frame);
  // Needs the strip to be owned by a shared_ptr already, hence create(). The tile keeps only a
  // weak reference, so no ownership cycle forms.
  tile->setItemDelegate(std::static_pointer_cast<ImageBarView>(sharedView()));
  tile->setDeletingEnabled(longPressDeleteEnable_);
  tile->setCanFirstResponder(canFirstResponder_);
  tile->setWillLongPressAfterDelay(0.25);
  tile->setBackgroundColor(UIColor::clearColor());
  tile->setContentMode(UIViewContentModeScaleAspectFill);
  tile->setClipsToBounds(true);
  tile->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  tile->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  if (const auto* image = std::get_if<std::shared_ptr<UIImage>>(&element)) {
    tile->setImage(*image);
    // The add tile still reports taps, but deletion and first responder are turned off for it.
    if (*image && *image == imageAddMore_) {
      tile->setDeletingEnabled(false);
      tile->setCanFirstResponder(false);
    }
  } else if (const auto* address = std::get_if<std::string>(&element)) {
    downloadImageWithUrl(*address, *tile);
  }
  return tile;
}

void ImageBarView::downloadImageWithUrl(const std::string& address, ImageItem& item) {
  if (!GroupPictures::isNetworkAddress(address)) return;
  // Stays on the tile if the load fails, because the callback is then not called.
  item.setImage(UIImage::imageNamed(kPlaceholder));
  std::weak_ptr<ImageItem> weak = std::static_pointer_cast<ImageItem>(item.sharedView());
  arrNetRequest_.push_back(GroupPictures::loadThumbnail(address, itemWidth_, [weak](std::shared_ptr<UIImage> image) {
    if (auto tile = weak.lock()) tile->setImage(std::move(image));
  }));
}

void ImageBarView::resetFrameHeight(double height) {
  CGRect f = frame();
  f.size.height = height;
  setFrame(f);
  auto d = barDelegate_.lock();
  // lastHeight_ moves only when a change is reported, so the next report covers everything since
  // the last one. From the initial 49, a height of 88 reports 39.
  if (!d || !d->answersDidRowChange()) return;
  d->didRowChange(static_cast<int64_t>(height - lastHeight_), style_);
  lastHeight_ = height;
}

void ImageBarView::setLoadFailed() { setLoadFailedWithTitle(kLoadFailedText); }

void ImageBarView::setLoadFailedWithTitle(const std::string& title) {
  static_cast<UIActivityIndicatorView&>(*indicator_).stopAnimating();
  auto& label = static_cast<UILabel&>(*labelMsg_);
  label.setHidden(false);
  label.setText(title);
  label.setFont(getDefaultFontWithSize(13));
  label.setTextAlignment(NSTextAlignmentCenter);
}

void ImageBarView::setAddMoreHintWithTitle(const std::string& title) {
  // Has to come first, because it sets font size 13 and centred text, which the lines below
  // replace.
  setLoadFailedWithTitle(title);
  auto& label = static_cast<UILabel&>(*labelMsg_);
  label.setFont(getDefaultFontWithSize(14));
  label.setTextAlignment(NSTextAlignmentLeft);
  CGRect f = label.frame();
  // Puts the text to the right of the first tile: 0 + 68 + 15 = 83 with the defaults. Call this
  // after setItems(), which hides the label.
  f.origin.x = marginHorizontal_ + itemWidth_ + 15;
  label.setFrame(f);
}

void ImageBarView::quitNetWork() {
  for (const auto& request : arrNetRequest_)
    if (request) request->cancel();
  // Clearing the list makes a second call, such as the one from the destructor, harmless.
  arrNetRequest_.clear();
}

void ImageBarView::deleteButtonPressed(UIControl& sender) {
  if (auto d = barDelegate_.lock()) d->didDeleteItemAtIndex(sender.tag(), style_);
}

int64_t ImageBarView::indexOf(const ImageItem& item) const {
  for (size_t i = 0; i < itemDataArray_.size(); ++i)
    if (itemDataArray_[i].get() == &item) return static_cast<int64_t>(i);
  // Reached for a tile that is no longer in the strip, for example one replaced while its menu was
  // open. The callers then report nothing.
  return -1;
}

void ImageBarView::didTriggerClickedEventAtImageItem(ImageItem& item) {
  const int64_t index = indexOf(item);
  if (auto d = barDelegate_.lock(); d && index >= 0) d->didSelectItemAtIndex(index, style_);
}

// The menu's delete reaches the same owner call as the badge, with the index looked up now instead
// of read from a tag.
void ImageBarView::didTriggerDeleteEventAtImageItem(ImageItem& item) {
  const int64_t index = indexOf(item);
  if (auto d = barDelegate_.lock(); d && index >= 0) d->didDeleteItemAtIndex(index, style_);
}

void ImageBarView::didTriggerLongPressGestureWillBeginAtImageItem(ImageItem&) {
  if (auto d = barDelegate_.lock()) d->didLongPressGestureRecognizerWillBeginWithBarViewStyle(style_);
}
