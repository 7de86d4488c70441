#include "platform/ui/UIToolbar.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIScreen.h"

UIToolbar::UIToolbar() : UIToolbar(CGRectMake(0, 0, 320, kDefaultHeight)) {}

UIToolbar::UIToolbar(CGRect frame) : UIView(frame) { setContentMode(UIViewContentModeRedraw); }

void UIToolbar::drawRect(CGRect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  const CGRect b = bounds();
  c->setFillColor(UIColor::colorWithWhite(0.97, 1));
  c->fillRect(b);
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  c->setFillColor(UIColor::colorWithWhite(0.7, 1));
  c->fillRect(CGRectMake(0, b.size.height - pixel, b.size.width, pixel));
}

CGSize UIToolbar::sizeThatFits(CGSize size) const { return {size.width, kDefaultHeight}; }
