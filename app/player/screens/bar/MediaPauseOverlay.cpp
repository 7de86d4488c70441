/*
 * Builds a hidden, half-transparent layer with a centred play button and passes each tap to the
 * function it was given; showing and hiding are left to the owner.
 */
#include "app/player/screens/bar/MediaPauseOverlay.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"

MediaPauseOverlay::MediaPauseOverlay(CGRect frame) : UIView(frame) {}

std::shared_ptr<MediaPauseOverlay> MediaPauseOverlay::create(CGRect bounds, std::function<void()> play) {
  auto overlay = std::make_shared<MediaPauseOverlay>(bounds);
  overlay->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  overlay->setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.6));
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  // Centres the button: in a width of 480 its left edge is (480 - 57) / 2 = 211.5.
  button->setFrame(CGRectMake((bounds.size.width - kButtonSide) / 2, (bounds.size.height - kButtonSide) / 2,
                              kButtonSide, kButtonSide));
  // With all four margins flexible the button stays centred when the layer resizes with its
  // parent.
  button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                              UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  button->setImage(UIImage::imageNamed(kPlayImage), UIControlStateNormal);
  // The button keeps the function, so whatever it captures must stay valid as long as the layer
  // can be tapped. An empty function makes the tap do nothing.
  button->addTarget([play = std::move(play)](UIControl&, UIEvent*) {
    if (play) play();
  }, UIControlEventTouchUpInside);
  overlay->addSubview(button);
  overlay->setHidden(true);
  return overlay;
}
