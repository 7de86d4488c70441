/*
 * Follows a touch over a control and turns it into control events for the registered targets. The
 * touch handlers update the inside, tracking and highlighted flags, call the tracking hooks a
 * subclass may override, and then send the events. Hooks and actions are foreign code that may let
 * go of the control, so the methods that run them first take a reference to it.
 */
#include "platform/ui/UIControl.h"

#include <algorithm>

#include "platform/ui/UITouch.h"

void UIControl::addTarget(Action action, unsigned events, const void* target) {
  // An empty action or event mask is dropped, so a stored entry can be called and can match
  // something.
  if (action && events) targets_.push_back({std::move(action), events, target});
}

void UIControl::removeTarget(const void* target, unsigned events) {
  for (auto& t : targets_) {
    // Only the given bits go: an entry for TouchDown and TouchUpInside keeps TouchUpInside when
    // TouchDown is removed.
    if (target == nullptr || t.target == target) t.events &= ~events;
  }
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [](const Target& t) { return t.events == 0; }),
                 targets_.end());
}

unsigned UIControl::allControlEvents() const {
  unsigned all = 0;
  for (auto& t : targets_) all |= t.events;
  return all;
}

void UIControl::sendActionsForControlEvents(unsigned events, UIEvent* event) {
  auto keep = sharedView();
  // The loop runs over a copy because an action may add or remove targets, which could invalidate
  // iterators into targets_. An entry removed by an earlier action is still called in this round.
  auto targets = targets_;
  for (auto& t : targets) {
    if (t.events & events) t.action(*this, event);
  }
}

void UIControl::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  // Cleared directly, not through setHighlighted, so that stateDidChange runs once, with both
  // flags already in place.
  if (!e) highlighted_ = false;
  stateDidChange();
}

void UIControl::setSelected(bool s) {
  if (selected_ == s) return;
  selected_ = s;
  stateDidChange();
}

void UIControl::setHighlighted(bool h) {
  if (highlighted_ == h) return;
  highlighted_ = h;
  stateDidChange();
}

unsigned UIControl::state() const {
  unsigned s = UIControlStateNormal;
  if (highlighted_) s |= UIControlStateHighlighted;
  if (!enabled_) s |= UIControlStateDisabled;
  if (selected_) s |= UIControlStateSelected;
  return s;
}

bool UIControl::beginTrackingWithTouch(UITouch&, UIEvent*) { return true; }
bool UIControl::continueTrackingWithTouch(UITouch&, UIEvent*) { return true; }
void UIControl::endTrackingWithTouch(UITouch*, UIEvent*) {}
void UIControl::cancelTrackingWithEvent(UIEvent*) {}

bool UIControl::insideForTracking(CGPoint p) const {
  // Negative insets grow the rectangle: bounds of 100 by 40 at the origin reach from (-70, -70) to
  // (170, 110).
  CGRect r = CGRectInset(bounds(), -kTouchInsideMargin, -kTouchInsideMargin);
  return CGRectContainsPoint(r, p);
}

UIView* UIControl::hitTest(CGPoint point, UIEvent* event) {
  if (!enabled_) return nullptr;
  return UIView::hitTest(point, event);
}

void UIControl::touchesBegan(const UITouchSet& touches, UIEvent* event) {
  if (touches.empty() || !enabled_) return;
  auto keep = sharedView();
  UITouch& touch = *touches.front();
  touchInside_ = true;
  // Touch-down is sent whatever the hook answers; false stops the later drag events and the end or
  // cancel hook.
  tracking_ = beginTrackingWithTouch(touch, event);
  setHighlighted(true);
  unsigned events = UIControlEventTouchDown;
  if (touch.tapCount() > 1) events |= UIControlEventTouchDownRepeat;
  sendActionsForControlEvents(events, event);
}

void UIControl::touchesMoved(const UITouchSet& touches, UIEvent* event) {
  if (touches.empty() || !enabled_) return;
  auto keep = sharedView();
  UITouch& touch = *touches.front();
  // Kept to detect a crossing: a touch that leaves sends DragOutside and DragExit in one mask.
  bool wasInside = touchInside_;
  touchInside_ = insideForTracking(touch.locationInView(this));
  setHighlighted(touchInside_);
  if (!tracking_) return;
  // When the hook returns false, the events of this move still go out; the next move sends none.
  tracking_ = continueTrackingWithTouch(touch, event);
  unsigned events = touchInside_ ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside;
  if (wasInside != touchInside_) events |= touchInside_ ? UIControlEventTouchDragEnter : UIControlEventTouchDragExit;
  sendActionsForControlEvents(events, event);
}

void UIControl::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  if (touches.empty()) return;
  auto keep = sharedView();
  UITouch& touch = *touches.front();
  touchInside_ = insideForTracking(touch.locationInView(this));
  setHighlighted(false);
  bool wasTracking = tracking_;
  // Cleared before the hooks run, so isTracking() is already false inside them.
  tracking_ = false;
  if (!enabled_) {
    // Disabled during the touch: the touch no longer acts, but the tracking it
    // started still ends.
    touchInside_ = false;
    if (wasTracking) cancelTrackingWithEvent(event);
    return;
  }
  if (wasTracking) endTrackingWithTouch(&touch, event);
  sendActionsForControlEvents(touchInside_ ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside, event);
  touchInside_ = false;
}

void UIControl::touchesCancelled(const UITouchSet&, UIEvent* event) {
  auto keep = sharedView();
  setHighlighted(false);
  bool wasTracking = tracking_;
  tracking_ = false;
  touchInside_ = false;
  if (wasTracking) cancelTrackingWithEvent(event);
  sendActionsForControlEvents(UIControlEventTouchCancel, event);
}
