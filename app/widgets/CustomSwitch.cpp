/*
 * Builds a switch from a track, two pictures and a thumb, and turns touches into a state. on_
 * holds the state, while showOn and showOff change just the look. During a touch the look follows
 * the finger and on_ stays as it was; endTrackingWithTouch then settles the state through setOn.
 * setOn informs the delegate, and the value-changed event is sent after it, from the touch path
 * alone.
 */
#include "app/widgets/CustomSwitch.h"

#include "platform/core/Clock.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITouch.h"

CustomSwitch::CustomSwitch(CGRect frame) : UIControl(frame) {
  const CGFloat w = frame.size.width, h = frame.size.height;
  setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin |
                      UIViewAutoresizingFlexibleBottomMargin);

  backgroundView_ = std::make_shared<UIView>(CGRectMake(0, 0, w, h));
  backgroundView_->setBackgroundColor(offColor_);
  backgroundView_->layer().setBorderColor(borderColor_);
  backgroundView_->layer().setBorderWidth(1);
  backgroundView_->layer().setCornerRadius(2);
  backgroundView_->setUserInteractionEnabled(false);
  addSubview(backgroundView_);

  onImageView_ = std::make_shared<UIImageView>(CGRectMake(0, 0, w - h, h));
  onImageView_->setContentMode(UIViewContentModeCenter);
  onImageView_->setAlpha(0);
  addSubview(onImageView_);

  offImageView_ = std::make_shared<UIImageView>(CGRectMake(h, 0, w - h, h));
  offImageView_->setContentMode(UIViewContentModeCenter);
  offImageView_->setAlpha(1);
  addSubview(offImageView_);

  // Added last so that it slides over the pictures. Like the track it ignores touches, which
  // leaves them to the control itself.
  thumbView_ = std::make_shared<UIView>(CGRectMake(1, 1, w / 2 - 1, h - 2));
  thumbView_->setBackgroundColor(thumbColor_);
  thumbView_->layer().setCornerRadius(2);
  thumbView_->setUserInteractionEnabled(false);
  thumbView_->layer().setMasksToBounds(false);
  addSubview(thumbView_);
}

CustomSwitch::~CustomSwitch() = default;

void CustomSwitch::animate(bool animated, const std::function<void()>& changes) {
  if (!animated) {
    changes();
    return;
  }
  // Starting from the current state lets a new change take over from one still running, as happens
  // when the finger crosses the middle and back, without a jump.
  UIView::animateWithDuration(kAnimationDuration, 0,
                              UIViewAnimationOptionBeginFromCurrentState | UIViewAnimationOptionCurveEaseOut, changes,
                              nullptr);
}

void CustomSwitch::setOn(bool on, bool animated) {
  // Stored before the delegate is called, so a delegate that reads on() sees the new state.
  // Calling setOn again from the delegate would call the delegate again.
  on_ = on;
  if (on) showOn(animated);
  else showOff(animated);
  if (auto d = delegate()) d->didCustomSwitchChanged(on);
}

void CustomSwitch::showOn(bool animated) {
  const CGFloat w = bounds().size.width, b = thumbWidth();
  // At rest the thumb ends 1 point before the right edge; under a finger it stops kTrackingShift
  // left of the middle. With a width of 50, b is 24 and x is 25 at rest, or 20 while tracking.
  const CGFloat x = isTracking() ? w / 2 - kTrackingShift : w - (b + 1);
  animate(animated, [this, x, b] {
    CGRect f = thumbView_->frame();
    f.origin.x = x;
    f.size.width = b;
    thumbView_->setFrame(f);
    backgroundView_->setBackgroundColor(onColor_);
    backgroundView_->layer().setBorderColor(onColor_);
    onImageView_->setAlpha(1);
    offImageView_->setAlpha(0);
  });
}

