/*
 * Stacks views from top to bottom in a scroll view and slides a coloured marker behind the
 * selected one. Each added view starts where the previous one ends, and layoutSubviews() takes the
 * scroll height from the last.
 */
#include "app/bookstore/screens/VevAvovMenuView.h"

#include <cmath>

#include "platform/ui/UIScrollView.h"

VevAvovMenuView::VevAvovMenuView(CGRect frame) : UIView(frame) {
  scrollView_ = std::make_shared<UIScrollView>(bounds());
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  addSubview(scrollView_);
}

VevAvovMenuView::~VevAvovMenuView() = default;

// The item must not be null; it keeps its size and only its origin changes.
void VevAvovMenuView::addItem(const std::shared_ptr<UIView>& item) {
  const CGFloat y = currentItems_.empty() ? 0 : CGRectGetMaxY(currentItems_.back()->frame());
  CGRect frame = item->frame();
  frame.origin = CGPointMake(0, y);
  item->setFrame(frame);
  scrollView_->addSubview(item);
  currentItems_.push_back(item);
}

UIView* VevAvovMenuView::viewAtIndex(size_t index) const {
  return index < currentItems_.size() ? currentItems_[index].get() : nullptr;
}

void VevAvovMenuView::setCurrentIndex(size_t index, bool animated) {
  UIView* item = viewAtIndex(index);
  if (!item) return;
  if (!indicator_) {
    // Made at the first selection with the last item's size, it starts at the top, so a first
    // animated selection slides from there.
    indicator_ = std::make_shared<UIView>(currentItems_.back()->bounds());
    indicator_->setBackgroundColor(UIColor::colorWithRGB255(15, 111, 231));
    scrollView_->insertSubview(indicator_, 0);
  }
  const CGPoint target = item->center();
  const double distance = std::fabs(target.y - indicator_->center().y);
  if (!animated) {
    indicator_->setCenter(target);
    return;
  }
  // Time grows in whole steps of 100 points: a move of 250 takes two steps plus 0.1 s, and one of
  // 99 only 0.1 s.
  const double duration = std::floor(distance / 100) * kStepPerHundredPoints + 0.1;
  auto indicator = indicator_;
  UIView::animateWithDuration(duration, [indicator, target] { indicator->setCenter(target); });
}

void VevAvovMenuView::layoutSubviews() {
  UIView::layoutSubviews();
  const CGFloat height = currentItems_.empty() ? 0 : CGRectGetMaxY(currentItems_.back()->frame());
  scrollView_->setContentSize(CGSizeMake(bounds().size.width, height));
}
