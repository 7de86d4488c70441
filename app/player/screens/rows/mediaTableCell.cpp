/*
 * Builds the item buttons once, for the media type given to the constructor, and places them again
 * on every layout pass. The cell type can change later, and layoutSubviews then applies the
 * download look. Taps and finished downloads go to the delegate, which is held weakly, so nothing
 * is sent once it is gone.
 */
#include "app/player/screens/rows/mediaTableCell.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kMediaRowVideoItemWidth = 221;
constexpr CGFloat kMediaRowAudioItemWidth = 100;

}  // namespace

mediaTableCell::mediaTableCell(UITableViewCellStyle style, const std::string& reuseIdentifier, int32_t meidaType)
    : UITableViewCell(style, reuseIdentifier), cellMediaType_(meidaType) {
  contentView().setBackgroundColor(UIColor::clearColor());
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  items_[0] = makeItem(0);
  // Audio rows get items 1 to 3 and no outline, bar or title; in video rows those three items stay
  // null. Code that uses either group must allow for null.
  if (meidaType != kVideoMedia) {
    for (long tag = 1; tag < 4; ++tag) items_[tag] = makeItem(tag);
    return;
  }
  // Back to front: the outline and the bar beneath the item, the title above it.
  borderView_ = std::make_shared<UIView>(CGRectZero);
  borderView_->setHidden(true);
  borderView_->layer().setBorderWidth(1);
  borderView_->layer().setBorderColor(UIColor::colorWithRGB255(179, 179, 179));
  borderView_->layer().setCornerRadius(1.5);
  borderView_->setBackgroundColor(UIColor::clearColor());
  // Both insertions go directly below item 0, so it must already be in the content view; the bar,
  // inserted second, ends up above the outline.
  contentView().insertSubviewBelow(borderView_, items_[0].get());
  progressView_ = std::make_shared<downloadingProgressView>(CGRectZero);
  progressView_->setBackGroundColor(UIColor::clearColor());
  progressView_->setForeGroundColor(UIColor::colorWithRGB255(112, 188, 15));
  progressView_->layer().setCornerRadius(1.5);
  progressView_->setClipsToBounds(true);
  contentView().insertSubviewBelow(progressView_, items_[0].get());
  mainTitle_ = std::make_shared<UILabel>(CGRectZero);
  mainTitle_->setTextColor(UIColor::whiteColor());
  mainTitle_->setFont(getDefaultFontWithSize(12));
  mainTitle_->setBackgroundColor(UIColor::clearColor());
  mainTitle_->setLineBreakMode(NSLineBreakByTruncatingTail);
  contentView().addSubview(mainTitle_);
}

std::shared_ptr<UIButton> mediaTableCell::makeItem(long tag) {
  auto item = UIButton::buttonWithType(UIButtonTypeCustom);
  item->setTag(tag);
  item->titleLabel()->setFont(getDefaultFontWithSize(12));
  item->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  item->setClipsToBounds(true);
  // The tag is fixed here, but the index path and cell type are read when the tap comes, so a
  // reused row reports its present position.
  item->addTarget(
      [this, tag](UIControl&, UIEvent*) {
        if (auto d = delegate()) d->didSelectedCellItemAtIndex(indexPath_, cellType_, tag);
      },
      UIControlEventTouchUpInside);
  contentView().addSubview(item);
  return item;
}

void mediaTableCell::setCellType(int32_t type) {
  cellType_ = type;
  setNeedsLayout();
}

void mediaTableCell::setProgress(float progress) {
  if (progressView_) progressView_->setProgress(progress);
  // The floor is 1 from 1.0 up to just under 2: 0.99 asks for nothing, and each call with 1.0 asks
  // again. This also holds for audio rows, which have no bar.
  if (static_cast<long>(std::floor(progress)) == 1) {
    if (auto d = delegate()) d->needReloadCell(*this);
  }
}

void mediaTableCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat w = cellMediaType_ == kVideoMedia ? kMediaRowVideoItemWidth : kMediaRowAudioItemWidth;
  const CGRect first = CGRectMake(0, 5, w, 25);
  items_[0]->setFrame(first);
  if (cellType_ == kDownloadRow) {
    // With w = 221 the insets leave 221 - 206 - 5 = 10 points across and 25 - 15 = 10 down, a
    // small square for the image near the right end.
    items_[0]->setImageEdgeInsets(UIEdgeInsets{7.5, w - 15, 7.5, 5});
    // The outline, bar and title are created together, so one check covers all three.
    if (borderView_) {
      borderView_->setFrame(first);
      progressView_->setFrame(first);
      mainTitle_->setFrame(CGRectMake(first.origin.x + 10, first.origin.y, first.size.width - 20, first.size.height));
      borderView_->setHidden(false);
    }
  }
  for (int i = 1; i < 4; ++i) {
    // For audio items of 100 the left edges are 110, 220 and 330, which leaves gaps of 10.
    if (items_[i]) items_[i]->setFrame(CGRectMake(i * (w + 10), 5, w, 25));
  }
}
