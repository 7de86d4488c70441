/*
 * Builds a list row from a text label and an image view, both created with empty frames in the
 * constructor. The owner fills them through the two setters, in either order. Their positions come
 * from layoutSubviews, which works them out afresh from the content view's bounds on each pass.
 */
#include "app/player/screens/rows/CdnVideoTableViewCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr CGFloat kCdnRowMarkSize = 24;
constexpr CGFloat kCdnRowMargin = 10;
}  // namespace

CdnVideoTableViewCell::CdnVideoTableViewCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setBackgroundColor(UIColor::whiteColor());
  contentView().setBackgroundColor(UIColor::whiteColor());
  setSelectionStyle(UITableViewCellSelectionStyleGray);
  nameLabel_ = std::make_shared<UILabel>(CGRectZero);
  nameLabel_->setTextAlignment(NSTextAlignmentLeft);
  nameLabel_->setFont(getDefaultFontWithSize(14));
  nameLabel_->setTextColor(UIColor::grayColor());
  nameLabel_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(nameLabel_);
  markView_ = std::make_shared<UIImageView>(CGRectZero);
  markView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  contentView().addSubview(markView_);
}

void CdnVideoTableViewCell::setCdnName(const std::string& name) { nameLabel_->setText(name); }

void CdnVideoTableViewCell::setImageName(const std::string& name) {
  markView_->setImage(name.empty() ? nullptr : UIImage::imageNamed(name));
}

void CdnVideoTableViewCell::layoutSubviews() {
  // The base class goes first, so that the content view has its size before its bounds are read.
  UITableViewCell::layoutSubviews();
  const CGRect bounds = contentView().bounds();
  // The label runs on beneath the mark, which was added later and so draws over it. With bounds of
  // 200 × 44 the label is at (10, 10), 190 wide, and the mark at (166, 10), ending 10 short of the
  // edge.
  nameLabel_->setFrame(CGRectMake(kCdnRowMargin, (bounds.size.height - 24) / 2, bounds.size.width - kCdnRowMargin, 24));
  markView_->setFrame(CGRectMake(bounds.size.width - kCdnRowMargin - kCdnRowMarkSize,
                                 (bounds.size.height - kCdnRowMarkSize) / 2, kCdnRowMarkSize, kCdnRowMarkSize));
}