void CustomSwitch::showOff(bool animated) {
  animate(animated, [this] {
    CGRect f = thumbView_->frame();
    f.origin.x = 1;
    thumbView_->setFrame(f);
    backgroundView_->setBackgroundColor(offColor_);
    backgroundView_->layer().setBorderColor(borderColor_);
    onImageView_->setAlpha(0);
    offImageView_->setAlpha(1);
  });
}

void CustomSwitch::setOnColor(const UIColor& color) {
  onColor_ = color;
  // During a touch the track belongs to the tracking code, so the new colour is just stored and
  // used by the next showOn.
  if (on_ && !isTracking()) {
    backgroundView_->setBackgroundColor(color);
    backgroundView_->layer().setBorderColor(color);
  }
}

void CustomSwitch::setOffColor(const UIColor& color) {
  offColor_ = color;
  if (!on_ && !isTracking()) {
    backgroundView_->setBackgroundColor(color);
    backgroundView_->layer().setBorderColor(color);
  }
}

void CustomSwitch::setBorderColor(const UIColor& color) {
  borderColor_ = color;
  // While on, the border takes onColor_, so the new colour waits for showOff.
  if (!on_) backgroundView_->layer().setBorderColor(color);
}

void CustomSwitch::setThumbColor(const UIColor& color) {
  thumbColor_ = color;
  thumbView_->setBackgroundColor(color);
}

void CustomSwitch::setShadowColor(const UIColor& color) {
  shadowColor_ = color;
  thumbView_->layer().setShadowColor(color);
}

void CustomSwitch::setOnImage(UIImagePtr image) {
  onImage_ = image;
  onImageView_->setImage(std::move(image));
}

void CustomSwitch::setOffImage(UIImagePtr image) {
  offImage_ = image;
  offImageView_->setImage(std::move(image));
}

void CustomSwitch::setIsRounded(bool rounded) {
  isRounded_ = rounded;
  const CGFloat h = bounds().size.height;
  backgroundView_->layer().setCornerRadius(rounded ? h / 2 : 2);
  // The thumb is 2 points lower than the track, so its radius is 1 less: for a height of 30 the
  // radii are 15 and 14.
  thumbView_->layer().setCornerRadius(rounded ? h / 2 - 1 : 2);
}

bool CustomSwitch::beginTrackingWithTouch(UITouch&, UIEvent*) {
  startTime_ = Clock::nowSeconds();
  const CGFloat w = bounds().size.width;
  animate(true, [this, w] {
    CGRect f = thumbView_->frame();
    f.origin.x = on_ ? w / 2 : 1;
    f.size.width = w / 2 - 1;
    thumbView_->setFrame(f);
    // The track takes the on colour as soon as it is pressed, even when the switch is off; ending
    // or cancelling the touch sets the colour for the final state.
    backgroundView_->setBackgroundColor(onColor_);
  });
  return true;
}

bool CustomSwitch::continueTrackingWithTouch(UITouch& touch, UIEvent*) {
  if (touch.locationInView(this).x > bounds().size.width / 2) showOn(true);
  else showOff(true);
  return true;
}

void CustomSwitch::endTrackingWithTouch(UITouch* touch, UIEvent*) {
  const bool before = on_;
  bool next;
  // A tap toggles wherever the finger is, so the side is not looked at.
  if (Clock::nowSeconds() - startTime_ <= kTapDuration) {
    CGRect f = thumbView_->frame();
    f.size.width = thumbWidth();
    thumbView_->setFrame(f);
    next = !on_;
  } else {
    // Without a touch object a long press ends as off.
    next = touch && touch->locationInView(this).x > bounds().size.width / 2;
  }
  setOn(next, true);
  if (next != before) sendActionsForControlEvents(UIControlEventValueChanged);
}

void CustomSwitch::cancelTrackingWithEvent(UIEvent*) {
  // on_ was not changed during tracking, so it still tells which look to restore; neither the
  // delegate nor the event is involved.
  if (on_) showOn(true);
  else showOff(true);
}
