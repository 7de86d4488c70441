#include "app/widgets/LoadView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

UIColor LoadView::defaultBackgroundColor() { return UIColor::colorWithRGB255(230, 233, 238); }

LoadView::LoadView(CGRect frame) : UIControl(frame) {
  setBackgroundColor(defaultBackgroundColor());
  createContent();
}

void LoadView::createContent() {
  auto picture = UIImage::imageNamed(kImageName);
  const CGSize size = picture ? picture->size() : CGSizeZero;
  const CGFloat width = bounds().size.width;
  noticeImage_ = std::make_shared<UIImageView>(CGRectMake((width - size.width) / 2, 110, size.width, size.height));
  noticeImage_->setImage(picture);
  noticeImage_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  addSubview(noticeImage_);
  noticeLabel_ = std::make_shared<UILabel>(CGRectMake((width - 240) / 2, 210, 240, 31));
  noticeLabel_->setBackgroundColor(UIColor::clearColor());
  noticeLabel_->setFont(getDefaultFontWithSize(12));
  noticeLabel_->setTextColor(UIColor::grayColor());
  noticeLabel_->setTextAlignment(NSTextAlignmentCenter);
  noticeLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  addSubview(noticeLabel_);
}
