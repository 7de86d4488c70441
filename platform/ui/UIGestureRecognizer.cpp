/*
 * Drives a gesture recognizer from its first touch to its reset. dispatchTouches records the
 * touches and calls the touch handlers, and state changes go through setState. A recognition there
 * must pass the delegate, the view, the required recognizers and rivals on the same touches; it
 * then commits and sends the actions, or waits in deferred_ until requiredRecognizerSettled
 * decides. The shared GestureArena is told of joining, recognition and failure. Recognizers must
 * be owned by a shared_ptr, because shared_from_this is used along the way.
 */
#include "platform/ui/UIGestureRecognizer.h"

#include <algorithm>

#include "platform/ui/UIView.h"
#include "platform/ui/internal/GestureArena.h"

UIGestureRecognizer::~UIGestureRecognizer() { cancelTimers(); }

void UIGestureRecognizer::addTarget(Action action, const void* target) {
  // Empty actions are dropped here, which lets sendActions call each entry without checking it.
  if (action) targets_.push_back({std::move(action), target});
}

// A null target removes every action, whatever target it was added with.
void UIGestureRecognizer::removeTarget(const void* target) {
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [&](const Target& t) { return target == nullptr || t.target == target; }),
                 targets_.end());
}

void UIGestureRecognizer::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Disabling in mid-gesture ends it: one that had begun is cancelled and its targets hear of it,
  // while one still undecided fails without sending actions.
  if (!enabled && inPlay_) {
    if (state_ == UIGestureRecognizerStateBegan || state_ == UIGestureRecognizerStateChanged) {
      setState(UIGestureRecognizerStateCancelled);
    } else if (state_ == UIGestureRecognizerStatePossible) {
      setState(UIGestureRecognizerStateFailed);
    }
    ui_internal::GestureArena::shared().settle();
  }
}

void UIGestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<UIGestureRecognizer>& other) {
  // A recognizer requiring itself would stay pending on its own possible state, so that is
  // ignored. The list is read through weak references and does not keep the others alive.
  if (other && other.get() != this) required_.push_back(other);
}

CGPoint UIGestureRecognizer::locationInView(const UIView* view) const {
  // The fingers still down; after the last lift, where the last ones went up.
  UITouchSet active;
  for (auto& t : touches_) {
    if (t->phase() != UITouchPhaseEnded && t->phase() != UITouchPhaseCancelled) active.push_back(t);
  }
  const UITouchSet& set = active.empty() ? touches_ : active;
  if (set.empty()) return {};
  if (active.empty()) return set.back()->locationInView(view);
  // The average of the fingers still down: touches at (10, 20) and (30, 40) give (20, 30).
  CGPoint sum;
  for (auto& t : set) {
    CGPoint p = t->locationInView(view);
    sum.x += p.x;
    sum.y += p.y;
  }
  return {sum.x / set.size(), sum.y / set.size()};
}

size_t UIGestureRecognizer::numberOfTouches() const {
  size_t n = 0;
  for (auto& t : touches_) {
    if (t->phase() != UITouchPhaseEnded && t->phase() != UITouchPhaseCancelled) ++n;
  }
  return n;
}

CGPoint UIGestureRecognizer::locationOfTouch(size_t index, const UIView* view) const {
  return index < touches_.size() ? touches_[index]->locationInView(view) : CGPoint{};
}

void UIGestureRecognizer::touchesBegan(const UITouchSet&, UIEvent*) {}
void UIGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent*) {}
void UIGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent*) {}
void UIGestureRecognizer::touchesCancelled(const UITouchSet&, UIEvent*) {
  if (state_ == UIGestureRecognizerStateBegan || state_ == UIGestureRecognizerStateChanged) {
    setState(UIGestureRecognizerStateCancelled);
  } else if (state_ == UIGestureRecognizerStatePossible) {
    setState(UIGestureRecognizerStateFailed);
  }
}

