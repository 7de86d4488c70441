/*
 * Turns content distances and table rows into finger touches in screen coordinates. A gesture is a
 * down(), any moveTo() steps and an up(), which share `finger_` and `at_`; the main run loop runs
 * after each down and move, so the views can react before the next touch. The pulls past an edge
 * leave the finger down until release().
 */
#include "tests/support/ScrollDriver.h"

#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"

namespace {

CGPoint toScreen(const UIView& view, CGPoint p) {
  CGPoint w = view.convertPointToView(p, nullptr);
  // With a null view the result is in window coordinates, so the window's own origin is added to
  // reach the screen's.
  if (UIWindow* window = view.window()) {
    w.x += window->frame().origin.x;
    w.y += window->frame().origin.y;
  }
  return w;
}

CGPoint plus(CGPoint a, CGPoint b) { return {a.x + b.x, a.y + b.y}; }

// The finger's path for a content move of `d`: the pan's hysteresis along the
// direction first (the content does not follow it), then the distance itself.
CGPoint hysteresisAlong(CGPoint d) {
  // {30, 40} has length 50 and gives 0.6 and 0.8 of the hysteresis. A zero distance has no
  // direction and would divide by zero, so it goes straight down.
  CGFloat len = std::hypot(d.x, d.y);
  if (len == 0) return {0, UIPanGestureRecognizer::kHysteresis};
  return {d.x / len * UIPanGestureRecognizer::kHysteresis, d.y / len * UIPanGestureRecognizer::kHysteresis};
}

}  // namespace

CGPoint ScrollDriver::startPoint() const {
  CGRect b = view_.bounds();
  return toScreen(view_, {CGRectGetMidX(b), CGRectGetMidY(b)});
}

void ScrollDriver::down(CGPoint screen) {
  at_ = screen;
  finger_ = UITouchInjector::shared().touchDown(screen);
  RunLoop::main().runFor(kStep);
}

void ScrollDriver::moveTo(CGPoint screen, double duration) {
  // 0.5 s makes 30 moves and 0.1 s makes 6; a duration below half a frame still makes one.
  int steps = std::max(1, static_cast<int>(std::lround(duration / kStep)));
  CGPoint from = at_;
  for (int i = 1; i <= steps; ++i) {
    CGFloat t = static_cast<CGFloat>(i) / steps;
    // The last step lands exactly on the target.
    at_ = i == steps ? screen : CGPoint{from.x + (screen.x - from.x) * t, from.y + (screen.y - from.y) * t};
    UITouchInjector::shared().touchMove(finger_, at_);
    RunLoop::main().runFor(kStep);
  }
}

void ScrollDriver::up(bool hold) {
  // `finger_` is -1 between gestures, so lifting twice does nothing.
  if (finger_ < 0) return;
  if (hold) {
    RunLoop::main().runFor(kHold);
    // Reports the same place again after the pause, so the last move before lifting covers no
    // distance.
    UITouchInjector::shared().touchMove(finger_, at_);
  }
  UITouchInjector::shared().touchUp(finger_, at_);
  finger_ = -1;
}

void ScrollDriver::drag(CGPoint distance, double duration) {
  down(startPoint());
  CGPoint h = hysteresisAlong(distance);
  moveTo(plus(at_, h), kStep);
  // `at_` already includes the hysteresis, so for {0, 100} the finger ends 100 points plus the
  // hysteresis below its start.
  moveTo(plus(at_, distance), duration);
  up(true);
}

void ScrollDriver::flick(CGPoint distance, double duration) {
  down(startPoint());
  CGPoint h = hysteresisAlong(distance);
  moveTo(plus(at_, h), kStep);
  moveTo(plus(at_, distance), duration);
  up(false);
}

void ScrollDriver::pullPastTop(CGFloat distance, double duration) {
  // From the resting offset to the edge the content follows the finger; past it the
  // rubber band asks for a longer pull.
  CGFloat toEdge = view_.contentOffset().y - view_.minimumContentOffset().y;
  // At offset 120 with a minimum of 0, a distance of 50 takes 120 points to the edge plus the
  // longer finger travel that the rubber band turns into 50.
  CGFloat pull = toEdge + UIScrollView::overshootForRubberBandDistance(distance, view_.bounds().size.height);
  down(startPoint());
  moveTo(plus(at_, {0, UIPanGestureRecognizer::kHysteresis}), kStep);
  moveTo(plus(at_, {0, pull}), duration);
}

