/*
 * Builds and runs a grid of icon tiles that can be tapped, rearranged by dragging, deleted and
 * paged. The launcher keeps the order of tiles in `grid_`, and `layoutItems` turns that order into
 * frames, views and event bindings, so changes to the grid show only once it has run. A finger on
 * a tile is reported twice: as control events, which start and finish presses and drags, and as
 * raw touches passed up the responder chain, which move the dragged tile. `editing_`,
 * `draggingItem_` and the timers are shared by both paths and decide whether a press becomes a
 * selection, a long press or a drag. The page dots are a separate control that stores the current
 * page, which page flips and relayouts read back.
 */
#include "app/webapp/screens/HomeLauncherView.h"

#include <algorithm>
#include <cmath>

#include "app/widgets/BaseChangeDefaultFont.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/NSTimer.h"
#include "platform/kits/BadgeView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITouch.h"

namespace home_launcher_detail {

UIColor lineColor() { return UIColor::colorWithRed(229 / 255.0, 229 / 255.0, 229 / 255.0); }
UIColor tileColor() { return UIColor::colorWithRed(247 / 255.0, 247 / 255.0, 247 / 255.0); }
// The thickness in points of one device pixel: 0.5 at a scale of 2. A scale below 1 counts as 1,
// which also rules out a division by zero.
CGFloat onePixel() { return 1 / std::max<CGFloat>(1, UIScreen::mainScreen().scale()); }

}  // namespace home_launcher_detail

namespace hld = home_launcher_detail;

// --- the tile ---

HomeLauncherItem::HomeLauncherItem(const std::string& title, const std::string& image, const std::string& iPadImage,
                                   const std::string& target, const std::string& targetTitle, bool deletable)
    : UIControl(CGRectMake(0, 0, 100, 100)),
      title_(title),
      image_(image),
      iPadImage_(iPadImage),
      controllerStr_(target),
      controllerTitle_(targetTitle),
      deletable_(deletable) {
  // The button and the press mask are created once, here, because `layoutItem` throws away and
  // rebuilds the other views. Every tile gets a button, even one that is not deletable, since the
  // launcher sets its hidden state without checking for null.
  closeButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  closeButton_->setHidden(true);
  layer().setBorderWidth(hld::onePixel());
  layer().setBorderColor(hld::lineColor());
  pressMask_ = std::make_shared<UIView>(bounds());
  pressMask_->setBackgroundColor(UIColor::colorWithRed(235 / 255.0, 235 / 255.0, 235 / 255.0, 0.3));
  // The mask lies over the whole tile while shown, so it must not take touches meant for the tile
  // or its close button.
  pressMask_->setUserInteractionEnabled(false);
}

HomeLauncherItemPtr HomeLauncherItem::create(const std::string& title, const std::string& image,
                                             const std::string& target, bool deletable) {
  return std::make_shared<HomeLauncherItem>(title, image, image, target, title, deletable);
}

std::string HomeLauncherItem::badgeText() const { return badge_ ? badge_->text() : std::string(); }

void HomeLauncherItem::setBadgeText(const std::string& text) {
  // The old badge is detached by hand because `layoutItem` returns before clearing the subviews
  // when the tile has no image name.
  if (badge_) badge_->removeFromSuperview();
  badge_ = text.empty() ? nullptr : BadgeView::create(text);
  layoutItem();
}

void HomeLauncherItem::setCustomBadge(std::shared_ptr<BadgeView> badge) {
  if (badge_) badge_->removeFromSuperview();
  badge_ = std::move(badge);
  layoutItem();
}

void HomeLauncherItem::setTitleBoundToBottom(bool on) {
  titleBoundToBottom_ = on;
  layoutItem();
}

void HomeLauncherItem::setCustomBackgroundColor(const UIColor& color) {
  // A tile that can't be edited stays transparent whatever colour is passed in.
  setBackgroundColor(canEdit_ ? color : UIColor::clearColor());
}

