#include "platform/ui/UIPanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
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
  if (samples_.empty()) return {};
  const Sample& last = samples_.back();
  // While the pan runs, fingers that have not moved since the last sample are still
  // there now; once it is over, the velocity is the one it ended with.
  const bool running = state() == UIGestureRecognizerStateBegan || state() == UIGestureRecognizerStateChanged;
  const double now = running ? std::max(Clock::nowSeconds(), last.time) : last.time;
  const double from = now - kVelocityWindow;
  if (last.time < from) return {};  // at rest for the whole window
  // Where the fingers were at the window's start: between the samples around it, or
  // where they went down when that was later.
  CGPoint start = samples_.front().point;
  double startTime = samples_.front().time;
  for (size_t i = 1; i < samples_.size(); ++i) {
    const Sample& a = samples_[i - 1];
    const Sample& b = samples_[i];
    if (b.time < from) continue;
    if (a.time <= from) {
      const double f = b.time > a.time ? (from - a.time) / (b.time - a.time) : 1;
      start = {a.point.x + (b.point.x - a.point.x) * f, a.point.y + (b.point.y - a.point.y) * f};
      startTime = from;
    }
    break;
  }
  const double dt = now - startTime;
  if (dt <= 0) return {};
  return toView({(last.point.x - start.x) / dt, (last.point.y - start.y) / dt}, view);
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
  // The one sample before the window is kept: the window starts between it and the next.
  while (samples_.size() > 2 && samples_[1].time <= t - kVelocityWindow) samples_.pop_front();
  if (state() == UIGestureRecognizerStatePossible) {
    if (numberOfTouches() >= minTouches_ && std::hypot(p.x - origin_.x, p.y - origin_.y) >= kHysteresis) {
      setState(UIGestureRecognizerStateBegan);
    }
  } else {
    setState(UIGestureRecognizerStateChanged);
  }
}

void UIPanGestureRecognizer::touchesEnded(const UITouchSet& touches, UIEvent*) {
  if (numberOfTouches() > 0) return;
  // The fingers rested where they last moved until they were lifted.
  if (!samples_.empty() && !touches.empty()) samples_.push_back({samples_.back().point, touches.front()->timestamp()});
  if (state() == UIGestureRecognizerStatePossible) setState(UIGestureRecognizerStateFailed);
  else setState(UIGestureRecognizerStateEnded);
}

void UIPanGestureRecognizer::reset() { samples_.clear(); }
