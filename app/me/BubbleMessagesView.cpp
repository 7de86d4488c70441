#include "app/me/BubbleMessagesView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

std::shared_ptr<UIButton> BubbleMessagesView::defaultSendButton() {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  const std::string title = NSBundle::mainBundle().localizedStringForKey("发送", "发送");
  for (unsigned state : {UIControlStateNormal, UIControlStateHighlighted, UIControlStateDisabled})
    button->setTitle(title, state);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  const UIColor grey = UIColor::colorWithWhite(0.4, 1);
  button->setTitleColor(grey, UIControlStateNormal);
  button->layer().setBorderColor(grey);
  button->layer().setBorderWidth(1);
  button->layer().setCornerRadius(3.0 / UIScreen::mainScreen().scale());
  button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
  return button;
}

int BubbleMessagesView::animationOptionsForCurve(int curve) {
  if (curve < 0 || curve > 3) return 0;
  return curve << 16;
}
