/*
 * Draws the label's text inside the rectangle that textRectForBounds gives.
 */
#include "app/shelf/uishelf/gridsview/VCLableView.h"

void VCLableView::drawTextInRect(CGRect rect) {
  UILabel::drawTextInRect(textRectForBounds(rect, numberOfLines()));
}
