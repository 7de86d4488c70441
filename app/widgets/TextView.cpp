#include "app/widgets/TextView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UILabel.h"

TextView::TextView(CGRect frame) : UITextView(frame) {
  // Text views show the app font at the size asked for.
  setFont(getDefaultFontWithSize(kFontSize));
  placeTextLabel().setTextColor(UIColor::colorWithRGB255(102, 102, 102));
}

TextView::~TextView() { NSNotificationCenter::defaultCenter().removeObserver(this); }

UILabel& TextView::placeTextLabel() {
  if (!placeTextLabel_) {
    placeTextLabel_ = std::make_shared<UILabel>();
    placeTextLabel_->setTextAlignment(NSTextAlignmentCenter);
    placeTextLabel_->setBackgroundColor(UIColor::clearColor());
    if (font()) placeTextLabel_->setFont(font());
    addSubview(placeTextLabel_);
  }
  return *placeTextLabel_;
}

void TextView::setPlaceHolder(const std::string& text) {
  placeHolder_ = text;
  UILabel& label = placeTextLabel();
  label.setText(text);
  label.setFrame(CGRectMake((bounds().size.width - 200) / 2, 8, 200, 40));
}

void TextView::setFont(UIFontPtr font) {
  UITextView::setFont(font);
  placeTextLabel().setFont(font);
}
