/*
 * Builds a picture over a centred caption at fixed places inside the control, and fills both in
 * one call.
 */
#include "app/forwarding/screens/share/ShareListItemView.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

ShareListItemView::ShareListItemView(CGRect frame) : UIControl(frame) {
  // The 5-point inset centres the 50-point picture over the 60-point title, so the frame passed in
  // should be kWidth by kHeight.
  image_ = std::make_shared<UIImageView>(CGRectMake(5, 0, 50, 50));
  title_ = std::make_shared<UILabel>(CGRectMake(0, 50, 60, 20));
  title_->setFont(UIFont::systemFontOfSize(12));
  title_->setTextAlignment(NSTextAlignmentCenter);
  title_->setTextColor(UIColor::colorWithWhite(0.4, 1));
  title_->setBackgroundColor(UIColor::clearColor());
  addSubview(image_);
  addSubview(title_);
}

ShareListItemView::~ShareListItemView() = default;

void ShareListItemView::setTitle(const std::string& title, const std::string& imageName) {
  title_->setText(title);
  image_->setImage(UIImage::imageNamed(imageName));
}
