/*
 * Runs the spinner in two phases: a repeating timer lengthens the arc through grow, then
 * startTurning hands over to an endless layer animation that needs no more redrawing. animating_
 * covers both phases, while isTurning is true in the second alone. stopAnimating ends either phase
 * and clears the state for a fresh start.
 */
#include "app/widgets/DOVezuruZevoduvIred.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"

namespace {
constexpr double kFramesPerSecond = 30;
}

DOVezuruZevoduvIred::DOVezuruZevoduvIred(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::clearColor());
  setOpaque(false);
  setUserInteractionEnabled(false);
  setContentMode(UIViewContentModeRedraw);
  setHidden(true);
}

DOVezuruZevoduvIred::~DOVezuruZevoduvIred() {
  if (growTimer_) growTimer_->invalidate();
}

void DOVezuruZevoduvIred::setLineColor(const UIColor& color) {
  lineColor_ = color;
  setNeedsDisplay();
}

bool DOVezuruZevoduvIred::isTurning() const { return layer().animationForKey(kTurnAnimationKey) != nullptr; }

void DOVezuruZevoduvIred::startAnimating() {
  if (animating_) return;
  animating_ = true;
  setHidden(false);
  sweep_ = 0;
  growStart_ = Clock::nowSeconds();
  setNeedsDisplay();
  // The timer's block holds the view weakly, so a running timer does not keep it alive; if the
  // view is gone, the next tick ends the timer.
  std::weak_ptr<UIView> weak = sharedView();
  growTimer_ = NSTimer::scheduledTimerWithTimeInterval(1 / kFramesPerSecond, true, [weak](NSTimer& timer) {
    auto self = std::static_pointer_cast<DOVezuruZevoduvIred>(weak.lock());
    if (!self) {
      timer.invalidate();
      return;
    }
    self->grow();
  });
}

void DOVezuruZevoduvIred::grow() {
  // Progress comes from elapsed time, not from counting ticks, so late ticks do not slow the
  // growth. After 0.25 s it is 0.5 and sweep_ is 0.375, an arc of 135 degrees.
  double progress = std::clamp((Clock::nowSeconds() - growStart_) / kGrowDuration, 0.0, 1.0);
  sweep_ = kFullSweep * progress;
  setNeedsDisplay();
  if (progress < 1) return;
  growTimer_->invalidate();
  growTimer_.reset();
  startTurning();
}

void DOVezuruZevoduvIred::startTurning() {
  auto turn = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
  turn->fromValue = 0.0;
  // A full turn ends where it began, so repeats join without a jump, and linear timing keeps the
  // speed even across them.
  turn->toValue = 2 * M_PI;
  turn->duration = kTurnDuration;
  turn->repeatCount = INFINITY;
  turn->timingFunction = CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kLinear);
  layer().addAnimation(turn, kTurnAnimationKey);
}

void DOVezuruZevoduvIred::stopAnimating() {
  if (growTimer_) growTimer_->invalidate();
  growTimer_.reset();
  layer().removeAnimationForKey(kTurnAnimationKey);
  animating_ = false;
  sweep_ = 0;
  setHidden(true);
}

void DOVezuruZevoduvIred::drawRect(CGRect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c || sweep_ <= 0) return;
  CGRect b = bounds();
  CGFloat lineWidth = std::max(1.5, std::min(b.size.width, b.size.height) / 10);
  // Half the line width is taken off so that the stroke stays within the bounds. A 40 x 40 view
  // gets a line of 4 and a radius of 18; at 10 x 10 the minimum line of 1.5 applies.
  CGFloat radius = std::min(b.size.width, b.size.height) / 2 - lineWidth / 2;
  if (radius <= 0) return;
  CGPoint centre = CGRectGetCenter(b);
  const double start = -M_PI / 2;
  c->setStrokeColor(lineColor_);
  c->setLineWidth(lineWidth);
  c->setLineCap(kCGLineCapRound);
  c->beginPath();
  c->addArc(centre.x, centre.y, radius, start, start + sweep_ * 2 * M_PI, true);
  c->strokePath();
}
