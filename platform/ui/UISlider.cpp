/*
 * Keeps a value within a range and shows it as a thumb over two track views. Colours and pictures
 * go through applyLook; geometry goes through placeParts, which puts the thumb where value_ falls
 * and divides the track there. Touches run the other way: valueAtX inverts the thumb geometry to
 * turn a finger position into a value, and setValue stores it and moves the parts. Setting a value
 * from code sends no action; the touch handlers do that.
 */
#include "platform/ui/UISlider.h"

#include <algorithm>

#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITouch.h"

UISlider::UISlider(CGRect frame) : UIControl(frame) {
  minTrack_ = std::make_shared<UIImageView>(CGRectZero);
  maxTrack_ = std::make_shared<UIImageView>(CGRectZero);
  thumb_ = std::make_shared<UIImageView>(CGRectZero);
  // Added in this order so that the thumb lies above both tracks. The parts take no touches
  // themselves, which leaves tracking to the slider.
  for (auto* part : {&minTrack_, &maxTrack_, &thumb_}) {
    (*part)->setUserInteractionEnabled(false);
    addSubview(*part);
  }
  applyLook();
  placeParts();
}

UISlider::~UISlider() = default;

float UISlider::clamp(float v) const { return std::clamp(v, min_, std::max(min_, max_)); }

void UISlider::setValue(float value, bool animated) {
  // The value changes at once; only the movement of the parts is animated.
  value_ = clamp(value);
  if (animated) UIView::animateWithDuration(kAnimationDuration, [this] { placeParts(); });
  else UIView::performWithoutAnimation([this] { placeParts(); });
}

void UISlider::setMinimumValue(float v) {
  min_ = v;
  // The limit just set wins and pushes the other one along. With a range of 0 to 1, a new minimum
  // of 5 makes the maximum 5 too, and setValue then lifts the value to 5.
  if (max_ < min_) max_ = min_;
  setValue(value_);
}

void UISlider::setMaximumValue(float v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  setValue(value_);
}

void UISlider::setMinimumTrackTintColor(std::optional<UIColor> color) {
  minTint_ = color;
  applyLook();
}
void UISlider::setMaximumTrackTintColor(std::optional<UIColor> color) {
  maxTint_ = color;
  applyLook();
}
void UISlider::setThumbTintColor(std::optional<UIColor> color) {
  thumbTint_ = color;
  applyLook();
}
void UISlider::setThumbImage(UIImagePtr image, unsigned) {
  thumbImage_ = std::move(image);
  applyLook();
  setNeedsLayout();
}
void UISlider::setMinimumTrackImage(UIImagePtr image, unsigned) {
  minImage_ = std::move(image);
  applyLook();
  setNeedsLayout();
}
void UISlider::setMaximumTrackImage(UIImagePtr image, unsigned) {
  maxImage_ = std::move(image);
  applyLook();
  setNeedsLayout();
}

void UISlider::applyLook() {
  UIColor blue = tintColor().value_or(UIColor::systemBlueColor());
  minTrack_->setImage(minImage_);
  maxTrack_->setImage(maxImage_);
  thumb_->setImage(thumbImage_);
  minTrack_->setBackgroundColor(minImage_ ? std::nullopt : std::optional<UIColor>(minTint_.value_or(blue)));
  maxTrack_->setBackgroundColor(
      maxImage_ ? std::nullopt : std::optional<UIColor>(maxTint_.value_or(UIColor::colorWithRGB255(183, 183, 183))));
  if (thumbImage_) {
    thumb_->setBackgroundColor(std::nullopt);
    thumb_->layer().setShadowOpacity(0);
  } else {
    thumb_->setBackgroundColor(thumbTint_.value_or(UIColor::whiteColor()));
    thumb_->layer().setCornerRadius(kThumbSide / 2);
    thumb_->layer().setBorderWidth(0.5);
    thumb_->layer().setBorderColor(UIColor::colorWithWhite(0, 0.1));
    thumb_->layer().setShadowOpacity(0.25);
    thumb_->layer().setShadowOffset({0, 3});
    thumb_->layer().setShadowRadius(3);
  }
}

CGRect UISlider::trackRectForBounds(CGRect bounds) const {
  CGFloat h = minImage_ ? minImage_->size().height : kTrackHeight;
  return CGRectMake(bounds.origin.x + 2, bounds.origin.y + (bounds.size.height - h) / 2, bounds.size.width - 4, h);
}

