/*
 * Builds a tappable control from an icon and a caption and passes each tap, with itself as the
 * argument, to a weakly held delegate. The constructor creates both subviews first, so the name
 * and image setters can write straight to them. layoutSubviews recentres both for the current
 * width.
 */
#include "app/course/screens/homes/courseFunctionBtnView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

courseFunctionBtnView::courseFunctionBtnView(CGRect frame) : UIControl(frame) {
  setBackgroundColor(UIColor::colorWithRGB255(248, 248, 248));
  createImageView();
  createNameLabel();
  addTarget([this](UIControl&, UIEvent*) { BtnHasBeenPressed(); }, UIControlEventTouchUpInside, this);
}

std::shared_ptr<courseFunctionBtnView> courseFunctionBtnView::create(CGRect frame) {
  return std::make_shared<courseFunctionBtnView>(frame);
}

void courseFunctionBtnView::createImageView() {
  // With the default empty frame x comes out as -12.5, and layoutSubviews corrects it once the
  // control has a width; at 75 points wide it is 25.
  imageView_ = std::make_shared<UIImageView>(CGRectMake((bounds().size.width - 25) / 2, 0, 25, 25));
  imageView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  // Touches on the icon fall to the control itself, which carries the tap action.
  imageView_->setUserInteractionEnabled(false);
  addSubview(imageView_);
}

void courseFunctionBtnView::createNameLabel() {
  const CGFloat height = getDefaultFontWithSize(11)->lineHeight();
  bottomLabel_ = std::make_shared<UILabel>(CGRectMake((bounds().size.width - 30) / 2, 26, 30, height));
  bottomLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  bottomLabel_->setTextAlignment(NSTextAlignmentCenter);
  bottomLabel_->setFont(getDefaultFontWithSize(11));
  bottomLabel_->setTextColor(UIColor::blackColor());
  bottomLabel_->setBackgroundColor(UIColor::clearColor());
  bottomLabel_->setUserInteractionEnabled(false);
  addSubview(bottomLabel_);
}

void courseFunctionBtnView::setLabelName(const std::string* name) {
  if (!name) return;
  labelName_ = *name;
  bottomLabel_->setText(*name);
}

// The stored name and the shown image change together, so imgName() tells what was last asked for.
void courseFunctionBtnView::setImgName(const std::string* name) {
  if (!name) return;
  imgName_ = *name;
  imageView_->setImage(UIImage::imageNamed(*name));
}

void courseFunctionBtnView::layoutSubviews() {
  UIControl::layoutSubviews();
  const CGFloat w = bounds().size.width;
  imageView_->setFrame(CGRectMake((w - 25) / 2, 0, 25, 25));
  // The height was taken from the font's line height at creation and is kept; only x follows the
  // width. The top at 26 leaves one point below the icon.
  const CGRect label = bottomLabel_->frame();
  bottomLabel_->setFrame(CGRectMake((w - 30) / 2, 26, 30, label.size.height));
}

// A tap is dropped when the delegate no longer exists.
void courseFunctionBtnView::BtnHasBeenPressed() {
  if (auto delegate = delegate_.lock()) delegate->btnViewPressed(*this);
}
