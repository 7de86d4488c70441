#include "app/pagebook/screens/reader/Pager.h"

#include "app/pagebook/screens/reader/ReaderFade.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

Pager::Pager(CGRect frame) : UIView(frame) {
  const CGFloat grey = 92.0 / 255.0;
  setBackgroundColor(UIColor::colorWithRed(grey, grey, grey));
  label_ = std::make_shared<UILabel>(CGRectMake(0, 0, frame.size.width, frame.size.height));
  label_->setBackgroundColor(std::nullopt);
  label_->setTextAlignment(NSTextAlignmentCenter);
  label_->setTextColor(UIColor::whiteColor());
  label_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  addSubview(label_);
  layer().setCornerRadius(3);
  layer().setShadowOpacity(0.5);
  layer().setShadowColor(UIColor::lightGrayColor());
}

void Pager::displayPage(const std::string& text) { label_->setText(text); }
void Pager::show() { ReaderFade::show(*this); }
void Pager::hide() { ReaderFade::hide(*this); }
