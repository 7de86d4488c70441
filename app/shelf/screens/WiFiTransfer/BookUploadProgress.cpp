/*
 * Draws the bar by hand in two fills, with each setter storing its value and asking for a redraw.
 */
#include "app/shelf/screens/WiFiTransfer/BookUploadProgress.h"

#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

BookUploadProgress::BookUploadProgress(CGRect frame) : UIView(frame) {}

void BookUploadProgress::setProgress(double progress) {
  // A rejected value leaves the previous progress showing.
  if (progress < 0 || progress > 1) return;
  progress_ = progress;
  setNeedsDisplay();
}

void BookUploadProgress::setForegroundColor(const UIColor& color) {
  foregroundColor_ = color;
  setNeedsDisplay();
}

void BookUploadProgress::drawRect(CGRect) {
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!context) return;
  const CGRect whole = bounds();
  context->setFillColor(backgroundColor().value_or(UIColor::clearColor()));
  // The background must go first, since the done part is painted over it; at 0.25 a bar 220 wide
  // is filled to 55.
  context->fillRect(whole);
  context->setFillColor(foregroundColor_);
  context->fillRect(CGRectMake(0, 0, whole.size.width * progress_, whole.size.height));
}