void UIGestureRecognizer::dispatchTouches(UITouchPhase phase, const UITouchSet& touches, UIEvent* event) {
  if (!enabled_ || !view_) return;
  if (phase == UITouchPhaseBegan) {
    // Joins the arena once per gesture; further fingers only add to touches_.
    if (!inPlay_) {
      inPlay_ = true;
      ui_internal::GestureArena::shared().join(shared_from_this());
    }
    // Touches are recorded before the state check below, so a recognizer that has already failed
    // still knows which fingers are down and is not reset until they lift.
    for (auto& t : touches) {
      if (std::find(touches_.begin(), touches_.end(), t) == touches_.end()) touches_.push_back(t);
    }
  }
  // A settled gesture ignores further touches, and so does one waiting in deferred_, whose outcome
  // now depends on the recognizers it requires.
  if (state_ == UIGestureRecognizerStateFailed || state_ == UIGestureRecognizerStateCancelled ||
      (state_ == UIGestureRecognizerStateEnded && isDiscrete()) || deferred_ != UIGestureRecognizerStatePossible) {
    return;
  }
  // Handlers can run actions that release the last outside reference, so this one keeps the object
  // alive until the call returns.
  auto keep = shared_from_this();
  switch (phase) {
    case UITouchPhaseBegan: touchesBegan(touches, event); break;
    case UITouchPhaseMoved: touchesMoved(touches, event); break;
    case UITouchPhaseEnded: touchesEnded(touches, event); break;
    case UITouchPhaseCancelled: touchesCancelled(touches, event); break;
    default: break;
  }
}

bool UIGestureRecognizer::isRecognizing() const {
  return state_ == UIGestureRecognizerStateBegan || state_ == UIGestureRecognizerStateChanged ||
         state_ == UIGestureRecognizerStateEnded;
}

bool UIGestureRecognizer::hasTouchesDown() const { return numberOfTouches() > 0; }

bool UIGestureRecognizer::sharesTouchWith(const UIGestureRecognizer& other) const {
  for (auto& t : touches_) {
    if (std::find(other.touches_.begin(), other.touches_.end(), t) != other.touches_.end()) return true;
  }
  return false;
}

bool UIGestureRecognizer::waitsFor(const UIGestureRecognizer& other) const {
  for (auto& w : required_) {
    if (w.lock().get() == &other) return true;
  }
  return false;
}

// One willing delegate is enough; each is asked with its own recognizer as the first argument.
bool UIGestureRecognizer::simultaneous(UIGestureRecognizer& a, UIGestureRecognizer& b) {
  auto da = a.delegate(), db = b.delegate();
  return (da && da->shouldRecognizeSimultaneouslyWithGestureRecognizer(a, b)) ||
         (db && db->shouldRecognizeSimultaneouslyWithGestureRecognizer(b, a));
}

// A required recognizer that has no part in the current gesture does not hold this one up; it must
// be in play and undecided.
bool UIGestureRecognizer::requiredStillPending() const {
  for (auto& w : required_) {
    auto r = w.lock();
    if (r && r->inPlay_ && r->state_ == UIGestureRecognizerStatePossible) return true;
  }
  return false;
}

bool UIGestureRecognizer::requiredRecognized() const {
  for (auto& w : required_) {
    auto r = w.lock();
    if (r && r->inPlay_ && r->isRecognizing()) return true;
  }
  return false;
}

// Recognition means leaving possible for began, or for ended if the recognizer is discrete, and
// only that passes the checks below. Other changes go to the switch, which ignores those that do
// not fit: a changed after a failure does nothing.
void UIGestureRecognizer::setState(UIGestureRecognizerState s) {
  auto keep = shared_from_this();
  bool recognizing = s == UIGestureRecognizerStateBegan || (s == UIGestureRecognizerStateEnded && isDiscrete());
  if (state_ == UIGestureRecognizerStatePossible && recognizing) {
    auto d = delegate();
    bool mayBegin = (!d || d->gestureRecognizerShouldBegin(*this)) && (!view_ || view_->gestureRecognizerShouldBegin(*this));
    // A control under a single tap keeps the tap for itself.
    if (mayBegin && isSingleTap()) {
      for (auto& t : touches_) {
        // Climbs from the touched view to just below this recognizer's own view, so a control's
        // own tap recognizer is not blocked by that control.
        for (UIView* v = t->view(); v && v != view_; v = v->superview()) {
          if (v->isPreventingAncestorTaps()) mayBegin = false;
        }
      }
    }
    if (!mayBegin || requiredRecognized()) {
      setState(UIGestureRecognizerStateFailed);
      return;
    }
    for (auto& other : ui_internal::GestureArena::shared().members()) {
      if (other.get() != this && other->isRecognizing() && sharesTouchWith(*other) && !simultaneous(*this, *other)) {
        setState(UIGestureRecognizerStateFailed);
        return;
      }
    }
    // The state stays possible while waiting; only deferred_ remembers whether began or ended is
    // to be committed.
    if (requiredStillPending()) {
      deferred_ = s;
      return;
    }
    commitRecognition(s);
    return;
  }
  switch (s) {
    case UIGestureRecognizerStatePossible:
      return;
    case UIGestureRecognizerStateChanged:
      if (state_ == UIGestureRecognizerStateBegan || state_ == UIGestureRecognizerStateChanged) {
        state_ = s;
        sendActions();
      }
      return;
    case UIGestureRecognizerStateEnded:
    case UIGestureRecognizerStateCancelled:
      if (state_ == UIGestureRecognizerStateBegan || state_ == UIGestureRecognizerStateChanged) {
        state_ = s;
        sendActions();
      }
      return;
    case UIGestureRecognizerStateFailed:
      // Failing twice is harmless, and the arena hears of it once.
      if (state_ == UIGestureRecognizerStateFailed) return;
      state_ = s;
      // A leftover deferred state would make resetIfDone refuse the reset and dispatchTouches drop
      // later touches.
      deferred_ = UIGestureRecognizerStatePossible;
      cancelTimers();
      ui_internal::GestureArena::shared().failed(*this);
      return;
    case UIGestureRecognizerStateBegan:
      return;
  }
}