// Rebuilds the tile's contents from its fields for the current bounds. Setters such as `setTitle`
// and `setImage` only store their value, so call this afterwards to show it. With an empty image
// name only the mask's frame is updated and the existing subviews stay as they are.
void HomeLauncherItem::layoutItem() {
  pressMask_->setFrame(bounds());
  if (image_.empty()) return;
  while (!subviews().empty()) subviews().back()->removeFromSuperview();
  const CGSize size = bounds().size;
  UIImagePtr picture;
  if (DeviceProfile::current().isPad() && !iPadImage_.empty()) picture = UIImage::imageNamed(iPadImage_);
  else if (image_.find("file://") != std::string::npos) picture = UIImage::imageWithContentsOfFile(image_.substr(image_.find("file://") + 7));
  else picture = UIImage::imageNamed(image_);
  iconView_ = std::make_shared<UIImageView>(picture);
  iconView_->setContentMode(UIViewContentModeScaleAspectFit);
  iconView_->layer().setCornerRadius(6);
  iconView_->setClipsToBounds(true);
  iconView_->setBackgroundColor(UIColor::clearColor());
  if (retinaSingleImage_) {
    iconView_->setFrame(bounds());
  } else {
    // The offset is subtracted, so an editable tile's picture sits 5 points higher, not lower. In
    // a 100 × 100 tile the picture starts at x = (100 - 40) / 2 = 30 and y = 30 - 5 = 25.
    const CGFloat down = canEdit_ ? 5 : 0;
    iconView_->setFrame(CGRectMake((size.width - kIconSide) / 2, (size.height - kIconSide) / 2 - down, kIconSide, kIconSide));
  }
  addSubview(iconView_);
  if (badge_) {
    const CGRect icon = iconView_->frame();
    const CGSize badgeSize = badge_->bounds().size;
    // The badge overhangs the picture's top right corner by 6 points each way. With the picture at
    // x 30 to 70 and y 25, a badge 20 wide goes to x = 70 - 20 + 6 = 56 and y = 19.
    badge_->setFrame(CGRectMake(CGRectGetMaxX(icon) - badgeSize.width + 6, icon.origin.y - 6, badgeSize.width,
                                badgeSize.height));
    addSubview(badge_);
  }
  if (deletable_) {
    closeButton_->setFrame(CGRectMake(size.width - kCloseSide, 0, kCloseSide, kCloseSide));
    closeButton_->setImage(UIImage::imageNamed(kCloseImageName), UIControlStateNormal);
    closeButton_->setBackgroundColor(UIColor::clearColor());
    // The tile owns the button, so a strong pointer in the button's handler would form a cycle and
    // neither would be freed.
    std::weak_ptr<HomeLauncherItem> weak = std::static_pointer_cast<HomeLauncherItem>(shared_from_this());
    closeButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto item = weak.lock()) item->closeItem();
        },
        UIControlEventTouchUpInside, this);
    addSubview(closeButton_);
  }
  titleLabel_ = std::make_shared<UILabel>();
  // In a tile 100 high the title starts at y = 66. Bound to the bottom it starts at 72 and so
  // reaches 6 points past the tile's lower edge.
  const CGFloat lower = titleBoundToBottom_ ? 6 : 0;
  titleLabel_->setFrame(CGRectMake(0, size.height - kTitleHeight + lower, size.width, kTitleHeight));
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  titleLabel_->setFont(setBaseFont(UIFont::systemFontOfSize(14)));
  titleLabel_->setTextColor(UIColor::colorWithRed(51 / 255.0, 51 / 255.0, 51 / 255.0));
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  titleLabel_->setNumberOfLines(2);
  titleLabel_->setLineBreakMode(NSLineBreakByTruncatingTail);
  titleLabel_->setText(title_);
  addSubview(titleLabel_);
  // Drawn last so that the separators lie above the picture and the title.
  setSplitLine();
}

void HomeLauncherItem::setSplitLine() {
  const CGSize size = bounds().size;
  const CGFloat line = hld::onePixel();
  for (CGRect frame : {CGRectMake(size.width - line, 0, line, size.height), CGRectMake(0, size.height - line, size.width, line)}) {
    auto split = std::make_shared<UIView>(frame);
    split->setBackgroundColor(hld::lineColor());
    split->setUserInteractionEnabled(false);
    addSubview(split);
  }
}

void HomeLauncherItem::setDragging(bool on) {
  // Calls that change nothing start no animation, so `endDrag` and the touch handlers may repeat a
  // state freely.
  if (dragging_ == on) return;
  dragging_ = on;
  std::weak_ptr<UIResponder> weak = shared_from_this();
  UIView::animateWithDuration(0.2, [weak, on] {
    auto tile = std::static_pointer_cast<HomeLauncherItem>(weak.lock());
    if (!tile) return;
    tile->setTransform(on ? CGAffineTransformMakeScale(1.2, 1.2) : CGAffineTransformIdentity);
    tile->setAlpha(on ? 0.9 : 1);
  });
}

void HomeLauncherItem::closeItem() {
  // The delegate may drop the last owning pointer to this tile during the call below. This one
  // keeps the tile alive until the method returns.
  auto keep = shared_from_this();
  UIView::animateWithDuration(0.1, [this] {
    setAlpha(0);
    setTransform(CGAffineTransformMakeScale(0.00001, 0.00001));
  });
  if (auto d = delegate()) d->didDeleteItem(*this);
}

