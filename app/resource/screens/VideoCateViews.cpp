/*
 * Builds and lays out two pieces of list interface in code: a scrolling column of stacked items
 * with a sliding bar, and a table row with a title and an optional detail. In the column, the
 * order of adding fixes both an item's index and its position, because each item is placed from
 * the frame of the one before it. Moving the bar and sizing the scrollable area both read those
 * stored frames. The row starts with its two labels sharing the height, and setting the detail
 * then rearranges them according to the row's type.
 */
#include "app/resource/screens/VideoCateViews.h"

#include <cmath>
#include <cstdlib>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

// --- VideoCateMenuView ---

VideoCateMenuView::VideoCateMenuView(CGRect frame) : UIView(frame) {
  const CGRect bounds = CGRectMake(0, 0, frame.size.width, frame.size.height);
  auto back = UIImage::imageNamed(kBackImage);
  // The cap insets keep the image's edges unstretched, 3 points on the left and 5 on the other
  // sides, while the middle fills the column.
  background_ = std::make_shared<UIImageView>(back ? back->resizableImageWithCapInsets(UIEdgeInsets{5, 3, 5, 5}) : nullptr);
  background_->setFrame(bounds);
  background_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(background_);
  // One point narrower than the column, so the items leave the back's rightmost point uncovered.
  scrollView_ = std::make_shared<UIScrollView>(CGRectMake(0, 0, frame.size.width - 1, frame.size.height));
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(scrollView_);
}

void VideoCateMenuView::addItem(const std::shared_ptr<UIView>& item) {
  if (!item) return;
  CGRect frame = item->frame();
  frame.origin.x = 0;
  // With items 60 points high, the first lands at y 0, the second at 60 and the third at 120. A
  // later change to an item's height does not move those already placed below it.
  frame.origin.y = currentItems_.empty() ? 0 : CGRectGetMaxY(currentItems_.back()->frame());
  item->setFrame(frame);
  scrollView_->addSubview(item);
  currentItems_.push_back(item);
  setNeedsLayout();
}

UIView* VideoCateMenuView::viewAtIndex(int64_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= currentItems_.size()) return nullptr;
  return currentItems_[static_cast<size_t>(index)].get();
}

// The integer division drops the part below a hundred, and the sign is ignored: -250 gives 2 and
// so 0.3 s, while 99 gives 0 and so the minimum of 0.1 s.
double VideoCateMenuView::moveDuration(CGFloat distance) {
  const long hundreds = std::labs(static_cast<long>(distance)) / 100;
  return static_cast<double>(hundreds) * 0.1 + 0.1;
}

void VideoCateMenuView::setCurrentIndex(int64_t index, bool animated) {
  UIView* item = viewAtIndex(index);
  if (!item) return;
  // The bar is made on the first valid selection, because its size comes from an item, the last
  // one added. Later moves change only its centre, so the column relies on items of equal size.
  if (!indicator_) {
    const CGRect last = currentItems_.back()->bounds();
    indicator_ = std::make_shared<UIView>(CGRectMake(0, 0, last.size.width, last.size.height));
    indicator_->setBackgroundColor(UIColor::colorWithRGB255(15, 111, 231));
    // Index 0 puts the bar beneath the items, so it does not cover their content.
    scrollView_->insertSubview(indicator_, 0);
  }
  const CGPoint target = item->center();
  // A new bar sits at the top of the column, so the first animated move is timed from there.
  const double duration = animated ? moveDuration(indicator_->center().y - target.y) : 0;
  auto bar = indicator_;
  UIView::animateWithDuration(duration, 0, 0, [bar, target] { bar->setCenter(target); }, nullptr);
}

void VideoCateMenuView::layoutSubviews() {
  UIView::layoutSubviews();
  if (currentItems_.empty()) return;
  // The content ends at the last item's bottom edge; addItem requests a layout so that this
  // follows each addition.
  scrollView_->setContentSize(
      CGSizeMake(scrollView_->bounds().size.width, CGRectGetMaxY(currentItems_.back()->frame())));
}

// --- VideoCateAndAreaPaperListTableViewCell ---

VideoCateAndAreaPaperListTableViewCell::VideoCateAndAreaPaperListTableViewCell(UITableViewCellStyle style,
                                                                               const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  UIView& content = contentView();
  const CGRect bounds = content.bounds();
  const CGFloat width = bounds.size.width - 20;
  titleLabel_ = std::make_shared<UILabel>(CGRectMake(10, 0, width, bounds.size.height / 2));
  titleLabel_->setFont(getDefaultFontWithSize(14));
  titleLabel_->setTextAlignment(NSTextAlignmentCenter);
  titleLabel_->setTextColor(UIColor::colorWithWhite(0.2));
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin |
                                   UIViewAutoresizingFlexibleBottomMargin);
  content.addSubview(titleLabel_);
  detailLable_ = std::make_shared<UILabel>(CGRectMake(10, bounds.size.height / 2, width, bounds.size.height / 2));
  detailLable_->setFont(getDefaultFontWithSize(12));
  detailLable_->setTextAlignment(NSTextAlignmentLeft);
  detailLable_->setTextColor(UIColor::colorWithWhite(0.4));
  detailLable_->setBackgroundColor(UIColor::clearColor());
  detailLable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  content.addSubview(detailLable_);
}

void VideoCateAndAreaPaperListTableViewCell::setTitle(const std::string& title) {
  if (!title.empty()) titleLabel_->setText(title);
}

void VideoCateAndAreaPaperListTableViewCell::setDetail(const std::string& detail) {
  const CGRect bounds = contentView().bounds();
  CGRect titleFrame = titleLabel_->frame();
  CGRect detailFrame = detailLable_->frame();
  // Both labels' frames are copied above, altered here and written back at the end, so a case that
  // changes nothing keeps the current layout.
  if (detail.empty()) {
    detailLable_->setText("");
    titleFrame.origin.y = 0;
    titleFrame.size.height = bounds.size.height;
    if (type_ == 0 || type_ == 1) titleLabel_->setTextAlignment(NSTextAlignmentLeft);
    detailFrame.origin.y = bounds.size.height / 2;
    detailFrame.size.height = 0;
    // The title now fills the row, so it has to grow with it when the row's height changes.
    titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  } else {
    detailLable_->setText(detail);
    // Only type 0 is rearranged for a detail. In a row 50 points high the title covers 15 to 30
    // and the detail 30 to 45, held at that distance from the bottom by its flexible top margin.
    if (type_ == 0) {
      titleFrame.origin.y = 15;
      titleFrame.size.height = 15;
      titleLabel_->setTextAlignment(NSTextAlignmentLeft);
      detailFrame.origin.y = bounds.size.height - 20;
      detailFrame.size.height = 15;
      detailLable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    }
  }
  titleLabel_->setFrame(titleFrame);
  detailLable_->setFrame(detailFrame);
}