CGRect UISlider::thumbRectForBounds(CGRect bounds, CGRect trackRect, float value) const {
  CGSize side = thumbImage_ ? thumbImage_->size() : CGSize{kThumbSide, kThumbSide};
  float span = max_ - min_;
  // An empty range has no span to divide by, so the thumb rests at the left end.
  CGFloat fraction = span > 0 ? (value - min_) / span : 0;
  // The thumb stays inside the track: its centre runs from half a thumb in from the
  // left end to half a thumb in from the right end.
  CGFloat travel = std::max<CGFloat>(0, trackRect.size.width + 4 - side.width);
  // The 2 and 4 undo the track's own inset, so the thumb can reach the edges of the bounds. For a
  // width of 200 the track starts at 2 and is 196 wide, travel is 196 + 4 - 28 = 172, and a
  // fraction of 0.5 gives x = 86, centre 100.
  CGFloat x = trackRect.origin.x - 2 + travel * fraction;
  return CGRectMake(x, bounds.origin.y + (bounds.size.height - side.height) / 2, side.width, side.height);
}

void UISlider::placeParts() {
  CGRect b = bounds();
  CGRect track = trackRectForBounds(b);
  CGRect thumb = thumbRectForBounds(b, track, value_);
  // The two tracks meet under the thumb's centre, where the thumb hides the join.
  CGFloat split = CGRectGetMidX(thumb);
  minTrack_->setFrame(CGRectMake(track.origin.x, track.origin.y, split - track.origin.x, track.size.height));
  maxTrack_->setFrame(CGRectMake(split, track.origin.y, CGRectGetMaxX(track) - split, track.size.height));
  minTrack_->layer().setCornerRadius(minImage_ ? 0 : track.size.height / 2);
  maxTrack_->layer().setCornerRadius(maxImage_ ? 0 : track.size.height / 2);
  thumb_->setFrame(thumb);
}

void UISlider::layoutSubviews() { placeParts(); }

float UISlider::valueAtX(CGFloat x) const {
  CGRect b = bounds();
  CGRect track = trackRectForBounds(b);
  // Asking for the thumb at both limits, rather than repeating the arithmetic, keeps this in step
  // with a subclass that overrides the rectangles.
  CGRect lo = thumbRectForBounds(b, track, min_);
  CGRect hi = thumbRectForBounds(b, track, max_);
  CGFloat from = CGRectGetMidX(lo), to = CGRectGetMidX(hi);
  if (to <= from) return min_;
  // With centres running from 14 to 186 and a range of 0 to 1, x = 57 gives 43 / 172 = 0.25.
  // Positions beyond the ends are clamped.
  return clamp(min_ + static_cast<float>((x - from) / (to - from)) * (max_ - min_));
}

bool UISlider::beginTrackingWithTouch(UITouch& touch, UIEvent*) {
  CGPoint p = touch.locationInView(this);
  CGRect thumb = thumb_->frame();
  // Only the thumb (with a little room around it) is grabbed.
  if (!CGRectContainsPoint(CGRectInset(thumb, -10, -10), p)) return false;
  valueAtTouchDown_ = value_;
  // Subtracted from later finger positions, so a thumb grabbed off centre doesn't jump to the
  // finger.
  grabOffset_ = p.x - CGRectGetMidX(thumb);
  return true;
}

bool UISlider::continueTrackingWithTouch(UITouch& touch, UIEvent*) {
  float before = value_;
  setValue(valueAtX(touch.locationInView(this).x - grabOffset_));
  if (continuous_ && value_ != before) sendActionsForControlEvents(UIControlEventValueChanged);
  return true;
}

void UISlider::endTrackingWithTouch(UITouch* touch, UIEvent*) {
  float before = value_;
  if (touch) setValue(valueAtX(touch->locationInView(this).x - grabOffset_));
  // In continuous mode the moves have already reported, so only a last change made here counts.
  // Otherwise the whole drag is compared with its start, and a thumb brought back to where it
  // began sends nothing.
  bool changed = continuous_ ? value_ != before : value_ != valueAtTouchDown_;
  if (changed) sendActionsForControlEvents(UIControlEventValueChanged);
}
