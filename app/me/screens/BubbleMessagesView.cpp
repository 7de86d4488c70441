/*
 * Makes the send button, turns keyboard curves into animation options and draws outlined avatars.
 * It keeps no state: the circle and square forms both go through imageAsCircle and differ only in
 * the path and in clipping.
 */
#include "app/me/screens/BubbleMessagesView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/NSBundle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr CGFloat kAvatarBorderWidth = 1;

UIColor avatarBorderColor() { return UIColor::colorWithWhite(0.8); }  // hue 0, saturation 0, brightness 0.8

}  // namespace

std::shared_ptr<UIButton> BubbleMessagesView::defaultSendButton() {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  const std::string title = NSBundle::mainBundle().localizedStringForKey("发送", "发送");
  for (unsigned state : {UIControlStateNormal, UIControlStateHighlighted, UIControlStateDisabled})
    button->setTitle(title, state);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  const UIColor grey = UIColor::colorWithWhite(0.4, 1);
  // Only the normal state gets a colour here; the screen's setSendEnabled later recolours that
  // state together with the border.
  button->setTitleColor(grey, UIControlStateNormal);
  button->layer().setBorderColor(grey);
  button->layer().setBorderWidth(1);
  // Divided by the screen scale, so the radius is 3 pixels on any screen: 1.5 points at scale 2.
  button->layer().setCornerRadius(3.0 / UIScreen::mainScreen().scale());
  button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
  return button;
}

int BubbleMessagesView::animationOptionsForCurve(int curve) {
  if (curve < 0 || curve > 3) return 0;
  // UIKit keeps the curve in the option bits from 16 up, so curve 2 becomes 131072. Curve 0 also
  // gives 0, the same result as a value out of range.
  return curve << 16;
}

std::shared_ptr<UIImage> BubbleMessagesView::circleImageWithSize(const std::shared_ptr<UIImage>& picture,
                                                                 CGFloat diameter) {
  return imageAsCircle(picture, true, diameter, avatarBorderColor(), kAvatarBorderWidth, CGSizeMake(0, 1));
}

std::shared_ptr<UIImage> BubbleMessagesView::squareImageWithSize(const std::shared_ptr<UIImage>& picture,
                                                                 CGFloat diameter) {
  return imageAsCircle(picture, false, diameter, avatarBorderColor(), kAvatarBorderWidth, CGSizeMake(0, 1));
}

std::shared_ptr<UIImage> BubbleMessagesView::imageAsCircle(const std::shared_ptr<UIImage>& picture, bool circle,
                                                           CGFloat diameter, const UIColor& borderColor,
                                                           CGFloat borderWidth, CGSize /*shadowOffset*/) {
  if (!picture || diameter <= 0) return nullptr;
  // For a diameter of 50 the margin is 7.5: the canvas is 57.5 across and the picture's square
  // runs from 7.5 to 50, leaving 7.5 free on every side.
  const CGFloat margin = 0.15 * diameter;
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(diameter + margin, diameter + margin), false, 0);
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!context) return nullptr;
  const CGRect square = CGRectMake(margin, margin, diameter - margin, diameter - margin);
  context->beginPath();
  if (circle) context->addEllipseInRect(square);
  else context->addRect(square);
  context->setFillColor(borderColor);
  context->setStrokeColor(borderColor);
  context->setLineWidth(borderWidth);
  // The stroke is centred on the path, so half its width lies outside the square or circle. It is
  // drawn before the clip and the picture: the clip would cut off that outer half, and the picture
  // then covers only the inner one. The fill shows through where the picture is transparent.
  context->drawPath(kCGPathFillStroke);
  if (circle) {
    context->beginPath();
    context->addEllipseInRect(square);
    context->clip();
  }
  // The picture is stretched to the square, so one that is not square loses its proportions.
  picture->drawInRect(square);
  return UIGraphicsTakeImageAndEndImageContext();
}
