#include "app/widgets/CustomTextField.h"

#include "platform/core/DeviceProfile.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UILabel.h"

namespace {
constexpr CGFloat kSideInset = 10;
}

CGRect CustomTextField::placeholderRectForBounds(CGRect bounds) const {
  if (DeviceProfile::current().systemMajorVersion() < 7) return UITextField::placeholderRectForBounds(bounds);
  const CGFloat height = font() ? sizeWithFont(placeholder().empty() ? " " : placeholder(), font()).height : 0;
  return CGRectMake(kSideInset, (bounds.size.height - height) / 2, bounds.size.width, bounds.size.height);
}

CGRect CustomTextField::textRectForBounds(CGRect bounds) const {
  return CGRectMake(kSideInset, bounds.origin.y, bounds.size.width - 2 * kSideInset, bounds.size.height);
}

CGRect CustomTextField::editingRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }

void CustomTextField::layoutSubviews() {
  UITextField::layoutSubviews();
  if (!placeColor_) return;
  UILabel* label = placeholderLabel();
  label->setTextColor(*placeColor_);
  if (font()) label->setFont(font());
  label->setLineBreakMode(NSLineBreakByTruncatingTail);
  label->setTextAlignment(textAlignment());
}
