/*
 * Shrinks the given rectangle to the one the text needs, then lets UILabel draw there.
 */
#include "app/shelf/screens/gridsview/VCLableView.h"

void VCLableView::drawTextInRect(CGRect rect) {
  UILabel::drawTextInRect(textRectForBounds(rect, numberOfLines()));
}
