/*
 * Draws a bar by filling the whole rectangle with the background colour and then its left share
 * with the foreground colour.
 */
#include "app/widgets/FlatProgressView.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

FlatProgressView::FlatProgressView(CGRect frame, const UIColor& backGroundColor, const UIColor& foreGroundColor)
    : UIView(frame), backGroundColor_(backGroundColor), foreGroundColor_(foreGroundColor) {
  setBackgroundColor(UIColor::clearColor());
  setOpaque(false);
}

void FlatProgressView::setProgress(double progress) {
  // Written as a negated range test so that NaN is refused too; a refused value leaves the last
  // progress showing.
  if (!(progress >= 0 && progress <= 1)) return;
  progress_ = progress;
  setNeedsDisplay();
}

void FlatProgressView::drawRect(CGRect rect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  c->setFillColor(backGroundColor_);
  c->fillRect(rect);
  c->setFillColor(foreGroundColor_);
  c->fillRect(CGRectMake(rect.origin.x, rect.origin.y, rect.size.width * progress_, rect.size.height));
}
