/*
 * Insets the text by kSideInset and places the placeholder by its measured height. From system
 * version 7 on, layoutSubviews lets the base class lay out first and then overrides the
 * placeholder label's frame.
 */
#include "app/widgets/CustomTextField.h"

#include "platform/core/DeviceProfile.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr CGFloat kSideInset = 10;
}

CGRect CustomTextField::placeholderRectForBounds(CGRect bounds) const {
  if (DeviceProfile::current().systemMajorVersion() < 7) return UITextField::placeholderRectForBounds(bounds);
  // A space replaces an empty placeholder so that a line height can still be measured. With bounds
  // 40 high and a line of 20, the rectangle starts at 10.
  const CGFloat height = font() ? sizeWithFont(placeholder().empty() ? " " : placeholder(), font()).height : 0;
  return CGRectMake(kSideInset, (bounds.size.height - height) / 2, bounds.size.width, bounds.size.height);
}

CGRect CustomTextField::textRectForBounds(CGRect bounds) const {
  return CGRectMake(kSideInset, bounds.origin.y, bounds.size.width - 2 * kSideInset, bounds.size.height);
}

// Sharing the rectangle keeps the text from shifting when editing begins.
CGRect CustomTextField::editingRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }

void CustomTextField::layoutSubviews() {
  UITextField::layoutSubviews();
  UILabel* label = placeholderLabel();
  if (DeviceProfile::current().systemMajorVersion() >= 7 && font()) {
    // The placeholder is drawn into its rectangle from the top, as text drawn into
    // a rectangle is; the label would centre it in the rectangle's whole height.
    const CGRect r = placeholderRectForBounds(bounds());
    const CGFloat height = sizeWithFont(placeholder().empty() ? " " : placeholder(), font()).height;
    label->setFrame(CGRectMake(r.origin.x, r.origin.y, r.size.width, height));
  }
  // Without a colour of its own the label keeps the style set by the base class.
  if (!placeColor_) return;
  label->setTextColor(*placeColor_);
  if (font()) label->setFont(font());
  label->setLineBreakMode(NSLineBreakByTruncatingTail);
  label->setTextAlignment(textAlignment());
}