void ScrollDriver::pullPastBottom(CGFloat distance, double duration) {
  CGFloat toEdge = view_.maximumContentOffset().y - view_.contentOffset().y;
  CGFloat pull = toEdge + UIScrollView::overshootForRubberBandDistance(distance, view_.bounds().size.height);
  down(startPoint());
  // The offset grows as the finger moves up, so both moves are negative here.
  moveTo(plus(at_, {0, -UIPanGestureRecognizer::kHysteresis}), kStep);
  moveTo(plus(at_, {0, -pull}), duration);
}

void ScrollDriver::release() { up(true); }

void ScrollDriver::settle(double limit) {
  RunLoop::main().runUntilIdle();
  for (double t = 0; t < limit && (view_.isDecelerating() || view_.isTracking() || view_.isZooming()); t += kStep) {
    RunLoop::main().runFor(kStep);
  }
  // An offset animation is not among the loop's conditions, so its full length is run in any case,
  // on top of `limit`.
  RunLoop::main().runFor(UIScrollView::kAnimationDuration + kStep);
}

TableDriver::TableDriver(UITableView& table) : ScrollDriver(table), table_(table) {}

CGPoint TableDriver::screenPoint(CGPoint inTable) const { return toScreen(table_, inTable); }

void TableDriver::tapPoint(CGPoint point, double hold) {
  down(screenPoint(point));
  RunLoop::main().runFor(hold);
  up(false);
  RunLoop::main().runFor(kStep);
}

void TableDriver::tapRow(const NSIndexPath& indexPath, double hold) {
  CGRect r = table_.rectForRowAtIndexPath(indexPath);
  tapPoint({CGRectGetMidX(r), CGRectGetMidY(r)}, hold);
}

void TableDriver::swipeRow(const NSIndexPath& indexPath) {
  CGRect r = table_.rectForRowAtIndexPath(indexPath);
  // The finger starts 20 points inside the right edge and travels 120 points left in 9 moves; the
  // hysteresis is part of those 120, not added as in drag().
  down(screenPoint({CGRectGetMaxX(r) - 20, CGRectGetMidY(r)}));
  moveTo(screenPoint({CGRectGetMaxX(r) - 140, CGRectGetMidY(r)}), 0.15);
  up(false);
  RunLoop::main().runFor(0.4);
}

void TableDriver::swipeRowBack(const NSIndexPath& indexPath) {
  CGRect r = table_.rectForRowAtIndexPath(indexPath);
  down(screenPoint({CGRectGetMinX(r) + 20, CGRectGetMidY(r)}));
  moveTo(screenPoint({CGRectGetMinX(r) + 140, CGRectGetMidY(r)}), 0.15);
  up(false);
  RunLoop::main().runFor(0.4);
}

void TableDriver::tapView(const UIView& view, double hold) {
  CGRect b = view.bounds();
  down(toScreen(view, {CGRectGetMidX(b), CGRectGetMidY(b)}));
  RunLoop::main().runFor(hold);
  up(false);
  RunLoop::main().runFor(kStep);
}

void TableDriver::dragReorderHandle(const NSIndexPath& indexPath, CGFloat dy, double duration) {
  auto* cell = table_.cellForRowAtIndexPath(indexPath);
  // Without a cell or a reorder control no touch is sent, and the caller is not told.
  if (!cell || !cell->reorderControl()) return;
  UIView* handle = cell->reorderControl();
  CGRect hb = handle->bounds();
  down(toScreen(*handle, {CGRectGetMidX(hb), CGRectGetMidY(hb)}));
  // The hysteresis takes the sign of `dy`, so that both moves go the same way: for -88 the finger
  // goes up by the hysteresis, then by 88 more.
  CGFloat h = dy < 0 ? -UIPanGestureRecognizer::kHysteresis : UIPanGestureRecognizer::kHysteresis;
  moveTo(plus(at_, {0, h}), kStep);
  moveTo(plus(at_, {0, dy}), duration);
  up(true);
  RunLoop::main().runFor(0.4);
}
