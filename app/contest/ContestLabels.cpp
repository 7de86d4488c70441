#include "app/contest/ContestLabels.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UILabel.h"

namespace ContestLabels {

std::shared_ptr<UILabel> label(CGRect frame, const std::string& text, CGFloat fontSize, const UIColor& colour) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(getDefaultFontWithSize(fontSize));
  label->setTextColor(colour);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

const UIColor& greyText() {
  static const UIColor colour = UIColor::colorWithWhite(0.4, 1);
  return colour;
}

}  // namespace ContestLabels
