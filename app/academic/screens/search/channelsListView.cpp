/*
 * Turns a list of channel items into icon buttons with titles and keeps a sliding indicator under
 * the chosen one. Taps and rebuilds both end in selectItemAtIndex, which moves the indicator,
 * records the position and informs the delegate. items_, itemViews_ and buttons_ run in parallel,
 * so one index addresses the same channel in each.
 */
#include "app/academic/screens/search/channelsListView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

channelsListView::channelsListView(CGRect frame) : UIScrollView(frame) {
  setShowsHorizontalScrollIndicator(false);
  setShowsVerticalScrollIndicator(false);
  // Only created here; layoutItems adds it to the bar. Its vertical place comes from the initial
  // frame and is kept by later selections.
  indicator_ = std::make_shared<UIView>(CGRectMake(0, frame.size.height - 5, 50, 5));
  indicator_->setBackgroundColor(UIColor::redColor());
}

channelsListView::~channelsListView() = default;

void channelsListView::setItems(std::vector<channelsListViewItems> items) {
  items_ = std::move(items);
  layoutItems();
}

void channelsListView::layoutItems() {
  // The old views have to leave the bar before the vectors are cleared, otherwise they would stay
  // visible under the new ones.
  for (auto& view : itemViews_) view->removeFromSuperview();
  itemViews_.clear();
  buttons_.clear();
  if (bottomHint_) bottomHint_->removeFromSuperview();
  const CGFloat h = bounds().size.height;
  for (size_t i = 0; i < items_.size(); ++i) {
    auto item = std::make_shared<UIView>(CGRectMake(0, 0, kItemWidth, h - 5));
    item->setCenter(CGPointMake(centerXOfItemViewAtIndex(static_cast<int64_t>(i)), (h - 5) / 2));
    item->setTag(static_cast<long>(i));
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    // At a bar height of 80 the button covers 0 to 60 and the title 55 to 75, which leaves the
    // last 5 points to the indicator.
    button->setFrame(CGRectMake((kItemWidth - 50) / 2, 0, 50, h - 20));
    button->setBackgroundColor(UIColor::clearColor());
    button->setImage(UIImage::imageNamed(items_[i].imageName), UIControlStateNormal);
    // The handler takes its own copy of the position, as the loop counter is gone by the time of a
    // tap.
    const int64_t index = static_cast<int64_t>(i);
    button->addTarget([this, index](UIControl&, UIEvent*) { selectItemAtIndex(index); }, UIControlEventTouchUpInside);
    item->addSubview(button);
    auto label = std::make_shared<UILabel>(CGRectZero);
    label->setFont(getDefaultFontWithSize(12));
    label->setTextColor(UIColor::darkTextColor());
    label->setBackgroundColor(UIColor::clearColor());
    label->setText(items_[i].title);
    label->sizeToFit();
    label->setFrame(CGRectMake((kItemWidth - label->frame().size.width) / 2, h - 5 - 20, label->frame().size.width, 20));
    item->addSubview(label);
    addSubview(item);
    itemViews_.push_back(item);
    buttons_.push_back(button);
  }
  // Five items give a content width of 320; a narrower bar scrolls.
  const CGFloat width = kItemWidth * static_cast<CGFloat>(items_.size());
  setContentSize(CGSizeMake(width, h));
  bottomHint_ = std::make_shared<UIView>(CGRectMake(0, h - 1, width, 1));
  bottomHint_->setBackgroundColor(UIColor::redColor());
  addSubview(bottomHint_);
  // Added after the items and the bottom line so that it is drawn above them.
  addSubview(indicator_);
  // Each rebuild falls back to the first position and reports it, so a delegate set after setItems
  // misses this first call.
  selectItemAtIndex(0);
}

void channelsListView::selectItemAtIndex(int64_t index) {
  const CGFloat y = indicator_->center().y;
  // Only the horizontal centre changes: position 2 moves it to 64 * 2 + 32 = 160.
  UIView::animateWithDuration(kIndicatorDuration,
                              [this, index, y] { indicator_->setCenter(CGPointMake(centerXOfItemViewAtIndex(index), y)); });
  currentSelectedIndex_ = index;
  if (auto d = delegate_.lock()) d->didSelectItemAtIndex(index);
}

// Null for a position out of range. The pointer refers into items_, so it must not be kept across
// setItems.
const channelsListViewItems* channelsListView::itemAtIndex(int64_t index) const {
  if (index < 0 || index >= static_cast<int64_t>(items_.size())) return nullptr;
  return &items_[static_cast<size_t>(index)];
}

UIButton* channelsListView::buttonAtIndex(int64_t index) const {
  if (index < 0 || index >= static_cast<int64_t>(buttons_.size())) return nullptr;
  return buttons_[static_cast<size_t>(index)].get();
}