// The order of the two base calls matters. `UIControl` handles the press first and sends the
// touch-down event, with which the launcher picks the dragged tile. The qualified `UIResponder`
// call then passes the touch up the chain to the launcher, whose `beginTouchAt` reads that tile's
// centre.
void HomeLauncherItem::touchesBegan(const UITouchSet& touches, UIEvent* event) {
  UIControl::touchesBegan(touches, event);
  pressMask_->setFrame(bounds());
  addSubview(pressMask_);
  std::weak_ptr<UIView> mask = pressMask_;
  // The press tint goes after 0.3 seconds, however long the finger stays down. The timer holds the
  // mask weakly, so it does not keep it alive once the tile is gone.
  NSTimer::scheduledTimerWithTimeInterval(0.3, false, [mask](NSTimer&) {
    if (auto view = mask.lock()) view->removeFromSuperview();
  });
  UIResponder::touchesBegan(touches, event);
}

void HomeLauncherItem::touchesMoved(const UITouchSet& touches, UIEvent* event) {
  UIControl::touchesMoved(touches, event);
  UIResponder::touchesMoved(touches, event);
}

void HomeLauncherItem::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  UIControl::touchesEnded(touches, event);
  UIResponder::touchesEnded(touches, event);
}

// --- the page dots ---

HomeLauncherPageControl::HomeLauncherPageControl(CGRect frame) : UIControl(frame) {}

void HomeLauncherPageControl::setNumberOfPages(long pages) {
  numberOfPages_ = std::max<long>(0, pages);
  setHidden(numberOfPages_ < 2);
  // Keeps the current page inside the new count: going from 5 pages to 3 while on page 4 gives
  // page 2. With no pages it is 0.
  if (currentPage_ > numberOfPages_ - 1) currentPage_ = std::max<long>(0, numberOfPages_ - 1);
  setNeedsDisplay();
}

// Pages count from 0 and are clamped to the present count, so after adding a page
// `setNumberOfPages` has to come before this. It sends no event; only a tap on the control does.
void HomeLauncherPageControl::setCurrentPage(long page) {
  currentPage_ = std::clamp<long>(page, 0, std::max<long>(0, numberOfPages_ - 1));
  setNeedsDisplay();
}

void HomeLauncherPageControl::setHidesForSinglePage(bool on) {
  hidesForSinglePage_ = on;
  setNeedsDisplay();
}

void HomeLauncherPageControl::setInactivePageColor(const UIColor& color) {
  inactiveColor_ = color;
  setNeedsDisplay();
}

void HomeLauncherPageControl::setActivePageColor(const UIColor& color) {
  activeColor_ = color;
  setNeedsDisplay();
}

std::vector<CGFloat> HomeLauncherPageControl::dotLefts() const {
  std::vector<CGFloat> lefts;
  const CGFloat width = bounds().size.width;
  // The row is treated as 10 points of lead plus 17 per dot. For 3 dots in a width of 320 that is
  // 61, so the row starts at round(160 - 30.5) = 130 and the dots at 140, 157 and 174.
  const CGFloat first = std::round(width / 2 - (kDotPitch * numberOfPages_ + 10) / 2) + 10;
  for (long i = 0; i < numberOfPages_; ++i) lefts.push_back(first + i * kDotPitch);
  return lefts;
}

void HomeLauncherPageControl::drawRect(CGRect) {
  if (hidesForSinglePage_ && numberOfPages_ < 2) return;
  CGContext* cg = UIGraphicsGetCurrentContext();
  if (!cg) return;
  const CGFloat top = std::round(bounds().size.height / 2 - kDotSide / 2);
  const auto lefts = dotLefts();
  for (long i = 0; i < static_cast<long>(lefts.size()); ++i) {
    // Until `setActivePageColor` has been called, the current page's dot is left out and shows as
    // a gap. Skipping it here also keeps the next line from reading an empty optional.
    if (i == currentPage_ && !activeColor_) continue;
    cg->setFillColor(i == currentPage_ ? *activeColor_ : inactiveColor_);
    cg->fillEllipseInRect(CGRectMake(lefts[i], top, kDotSide, kDotSide));
  }
}

void HomeLauncherPageControl::endTrackingWithTouch(UITouch* touch, UIEvent*) {
  if (!touch || !isTouchInside()) return;
  const CGFloat x = touch->locationInView(this).x;
  // The setter clamps the result, so a tap on the left half at page 0 stays there. The event is
  // sent even then.
  setCurrentPage(x <= bounds().size.width / 2 ? currentPage_ - 1 : currentPage_ + 1);
  sendActionsForControlEvents(UIControlEventValueChanged);
}

// --- the launcher ---

void HomeLauncherView::didCreate() {
  // Done here rather than in the constructor because a shared pointer to the launcher can't be had
  // while it is still being constructed.
  scrollView_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(self()));
  pageControl_->addTarget(guarded([](HomeLauncherView& launcher) {
                            const CGFloat w = launcher.scrollView_->bounds().size.width;
                            launcher.scrollView_->setContentOffset(
                                CGPointMake(launcher.pageControl_->currentPage() * w, 0), false);
                          }),
                          UIControlEventValueChanged, this);
}

