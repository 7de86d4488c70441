#include "app/me/AboutParts.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

namespace AboutParts {

std::shared_ptr<UILabel> label(CGRect frame, const std::string& text, CGFloat size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

std::shared_ptr<UIView> line(CGRect frame) {
  auto view = std::make_shared<UIView>(frame);
  view->setBackgroundColor(UIColor::colorWithWhite(0.85));
  return view;
}

}  // namespace AboutParts
