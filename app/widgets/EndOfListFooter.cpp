/*
 * Builds a list footer as a clear view with one centred label; the short form of make supplies the
 * standard text and a font size chosen by device, then calls the full form.
 */
#include "app/widgets/EndOfListFooter.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"

namespace EndOfListFooter {

std::shared_ptr<UIView> make(CGFloat width) {
  return make(width, kText, getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
}

std::shared_ptr<UIView> make(CGFloat width, const std::string& text, const UIFontPtr& font) {
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
  footer->setBackgroundColor(UIColor::clearColor());
  // At 20 high and 10 down, the label leaves 10 points free above and below.
  auto label = std::make_shared<UILabel>(CGRectMake(0, 10, width, 20));
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setFont(font);
  label->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
  label->setText(text);
  footer->addSubview(label);
  return footer;
}

}  // namespace EndOfListFooter