HomeLauncherView::HomeLauncherView(CGRect frame, bool showPageController)
    : View(frame), showPageController_(showPageController) {
  scrollView_ = std::make_shared<HomeLauncherScrollView>(bounds());
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  scrollView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->setDelaysContentTouches(true);
  scrollView_->setMultipleTouchEnabled(false);
  scrollView_->setBounces(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setScrollsToTop(false);
  addSubview(scrollView_);
  // Gives the grid its sizes at once, before any layout has run.
  grid_.measure(bounds().size, scrollView_->bounds().size.width);
  pageControl_ = std::make_shared<HomeLauncherPageControl>(
      CGRectMake(0, frame.size.height - 75, frame.size.width, 30));
  pageControl_->setNumberOfPages(1);
  pageControl_->setCurrentPage(0);
  pageControl_->setMaxNumberOfPages(kMaxPagesForNewPage);
  pageControl_->setBackgroundColor(UIColor::clearColor());
  // The dots are created even when they are not shown, because layout, paging and dragging all use
  // `pageControl_` without a null check.
  if (showPageController_) addSubview(pageControl_);
}

HomeLauncherView::~HomeLauncherView() { stopTimers(); }

void HomeLauncherView::setScrollDirection(int64_t direction) {
  // Calling the grid's own setter through `grid()` changes the direction but leaves the scroll
  // view's paging and bounce as they were, so change the direction through this method.
  grid_.setScrollDirection(direction);
  scrollView_->setPagingEnabled(direction == 1);
  scrollView_->setAlwaysBounceHorizontal(direction == 1);
}

void HomeLauncherView::layoutSubviews() {
  UIView::layoutSubviews();
  placeChrome();
}

void HomeLauncherView::placeChrome() {
  scrollView_->setFrame(bounds());
  pageControl_->setFrame(CGRectMake(0, bounds().size.height - 30, bounds().size.width, 30));
  pageControl_->setNeedsDisplay();
}

// --- filling ---

void HomeLauncherView::addItem(const HomeLauncherItemPtr& item) {
  grid_.add(item);
  // Lets the next `layoutItems` attach and wire tiles that have no superview. Nothing appears
  // until then.
  itemsAdded_ = false;
}

void HomeLauncherView::removeItem(const HomeLauncherItemPtr& item) {
  if (!item) return;
  item->removeFromSuperview();
  // The other tiles keep their places, leaving a gap, until the next layout.
  grid_.remove(item);
}

void HomeLauncherView::removeAllItems() {
  // The views are detached first, because once the grid is cleared its list can no longer be used
  // to find them.
  for (const auto& item : grid_.items()) item->removeFromSuperview();
  grid_.clear();
}

void HomeLauncherView::reloadItemWithUniqueID(const std::string& uniqueID) {
  if (auto item = grid_.itemWithUniqueID(uniqueID)) item->layoutItem();
}

void HomeLauncherView::setPages(std::vector<HomeLauncherPage> pages, bool animated) {
  // Passing the same pages again causes no layout and no scrolling.
  if (pages == grid_.pages()) return;
  // Detaching the old tiles makes `layoutItems` treat any that return in the new pages as new
  // ones.
  for (const auto& page : grid_.pages())
    for (const auto& item : page) item->removeFromSuperview();
  grid_.setPages(std::move(pages));
  itemsAdded_ = false;
  layoutLauncher(animated);
}

// A call with two arguments is told from the other overload by type: a `bool` means animated, a
// `long` means the immovable count. A plain `int` is ambiguous and does not compile.
void HomeLauncherView::setPages(std::vector<HomeLauncherPage> pages, long immovableItems, bool animated) {
  setPages(std::move(pages), animated);
  grid_.setNumberOfImmovableItems(immovableItems);
}

void HomeLauncherView::layoutLauncher(bool animated) {
  placeChrome();
  UIView::animateWithDuration(animated ? 0.3 : 0, guarded([](HomeLauncherView& launcher) { launcher.layoutItems(); }));
  // Goes back to the page the dots show. If there are now fewer pages, `scrollToPage` stops at the
  // last one.
  scrollToPage(pageControl_->currentPage());
}

void HomeLauncherView::setHeardView(const std::shared_ptr<UIView>& view, CGFloat height) {
  if (!view) return;
  if (headerView_) headerView_->removeFromSuperview();
  headerView_ = view;
  headerHeight_ = height;
  // The header lies above the content's origin, so tile frames need no shift. With a height of 80
  // it covers y -80 to 0, and the equal top inset lets it rest in view.
  view->setFrame(CGRectMake(0, -height, bounds().size.width, height));
  view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  scrollView_->addSubview(view);
  scrollView_->setContentInset(UIEdgeInsets{height, 0, 0, 0});
}

void HomeLauncherView::scrollToPage(long page) {
  const long last = std::max<long>(0, static_cast<long>(grid_.pages().size()) - 1);
  page = std::clamp<long>(page, 0, last);
  if (grid_.scrollDirection() == 1)
    scrollView_->setContentOffset(CGPointMake(page * scrollView_->bounds().size.width, 0), true);
}

void HomeLauncherView::resetButtonBackGroundColor() {
  for (const auto& item : grid_.items()) item->setCustomBackgroundColor(hld::tileColor());
}

// --- layout ---

void HomeLauncherView::layoutItems() {
  grid_.measure(bounds().size, scrollView_->bounds().size.width);
  // Must come before the frames are computed. The loops index `frames` by the positions in `pages`
  // without a check, so both have to describe the same arrangement.
  if (grid_.layoutMode() == 0) grid_.itemsToPages();
  const CGFloat width = scrollView_->bounds().size.width;
  const CGFloat height = scrollView_->bounds().size.height;
  const auto frames = grid_.frames(scrollView_->bounds().size);
  const auto& pages = grid_.pages();
  auto me = self();
  for (size_t p = 0; p < pages.size(); ++p) {
    for (size_t k = 0; k < pages[p].size(); ++k) {
      const auto& item = pages[p][k];
      const CGRect frame = frames[p][k];
      // Event handlers are bound only in this branch. A tile that lacks a superview when
      // `itemsAdded_` is already true is merely attached again and placed.
      if (!itemsAdded_ && !item->superview()) {
        item->setFrame(frame);
        item->setDelegate(std::static_pointer_cast<HomeLauncherItemDelegate>(me));
        item->layoutItem();
        auto bind = [this](void (HomeLauncherView::*handler)(HomeLauncherItem&)) {
          return guarded([handler](HomeLauncherView& launcher, UIControl& sender, UIEvent*) {
            if (auto* tile = dynamic_cast<HomeLauncherItem*>(&sender)) (launcher.*handler)(*tile);
          });
        };
        item->addTarget(bind(&HomeLauncherView::itemTouchedDown), UIControlEventTouchDown, this);
        item->addTarget(bind(&HomeLauncherView::itemTouchedUpInside), UIControlEventTouchUpInside, this);
        item->addTarget(bind(&HomeLauncherView::itemTouchedUpOutside), UIControlEventTouchUpOutside, this);
        item->addTarget(bind(&HomeLauncherView::itemTouchCancelled), UIControlEventTouchCancel, this);
        scrollView_->addSubview(item);
      } else {
        if (!item->superview()) scrollView_->addSubview(item);
        // The dragged tile follows the finger, so it keeps its position while the others move
        // around it. Its frame is set by the layout that follows the drop.
        if (item != draggingItem_) item->setFrame(frame);
      }
      // Close buttons change only here, so a new `editing_` value becomes visible with the next
      // layout. On a tile that isn't deletable the button is never a subview, so unhiding it shows
      // nothing.
      item->closeButton()->setHidden(!editing_);
    }
  }
  pageControl_->setNumberOfPages(static_cast<long>(pages.size()));
  if (grid_.scrollDirection() == 1) scrollView_->setContentSize(CGSizeMake(width * pages.size(), height));
  else scrollView_->setContentSize(CGSizeMake(width, grid_.contentHeight(editing_)));
  itemsAdded_ = true;
  resetButtonBackGroundColor();
  sendPageCount();
}

void HomeLauncherView::sendPageCount() {
  if (auto d = delegate()) d->launcherViewNumberOfPagesDidChange(static_cast<long>(grid_.pages().size()));
}

HomeLauncherItemPtr HomeLauncherView::shared(HomeLauncherItem& item) const {
  // Works only for tiles owned by a `shared_ptr`, as those from `HomeLauncherItem::create` are.
  return std::static_pointer_cast<HomeLauncherItem>(item.shared_from_this());
}

// --- editing ---

void HomeLauncherView::beginEditing() {
  if (editing_) return;
  editing_ = true;
  // With up to 6 pages, `layoutMode` 1 gets a further page as a place to drop tiles. If it stays
  // empty, `endEditing` drops it again.
  if (static_cast<long>(grid_.pages().size()) <= kMaxPagesForNewPage) {
    grid_.itemsToPages();
    if (grid_.layoutMode() == 1) grid_.addPage();
    pageControl_->setNumberOfPages(static_cast<long>(grid_.pages().size()));
    if (grid_.scrollDirection() == 1)
      scrollView_->setContentSize(
          CGSizeMake(scrollView_->bounds().size.width * grid_.pages().size(), scrollView_->contentSize().height));
  }
  if (auto d = delegate()) d->launcherViewDidBeginEditing(*this);
}

void HomeLauncherView::endEditing() {
  editing_ = false;
  scrollView_->setScrollEnabled(true);
  grid_.itemsToPages();
  grid_.dropEmptyPages();
  // Clears any drag scale before `layoutItems` sets frames, since a view's frame is not dependable
  // under a transform.
  for (const auto& item : grid_.items()) item->setTransform(CGAffineTransformIdentity);
  pageControl_->setNumberOfPages(static_cast<long>(grid_.pages().size()));
  if (grid_.scrollDirection() == 1) {
    scrollView_->setContentSize(
        CGSizeMake(scrollView_->bounds().size.width * grid_.pages().size(), scrollView_->contentSize().height));
  } else {
    scrollView_->setContentOffset(CGPointMake(0, scrollView_->contentOffset().y));
  }
  layoutItems();
  if (auto d = delegate()) d->launcherViewDidEndEditing(*this);
  sendPageCount();
}

// --- taps and the long press ---

void HomeLauncherView::stopTimers() {
  if (itemHoldTimer_) itemHoldTimer_->invalidate();
  itemHoldTimer_.reset();
  if (movePagesTimer_) movePagesTimer_->invalidate();
  movePagesTimer_.reset();
  stopAutoscroll();
}

void HomeLauncherView::itemTouchedDown(HomeLauncherItem& tile) {
  auto item = shared(tile);
  if (editing_) {
    // Only one tile is dragged at a time, so a second finger on another tile is ignored. The start
    // centre is not stored here but in `beginTouchAt`, which the same touch reaches next.
    if (!draggingItem_ && grid_.itemMovable(item.get())) {
      draggingItem_ = item;
      item->setDragging(true);
      scrollView_->bringSubviewToFront(item.get());
      dragging_ = true;
    }
    return;
  }
  // Without permission to edit, no hold timer starts, but a tap still selects.
  if (!editingAllowed_) return;
  if (itemHoldTimer_) itemHoldTimer_->invalidate();
  std::weak_ptr<HomeLauncherItem> weakItem = item;
  itemHoldTimer_ = NSTimer::scheduledTimerWithTimeInterval(
      kHoldInterval, false, guarded([weakItem](HomeLauncherView& launcher) {
        if (auto held = weakItem.lock()) launcher.itemHoldTimerFired(held);
      }));
}

void HomeLauncherView::itemHoldTimerFired(const HomeLauncherItemPtr& item) {
  // On a tile that can't be edited a long press does nothing, and lifting the finger then counts
  // as an ordinary tap.
  if (!item->canEdit()) return;
  itemHoldTimer_.reset();
  beginEditing();
  if (grid_.itemMovable(item.get())) {
    item->setSelected(false);
    item->setHighlighted(false);
    item->setDragging(true);
    scrollView_->bringSubviewToFront(item.get());
    // `beginTouchAt` ran when the finger went down and no tile was being dragged yet, so the start
    // centre has to be stored now. Without it the tile would jump at the first move.
    dragStartCentre_ = item->center();
    draggingItem_ = item;
    dragging_ = true;
  }
  // Keeps the scroll view from scrolling under the drag. `endDrag` and `endEditing` turn scrolling
  // on again.
  scrollView_->setScrollEnabled(false);
}

void HomeLauncherView::itemTouchedUpInside(HomeLauncherItem& tile) {
  if (editing_) {
    endDrag();
    return;
  }
  if (itemHoldTimer_) itemHoldTimer_->invalidate();
  itemHoldTimer_.reset();
  if (movePagesTimer_) movePagesTimer_->invalidate();
  movePagesTimer_.reset();
  scrollView_->setScrollEnabled(true);
  auto item = shared(tile);
  // The timer's handler holds the tile strongly, so the tile still exists when the selection is
  // delivered.
  auto timer = NSTimer::scheduledTimerWithTimeInterval(
      kSelectionDelay, false,
      guarded([item](HomeLauncherView& launcher, NSTimer& fired) { launcher.deliverSelection(item, &fired); }));
  pendingSelections_.push_back(timer);
}

void HomeLauncherView::deliverSelection(const HomeLauncherItemPtr& item, NSTimer* timer) {
  // The first of several quick taps wins: the others are called off.
  auto pending = std::move(pendingSelections_);
  // The list is emptied before the delegate runs. With taps at 0 and 0.1 seconds, the first timer
  // fires at 0.2 and cancels the one due at 0.3.
  pendingSelections_.clear();
  for (const auto& other : pending)
    if (other.get() != timer) other->invalidate();
  if (auto d = delegate()) d->launcherViewItemSelected(*item);
}

void HomeLauncherView::itemTouchedUpOutside(HomeLauncherItem&) {
  if (itemHoldTimer_) itemHoldTimer_->invalidate();
  itemHoldTimer_.reset();
  if (movePagesTimer_) movePagesTimer_->invalidate();
  movePagesTimer_.reset();
  endDrag();
}

void HomeLauncherView::itemTouchCancelled(HomeLauncherItem& tile) {
  if (editing_) endDrag();
  else itemTouchedUpOutside(tile);
}

void HomeLauncherView::endDrag() {
  dragging_ = false;
  // The order matters: the scale is undone first, then the tile is released, so that `layoutItems`
  // no longer skips it and moves it into its slot.
  if (draggingItem_) draggingItem_->setDragging(false);
  draggingItem_.reset();
  stopAutoscroll();
  scrollView_->setScrollEnabled(true);
  UIView::animateWithDuration(0.3, guarded([](HomeLauncherView& launcher) { launcher.layoutItems(); }));
}

void HomeLauncherView::didDeleteItem(HomeLauncherItem& tile) {
  auto item = shared(tile);
  if (!grid_.removeDeleted(item)) return;
  if (auto d = delegate()) d->launcherViewDidRemoveItem(*item);
  UIView::animateWithDuration(0.2, guarded([](HomeLauncherView& launcher) { launcher.layoutItems(); }));
}

// --- touches and dragging ---

void HomeLauncherView::touchesBegan(const UITouchSet& touches, UIEvent*) {
  if (touches.empty()) return;
  beginTouchAt(touches.front()->locationInView(scrollView_.get()));
}

void HomeLauncherView::beginTouchAt(CGPoint point) {
  touchStart_ = point;
  if (draggingItem_) dragStartCentre_ = draggingItem_->center();
  const CGFloat w = scrollView_->bounds().size.width;
  touchStartPage_ = w > 0 ? static_cast<long>(std::floor(scrollView_->contentOffset().x / w)) : 0;
}

void HomeLauncherView::touchesMoved(const UITouchSet& touches, UIEvent*) {
  if (touches.empty()) return;
  // The first reported move before edit mode calls off the long press, so a finger that starts to
  // scroll doesn't begin editing.
  if (!editing_ && itemHoldTimer_) {
    itemHoldTimer_->invalidate();
    itemHoldTimer_.reset();
  }
  if (!dragging_) return;
  dragTo(touches.front()->locationInView(scrollView_.get()), touches.front()->locationInView(this));
}

// The drop itself is handled by the tile's touch-up and cancel events, through `endDrag`.
void HomeLauncherView::touchesEnded(const UITouchSet&, UIEvent*) { stopAutoscroll(); }

void HomeLauncherView::dragTo(CGPoint point, CGPoint inLauncher) {
  if (!draggingItem_) return;
  // Both points are in scroll-view content coordinates, which include the content offset. When the
  // view scrolls or flips a page under a resting finger, the difference grows by the same amount,
  // and the start values need no correction.
  const float dx = static_cast<float>(point.x) - static_cast<float>(touchStart_.x);
  const float dy = static_cast<float>(point.y) - static_cast<float>(touchStart_.y);
  const CGPoint centre = CGPointMake(dragStartCentre_.x + dx, dragStartCentre_.y + dy);
  draggingItem_->setCenter(centre);
  grid_.measure(bounds().size, scrollView_->bounds().size.width);
  if (grid_.moveDragged(draggingItem_, centre, scrollView_->contentOffset().x, scrollView_->bounds().size.width,
                        touchStartPage_)) {
    UIView::animateWithDuration(0.5, guarded([](HomeLauncherView& launcher) { launcher.layoutItems(); }));
  }
  if (grid_.scrollDirection() == 0) maybeAutoscroll(inLauncher);
  else maybeFlipPage(centre.x);
}

void HomeLauncherView::maybeAutoscroll(CGPoint inLauncher) {
  // The running timer reads this field at each tick, so a change of direction takes effect without
  // a new timer.
  autoscrollStep_ = 0;
  if (draggingItem_ && CGRectIntersectsRect(draggingItem_->frame(), scrollView_->bounds())) {
    const CGFloat y = inLauncher.y;
    if (y - scrollView_->frame().origin.y < kEdgeZone) autoscrollStep_ = -kAutoscrollStep;
    else if (scrollView_->bounds().size.height - y < kEdgeZone) autoscrollStep_ = kAutoscrollStep;
  }
  if (autoscrollStep_ == 0) {
    stopAutoscroll();
    return;
  }
  if (autoscrollTimer_) return;
  autoscrollTimer_ = NSTimer::scheduledTimerWithTimeInterval(
      kAutoscrollInterval, true, guarded([](HomeLauncherView& launcher) { launcher.autoscrollTimerFired(); }));
}

void HomeLauncherView::autoscrollTimerFired() {
  const CGFloat offsetY = scrollView_->contentOffset().y;
  const CGFloat lowest = -offsetY;
  const CGFloat highest = scrollView_->contentSize().height - (scrollView_->frame().size.height + offsetY);
  float step = autoscrollStep_;
  // Content shorter than the view leaves no room: 300 high in a 500 view at offset 0 gives -200
  // against 0. `std::clamp` is undefined when its limits are reversed, so this case has to be
  // caught first.
  if (highest < lowest) step = 0;
  else step = std::clamp<float>(step, static_cast<float>(lowest), static_cast<float>(highest));
  scrollView_->setContentOffset(CGPointMake(scrollView_->contentOffset().x, offsetY + step));
  if (draggingItem_) {
    const CGPoint c = draggingItem_->center();
    // Moves the tile by the same step as the content, so it stays under the finger.
    draggingItem_->setCenter(CGPointMake(c.x, c.y + step));
  }
}

void HomeLauncherView::stopAutoscroll() {
  if (autoscrollTimer_) autoscrollTimer_->invalidate();
  autoscrollTimer_.reset();
}

void HomeLauncherView::maybeFlipPage(CGFloat centreX) {
  const CGFloat w = scrollView_->bounds().size.width;
  const CGFloat left = scrollView_->contentOffset().x;
  const long current = pageControl_->currentPage();
  auto start = [&](bool right) {
    movePagesTimer_ = NSTimer::scheduledTimerWithTimeInterval(
        kPageFlipInterval, false, guarded([right](HomeLauncherView& launcher) { launcher.movePages(right); }));
  };
  // The tile's centre must stay within 50 points of a side for the whole interval; a move that
  // leaves the zone cancels the flip. With a width of 320 at offset 320, a centre of 350 asks for
  // the page to the left and 600 for the one to the right.
  if (centreX - left < kEdgeZone && current > 0) {
    if (!movePagesTimer_) start(false);
  } else if (left + w - centreX < kEdgeZone) {
    if (!movePagesTimer_) start(true);
  } else if (movePagesTimer_) {
    movePagesTimer_->invalidate();
    movePagesTimer_.reset();
  }
}

void HomeLauncherView::movePages(bool right) {
  // Cleared first, even if no flip follows, so that the next move near an edge can start a new
  // timer.
  movePagesTimer_.reset();
  const CGFloat w = scrollView_->bounds().size.width;
  if (w <= 0) return;
  const CGFloat offsetX = scrollView_->contentOffset().x;
  long page;
  CGFloat shift;
  if (right) {
    page = static_cast<long>(std::floor((offsetX + w) / w));
    if (page >= static_cast<long>(grid_.pages().size())) {
      // A flip past the last page adds one only in `layoutMode` 1 and only while there are at most
      // 6, so dragging can bring the count to 7 but no further.
      if (grid_.layoutMode() != 1 || static_cast<long>(grid_.pages().size()) > kMaxPagesForNewPage) return;
      grid_.addPage();
      pageControl_->setNumberOfPages(static_cast<long>(grid_.pages().size()));
      sendPageCount();
    }
    shift = w;
  } else {
    page = static_cast<long>(std::floor(offsetX / w)) - 1;
    shift = -w;
  }
  pageControl_->setCurrentPage(page);
  UIView::animateWithDuration(0.3, guarded([shift, offsetX](HomeLauncherView& launcher) {
    launcher.scrollView_->setContentOffset(CGPointMake(offsetX + shift, 0));
    if (launcher.draggingItem_) {
      const CGPoint c = launcher.draggingItem_->center();
      launcher.draggingItem_->setCenter(CGPointMake(c.x + shift, c.y));
    }
  }));
}

// --- scrolling ---

void HomeLauncherView::scrollViewDidEndDecelerating(UIScrollView&) {
  if (grid_.scrollDirection() != 1) return;
  const CGFloat w = scrollView_->bounds().size.width;
  if (w <= 0) return;
  // Rounds to the nearest page. With a width of 320, offset 150 gives floor(-0.03) + 1 = 0 and
  // offset 170 gives floor(0.03) + 1 = 1.
  const long page = static_cast<long>(std::floor((scrollView_->contentOffset().x - w / 2) / w)) + 1;
  pageControl_->setCurrentPage(page);
  if (auto d = delegate()) d->launcherViewPageDidChange(page);
}

void HomeLauncherView::scrollViewDidEndDragging(UIScrollView&, bool decelerate) {
  // The check in `scrollViewDidScroll` does nothing during a drag, so it is repeated when a drag
  // ends without gliding on.
  if (!decelerate) scrollViewDidScroll(*scrollView_);
}

void HomeLauncherView::scrollViewDidScroll(UIScrollView&) {
  if (!headerView_ || scrollView_->isDragging() || scrollView_->isDecelerating()) return;
  // Brings a view resting beyond the header back to the header's top. Setting the offset may
  // report another scroll, but the offset then equals the limit, so the correction does not
  // repeat.
  if (scrollView_->contentOffset().y < -headerHeight_)
    scrollView_->setContentOffset(CGPointMake(scrollView_->contentOffset().x, -headerHeight_));
}