// The state is set before the arena is told and the actions run, so code called from either
// already sees this recognizer as recognizing.
void UIGestureRecognizer::commitRecognition(UIGestureRecognizerState s) {
  deferred_ = UIGestureRecognizerStatePossible;
  state_ = s;
  if (cancelsTouchesInView_) ui_internal::GestureArena::shared().cancelViewDelivery(touches_);
  ui_internal::GestureArena::shared().recognized(*this);
  sendActions();
}

void UIGestureRecognizer::requiredRecognizerSettled(UIGestureRecognizer&, bool recognized) {
  if (deferred_ == UIGestureRecognizerStatePossible) return;
  if (recognized) {
    setState(UIGestureRecognizerStateFailed);
    return;
  }
  // With two required recognizers, the first failure changes nothing while the second is
  // undecided; the last one to settle releases the wait.
  if (requiredStillPending()) return;
  // Copied because commitRecognition clears deferred_, and the state is needed again afterwards.
  UIGestureRecognizerState s = deferred_;
  if (requiredRecognized()) {
    setState(UIGestureRecognizerStateFailed);
    return;
  }
  commitRecognition(s);
  // A continuous recognizer that ended while waiting reports its end as well.
  if (s == UIGestureRecognizerStateBegan && !hasTouchesDown()) setState(UIGestureRecognizerStateEnded);
}

// Only an undecided recognizer gives way; one that has already begun carries on.
void UIGestureRecognizer::excludedBy(UIGestureRecognizer&) {
  if (state_ == UIGestureRecognizerStatePossible) setState(UIGestureRecognizerStateFailed);
}

void UIGestureRecognizer::sendActions() {
  // Works on a copy, since an action may add or remove targets while the loop runs.
  auto targets = targets_;
  for (auto& t : targets) t.action(*this);
}

void UIGestureRecognizer::resetIfDone() {
  // Waits for the last finger to lift, so a failed recognizer cannot start afresh in the middle of
  // the same touch sequence.
  if (!inPlay_ || hasTouchesDown() || deferred_ != UIGestureRecognizerStatePossible) return;
  bool done = state_ == UIGestureRecognizerStateEnded || state_ == UIGestureRecognizerStateCancelled ||
              state_ == UIGestureRecognizerStateFailed;
  if (!done) return;
  cancelTimers();
  state_ = UIGestureRecognizerStatePossible;
  touches_.clear();
  inPlay_ = false;
  // Runs last, when the state is possible again and the old touches are gone.
  reset();
}

void UIGestureRecognizer::performAfter(double seconds, std::function<void()> task) {
  // The timer holds a weak reference, so it neither prolongs the recognizer's life nor runs the
  // task after its end.
  std::weak_ptr<UIGestureRecognizer> weak = weak_from_this();
  timers_.push_back(RunLoop::main().performAfter(seconds, [weak, task = std::move(task)] {
    if (auto self = weak.lock()) {
      task();
      // A task may change the state with no touch event following it, so the arena is settled
      // here.
      ui_internal::GestureArena::shared().settle();
    }
  }));
}

void UIGestureRecognizer::cancelTimers() {
  for (auto& t : timers_) t.cancel();
  timers_.clear();
}
