/*
 * A text field that keeps room at its left for a fixed caption and an optional icon. The
 * constructor creates both, textStart derives the inset from the same level and image name, and
 * layoutSubviews fits them to the current height.
 */
#include "app/account/screens/loginInputView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr CGFloat kStepWidth = 15;
constexpr CGFloat kIconSize = 18;
constexpr CGFloat kRightMargin = 30;
}  // namespace

loginInputView::loginInputView(CGRect frame) : loginInputView(frame, 0, std::nullopt) {}

// The body reads imageName_ and not the parameter, which has been moved from. At level 0 the
// caption has no width.
loginInputView::loginInputView(CGRect frame, int64_t indentationLevel, std::optional<std::string> imageName)
    : UITextField(frame), indentationLevel_(indentationLevel), imageName_(std::move(imageName)) {
  setAutocorrectionType(UITextAutocorrectionTypeNo);
  setBorderStyle(UITextBorderStyleNone);
  setBackgroundColor(UIColor::clearColor());
  setReturnKeyType(UIReturnKeyDone);
  setKeyboardType(UIKeyboardTypeDefault);
  setFont(getDefaultFontWithSize(14));
  setTextColor(UIColor::blackColor());
  setTextAlignment(NSTextAlignmentLeft);
  setClearButtonMode(UITextFieldViewModeWhileEditing);
  layer().setCornerRadius(0);
  layer().setBorderWidth(1);
  layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));

  CGFloat captionStart = 5;
  if (imageName_) {
    iconView_ = std::make_shared<UIImageView>(UIImage::imageNamed(*imageName_));
    addSubview(iconView_);
    captionStart = 28;
  }
  placeholderLable_ = std::make_shared<UILabel>(
      CGRectMake(captionStart, 0, kStepWidth * static_cast<CGFloat>(indentationLevel_), frame.size.height));
  placeholderLable_->setFont(getDefaultFontWithSize(14));
  placeholderLable_->setTextColor(UIColor::colorWithRGB255(178, 178, 178));
  placeholderLable_->setBackgroundColor(UIColor::clearColor());
  addSubview(placeholderLable_);
}

// Level 4 with an icon gives 15 * 4 + 18 = 78.
CGFloat loginInputView::textStart() const {
  return kStepWidth * static_cast<CGFloat>(indentationLevel_) + (imageName_ ? kIconSize : 0);
}

CGRect loginInputView::textRectForBounds(CGRect bounds) const {
  const CGFloat start = textStart();
  // In a field 300 wide, a start of 78 leaves 300 - 78 - 30 = 192. A field of 100 would give -8,
  // so the width is held at 0.
  return CGRectMake(bounds.origin.x + start, bounds.origin.y, std::max<CGFloat>(0, bounds.size.width - start - kRightMargin),
                    bounds.size.height);
}

// Same area as at rest, so the text does not jump when editing starts.
CGRect loginInputView::editingRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }

void loginInputView::layoutSubviews() {
  UITextField::layoutSubviews();
  const CGRect b = bounds();
  // The icon gets its frame only here; in a field 40 high its top is (40 - 18) / 2 = 11.
  if (iconView_) iconView_->setFrame(CGRectMake(5, (b.size.height - kIconSize) / 2, kIconSize, kIconSize));
  CGRect caption = placeholderLable_->frame();
  caption.size.height = b.size.height;
  placeholderLable_->setFrame(caption);
}
