/*
 * Builds small view parts for video rows; the helpers keep no state and do not depend on each
 * other.
 */
#include "app/openclass/screens/VideoRowParts.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

std::shared_ptr<UILabel> VideoRowParts::label(UIView& parent, double size, const UIColor& colour) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(colour);
  label->setBackgroundColor(UIColor::clearColor());
  parent.addSubview(label);
  return label;
}

std::shared_ptr<UIImageView> VideoRowParts::framedCover(CGRect frame) {
  auto cover = std::make_shared<UIImageView>(frame);
  // One pixel expressed in points: at a scale of 2 the width is 0.5, at 3 a third.
  cover->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  cover->layer().setBorderColor(UIColor::colorWithRGB255(178, 178, 178));
  return cover;
}

UIImagePtr VideoRowParts::coverPlaceholder() {
  auto picture = UIImage::imageNamed("class_video_default_background.png");
  // A missing picture gives null, so callers must be ready for no placeholder.
  return picture ? picture->stretchableImageWithLeftCapWidth(4, 4) : nullptr;
}
