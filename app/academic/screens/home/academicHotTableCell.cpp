#include "app/academic/screens/home/academicHotTableCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/kits/UIButtonWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

academicHotTableCell::academicHotTableCell(int64_t channel, UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier), channel_(channel) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  if (channel != 1 && channel != 2 && channel != 3 && channel != 5) return;
  cover_ = UIButton::buttonWithType(UIButtonTypeCustom);
  cover_->layer().setBorderWidth(1);
  cover_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  cover_->setUserInteractionEnabled(false);
  contentView().addSubview(cover_);
  lableName_ = line(13, UIColor::blackColor());
  if (channel == 1) lableAuthor_ = line(12, UIColor::grayColor());
  if (channel == 2 || channel == 3) lablePeriod_ = line(12, UIColor::grayColor());
  if (channel == 5) {
    lableAuthor_ = line(12, UIColor::grayColor());
    lableCategory_ = line(12, UIColor::grayColor());
  }
}

academicHotTableCell::~academicHotTableCell() = default;

std::shared_ptr<UILabel> academicHotTableCell::line(CGFloat size, const UIColor& colour) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(colour);
  label->setBackgroundColor(UIColor::clearColor());
  label->setNumberOfLines(1);
  contentView().addSubview(label);
  return label;
}

std::shared_ptr<UIImage> academicHotTableCell::getDefaultCover() const {
  if (channel_ == 3) return UIImage::imageNamed("media_np_cover.png");
  if (channel_ == 5) return UIImage::imageNamed("media_video_cover.png");
  return UIImage::imageNamed("media_book_cover.png");
}

void academicHotTableCell::downloaCoverImage() {
  if (!cover_) return;
  if (coverUrl_.empty()) cover_->setBackgroundImage(getDefaultCover(), UIControlStateNormal);
  else setBackgroundImageWithURL(*cover_, coverUrl_, UIControlStateNormal, getDefaultCover());
}

void academicHotTableCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  relayoutSubviews();
}

void academicHotTableCell::relayoutSubviews() {
  if (!cover_) return;
  const CGFloat w = contentView().bounds().size.width, h = contentView().bounds().size.height;
  if (channel_ == 5) {
    cover_->setFrame(CGRectMake(10, 14, 94, 58));
    const CGFloat lineWidth = w - 124;
    lableName_->setFrame(CGRectMake(114, 14, lineWidth, 18));
    lableAuthor_->setFrame(CGRectMake(114, 32, lineWidth, 18));
    lableCategory_->setFrame(CGRectMake(114, 50, lineWidth, 18));
    return;
  }
  cover_->setFrame(CGRectMake(10, 5, 42, 58));
  const CGFloat middle = h / 2, lineWidth = w - 72;
  lableName_->setFrame(CGRectMake(62, middle - 18, lineWidth, 18));
  UILabel* second = lableAuthor_ ? lableAuthor_.get() : lablePeriod_.get();
  if (second) second->setFrame(CGRectMake(62, middle, lineWidth, 18));
}
