/*
 * Scrolls a row of item views over a longer list of data by keeping a sliding window of them.
 * Layout asks the delegate for the count and the first views; after that the scroll callback adds
 * one view at a time at either edge, or takes two off the edge that was scrolled away from. The
 * view at position i of liveItems_ shows data index firstVisibleIndex_ + i, so a change at the
 * front must move both. Views taken off wait in reusePool_, where the delegate can fetch them
 * while it answers itemAtIndex.
 */
#include "app/bookstore/screens/HotBookCellContent.h"

#include <algorithm>

#include "app/bookstore/screens/HotBookItem.h"

std::shared_ptr<HotBookCellContent> HotBookCellContent::create(CGRect frame) {
  auto content = std::make_shared<HotBookCellContent>(Passkey{}, frame);
  // Set here and not in the constructor, because a shared pointer to the content exists only once
  // make_shared has returned.
  content->scrollView_->setDelegate(std::static_pointer_cast<UIScrollViewDelegate>(content));
  return content;
}

HotBookCellContent::HotBookCellContent(Passkey, CGRect frame) : UIView(frame) {
  scrollView_ = std::make_shared<UIScrollView>(CGRectMake(0, 0, frame.size.width, frame.size.height));
  scrollView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  addSubview(scrollView_);
}

HotBookCellContent::~HotBookCellContent() = default;

void HotBookCellContent::setHeaderView(std::shared_ptr<UIView> view) {
  if (headerView_) headerView_->removeFromSuperview();
  headerView_ = std::move(view);
  if (headerView_) addSubview(headerView_);
}

void HotBookCellContent::setFooterView(std::shared_ptr<UIView> view) {
  if (footerView_) footerView_->removeFromSuperview();
  footerView_ = std::move(view);
  if (footerView_) addSubview(footerView_);
}

// The view leaves the pool for good, so it can't be handed out twice. Null means the pool is empty
// and the caller has to make a new item.
std::shared_ptr<HotBookItem> HotBookCellContent::getReuseableItem() {
  if (reusePool_.empty()) return nullptr;
  auto item = std::move(reusePool_.back());
  reusePool_.pop_back();
  return item;
}

void HotBookCellContent::prepareToReuse() {
  for (auto& item : liveItems_) {
    item->removeFromSuperview();
    reusePool_.push_back(std::move(item));
  }
  // Empty live items are what lets the next layoutSubviews lay the strip out again. They also make
  // scrollViewDidScroll return at its first check, so the offset reset below can't add or recycle
  // views.
  liveItems_.clear();
  dataItemCount_ = 0;
  firstVisibleIndex_ = 0;
  lastOffsetX_ = 0;
  scrollView_->setContentSize(scrollView_->bounds().size);
  scrollView_->setContentOffset(CGPointZero, false);
}

// Climbs from the view through its superviews, so a button inside an item finds that item. With
// firstVisibleIndex_ at 2, a match at position 3 gives 5.
std::optional<int64_t> HotBookCellContent::indexOfViewOrSubView(const UIView* view) const {
  for (const UIView* v = view; v; v = v->superview()) {
    for (size_t i = 0; i < liveItems_.size(); ++i) {
      if (liveItems_[i].get() == v) return firstVisibleIndex_ + static_cast<int64_t>(i);
    }
  }
  return std::nullopt;
}

void HotBookCellContent::layoutSubviews() {
  UIView::layoutSubviews();
  // A strip that has items keeps them: laying out again would put the window back to index 0 under
  // a scrolled offset.
  if (!liveItems_.empty()) return;
  const CGSize size = bounds().size;
  CGFloat top = 0, bottom = size.height;
  if (headerView_) {
    const CGFloat h = headerView_->frame().size.height;
    headerView_->setFrame(CGRectMake(0, 0, size.width, h));
    top = h;
  }
  if (footerView_) {
    const CGFloat h = footerView_->frame().size.height;
    footerView_->setFrame(CGRectMake(0, size.height - h, size.width, h));
    bottom = size.height - h;
  }
  // The maximum keeps the height from going negative when header and footer are taller than the
  // content. The frame has to be set before layoutItems, which centres the items by the scroll
  // view's bounds.
  scrollView_->setFrame(CGRectMake(0, top, size.width, std::max<CGFloat>(0, bottom - top)));
  layoutItems();
}

