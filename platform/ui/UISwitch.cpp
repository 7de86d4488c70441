/*
 * Draws a switch as a rounded view with a sliding thumb, and keeps the committed state on_ apart
 * from the displayed state shownOn_. A drag changes only what is shown; the touch's end commits it
 * through setOn, and a cancelled touch shows on_ again. Each change of look ends in applyLook,
 * which works out everything from the current fields.
 */
#include "platform/ui/UISwitch.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UITouch.h"

UISwitch::UISwitch(CGRect frame) : UIControl(CGRectMake(frame.origin.x, frame.origin.y, kWidth, kHeight)) {
  thumb_ = std::make_shared<UIView>(CGRectMake(kThumbInset, kThumbInset, kHeight - 2 * kThumbInset,
                                               kHeight - 2 * kThumbInset));
  thumb_->setUserInteractionEnabled(false);
  thumb_->layer().setCornerRadius((kHeight - 2 * kThumbInset) / 2);
  thumb_->layer().setShadowOpacity(0.3);
  thumb_->layer().setShadowOffset({0, 2});
  thumb_->layer().setShadowRadius(2);
  addSubview(thumb_);
  layer().setCornerRadius(kHeight / 2);
  layer().setBorderWidth(1.5);
  applyLook();
}

void UISwitch::setFrame(CGRect frame) {
  UIControl::setFrame(CGRectMake(frame.origin.x, frame.origin.y, kWidth, kHeight));
}

void UISwitch::setOn(bool on, bool animated) {
  on_ = on;
  show(on, animated);
}

void UISwitch::setOnTintColor(const UIColor& color) {
  onTint_ = color;
  applyLook();
}

void UISwitch::setOffTintColor(const UIColor& color) {
  offTint_ = color;
  applyLook();
}

void UISwitch::setThumbTintColor(const UIColor& color) {
  thumbTint_ = color;
  applyLook();
}

void UISwitch::show(bool shownOn, bool animated) {
  shownOn_ = shownOn;
  if (animated) UIView::animateWithDuration(kAnimationDuration, [this] { applyLook(); });
  else UIView::performWithoutAnimation([this] { applyLook(); });
}

void UISwitch::applyLook() {
  CGFloat side = kHeight - 2 * kThumbInset;
  CGFloat width = pressed_ ? side + kThumbStretch : side;
  // While pressed, the thumb widens towards the middle: when on, x moves left by the stretch so
  // that the right edge stays put.
  CGFloat x = shownOn_ ? kWidth - kThumbInset - width : kThumbInset;
  thumb_->setFrame(CGRectMake(x, kThumbInset, width, side));
  thumb_->setBackgroundColor(thumbTint_);
  setBackgroundColor(shownOn_ ? onTint_ : UIColor::whiteColor());
  layer().setBorderColor(shownOn_ ? onTint_ : offTint_);
}

void UISwitch::layoutSubviews() { UIView::performWithoutAnimation([this] { applyLook(); }); }

bool UISwitch::beginTrackingWithTouch(UITouch& touch, UIEvent*) {
  pressed_ = true;
  dragged_ = false;
  touchStartX_ = touch.locationInView(this).x;
  show(shownOn_, true);
  return true;
}

bool UISwitch::continueTrackingWithTouch(UITouch& touch, UIEvent*) {
  CGFloat x = touch.locationInView(this).x;
  // Once the finger has passed the slop the touch stays a drag, even if it comes back.
  if (std::abs(x - touchStartX_) >= kDragSlop) dragged_ = true;
  if (!dragged_) return true;
  bool side = x > kWidth / 2;
  if (side != shownOn_) show(side, true);
  return true;
}

void UISwitch::endTrackingWithTouch(UITouch*, UIEvent*) {
  pressed_ = false;
  bool was = on_;
  // A tap flips the state, while a drag takes the side last shown. Dragging over and back
  // therefore leaves on_ as it was and sends no action.
  setOn(dragged_ ? shownOn_ : !on_, true);
  if (on_ != was) sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISwitch::cancelTrackingWithEvent(UIEvent*) {
  // Clearing pressed_ first lets this redraw shrink the thumb again.
  pressed_ = false;
  show(on_, true);
}
