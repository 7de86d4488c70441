#include "platform/ui/UIPanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/UIView.h"

namespace {
CGPoint toView(CGPoint windowVector, const UIView* view) {
  if (!view) return windowVector;
  CGPoint a = view->convertPointFromView({0, 0}, nullptr), b = view->convertPointFromView(windowVector, nullptr);
  return {b.x - a.x, b.y - a.y};
}
}  // namespace

CGPoint UIPanGestureRecognizer::translationInView(const UIView* view) const {
  CGPoint now = locationInView(nullptr);
  return toView({now.x - origin_.x, now.y - origin_.y}, view);
}

void UIPanGestureRecognizer::setTranslation(CGPoint translation, const UIView* view) {
  CGPoint now = locationInView(nullptr);
  CGPoint t = view ? CGPoint{view->convertPointToView(translation, nullptr).x - view->convertPointToView({0, 0}, nullptr).x,
                             view->convertPointToView(translation, nullptr).y - view->convertPointToView({0, 0}, nullptr).y}
                   : translation;
  origin_ = {now.x - t.x, now.y - t.y};
}

CGPoint UIPanGestureRecognizer::velocityInView(const UIView* view) const {
  if (samples_.size() < 2) return {};
  const Sample& a = samples_.front();
  const Sample& b = samples_.back();
  double dt = b.time - a.time;
  if (dt <= 0) return {};
  return toView({(b.point.x - a.point.x) / dt, (b.point.y - a.point.y) / dt}, view);
}

void UIPanGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent*) {
  if (numberOfTouches() > maxTouches_) {
    if (state() == UIGestureRecognizerStatePossible) setState(UIGestureRecognizerStateFailed);
    return;
  }
  origin_ = locationInView(nullptr);
  samples_.clear();
  samples_.push_back({origin_, touches.empty() ? 0 : touches.front()->timestamp()});
}

void UIPanGestureRecognizer::touchesMoved(const UITouchSet& touches, UIEvent*) {
  CGPoint p = locationInView(nullptr);
  double t = touches.empty() ? 0 : touches.front()->timestamp();
  samples_.push_back({p, t});
  while (samples_.size() > 2 && t - samples_.front().time > 0.1) samples_.pop_front();
  if (state() == UIGestureRecognizerStatePossible) {
    if (numberOfTouches() >= minTouches_ && std::hypot(p.x - origin_.x, p.y - origin_.y) >= kHysteresis) {
      setState(UIGestureRecognizerStateBegan);
    }
  } else {
    setState(UIGestureRecognizerStateChanged);
  }
}

void UIPanGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {
  if (numberOfTouches() > 0) return;
  if (state() == UIGestureRecognizerStatePossible) setState(UIGestureRecognizerStateFailed);
  else setState(UIGestureRecognizerStateEnded);
}

void UIPanGestureRecognizer::reset() { samples_.clear(); }