void HotBookCellContent::layoutItems() {
  auto d = delegate();
  if (!d) return;
  const int64_t n = d->numberOfItemsInContent(*this);
  dataItemCount_ = std::max<int64_t>(0, n);
  if (dataItemCount_ == 0) return;
  const CGSize area = scrollView_->bounds().size;
  // Item 0 is fetched ahead of the loop because its width sets the spacing of the whole row; the
  // loop then uses this same view instead of asking for it again.
  auto first = d->itemAtIndex(*this, 0);
  if (!first) return;
  const CGFloat w = first->frame().size.width;
  CGFloat margin = kMargin, gap = kGap;
  if (dataItemCount_ <= 3) {
    // Up to three items are spread evenly. Three items of width 77 in an area of 320 leave 89
    // points, so each of the four spaces gets 22.25.
    margin = gap = (area.width - w * static_cast<CGFloat>(dataItemCount_)) / static_cast<CGFloat>(dataItemCount_ + 1);
  }
  const int64_t shown = std::min<int64_t>(dataItemCount_, kMaxLiveItems);
  for (int64_t i = 0; i < shown; ++i) {
    auto item = i == 0 ? first : d->itemAtIndex(*this, i);
    if (!item) break;
    const CGSize itemSize = item->frame().size;
    const CGFloat x = w * static_cast<CGFloat>(i) + margin + gap * static_cast<CGFloat>(i);
    item->setFrame(CGRectMake(x, (area.height - itemSize.height) / 2, itemSize.width, itemSize.height));
    scrollView_->addSubview(item);
    liveItems_.push_back(std::move(item));
  }
  const CGFloat n_ = static_cast<CGFloat>(dataItemCount_);
  // The width covers all data items, not just the live ones: ten items of width 77 need 20 + 770 +
  // 135 = 925.
  scrollView_->setContentSize(CGSizeMake(std::max(area.width, 2 * margin + w * n_ + gap * (n_ - 1)),
                                         scrollView_->contentSize().height));
  firstVisibleIndex_ = 0;
}

void HotBookCellContent::displayItemsBeforeIndex(int64_t index) {
  auto d = delegate();
  if (index < 1 || !d || liveItems_.empty()) return;
  auto item = d->itemAtIndex(*this, index - 1);
  if (!item) return;
  const CGRect firstFrame = liveItems_.front()->frame();
  const CGSize size = item->frame().size;
  item->setFrame(CGRectMake(firstFrame.origin.x - kGap - size.width, firstFrame.origin.y, size.width, size.height));
  scrollView_->addSubview(item);
  // Inserting at the front and lowering firstVisibleIndex_ belong together; one without the other
  // would shift the data index of each live item.
  liveItems_.insert(liveItems_.begin(), std::move(item));
  --firstVisibleIndex_;
}

void HotBookCellContent::displayItemsAfterIndex(int64_t index) {
  auto d = delegate();
  if (index + 1 >= dataItemCount_ || !d || liveItems_.empty()) return;
  auto item = d->itemAtIndex(*this, index + 1);
  if (!item) return;
  const CGRect lastFrame = liveItems_.back()->frame();
  const CGSize size = item->frame().size;
  item->setFrame(CGRectMake(CGRectGetMaxX(lastFrame) + kGap, lastFrame.origin.y, size.width, size.height));
  scrollView_->addSubview(item);
  liveItems_.push_back(std::move(item));
}

// Leaves firstVisibleIndex_ alone, so a caller that recycles from the front must raise it by the
// same count.
void HotBookCellContent::recycle(size_t from, size_t count) {
  for (size_t i = from; i < from + count && i < liveItems_.size(); ++i) {
    liveItems_[i]->removeFromSuperview();
    reusePool_.push_back(liveItems_[i]);
  }
  const size_t end = std::min(from + count, liveItems_.size());
  liveItems_.erase(liveItems_.begin() + static_cast<std::ptrdiff_t>(from), liveItems_.begin() + static_cast<std::ptrdiff_t>(end));
}

void HotBookCellContent::scrollViewDidScroll(UIScrollView& scrollView) {
  const CGFloat x = scrollView.contentOffset().x;
  // A negative offset is the bounce at the left edge; it is ignored and not remembered as the last
  // position.
  if (liveItems_.empty() || x < 0) return;
  const CGFloat p = lastOffsetX_;
  if (p == x) return;
  lastOffsetX_ = x;
  const bool movingLeft = p > x;
  // With fewer than six live items a scroll step adds at most one and never trims. The fixed
  // positions 4 and 1 used further down therefore exist.
  if (liveItems_.size() < kMaxLiveItems) {
    const CGFloat firstLeft = liveItems_.front()->frame().origin.x;
    if (movingLeft) {
      if (x <= firstLeft + kGap) displayItemsBeforeIndex(firstVisibleIndex_);
    } else if (x >= firstLeft + kGap) {
      displayItemsAfterIndex(firstVisibleIndex_ + static_cast<int64_t>(liveItems_.size()) - 1);
    }
    return;
  }
  if (movingLeft) {
    if (x <= liveItems_[4]->frame().origin.x - kGap - scrollView.bounds().size.width) recycle(4, 2);
  } else if (x >= CGRectGetMaxX(liveItems_[1]->frame()) + 7) {
    recycle(0, 2);
    firstVisibleIndex_ += 2;
  }
}
