/*
 * Settles which recognizers may act on a touch and when the touch reaches its view. Recognizers
 * join as weak members; when one recognizes or fails, those waiting for it are told, and a
 * recognition also excludes rivals on the same touch. Touch phases held back are queued, and
 * settling sends them on once no recognizer delays them, then resets finished recognizers and
 * drops those out of play.
 */
#include "platform/ui/internal/GestureArena.h"

#include <algorithm>

#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"

namespace ui_internal {

GestureArena& GestureArena::shared() {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static GestureArena* arena = new GestureArena();
  return *arena;
}

void GestureArena::join(const std::shared_ptr<UIGestureRecognizer>& r) { members_.push_back(r); }

// The result owns its recognizers, so loops over it are unaffected when a callback changes the
// member list.
std::vector<std::shared_ptr<UIGestureRecognizer>> GestureArena::members() {
  std::vector<std::shared_ptr<UIGestureRecognizer>> out;
  for (auto& w : members_) {
    if (auto r = w.lock()) out.push_back(r);
  }
  return out;
}

void GestureArena::recognized(UIGestureRecognizer& winner) {
  for (auto& other : members()) {
    if (other.get() == &winner || other->state() != UIGestureRecognizerStatePossible) continue;
    // Waiting is tested first: a recognizer that requires the winner to fail gets its answer here
    // instead of being excluded as a rival.
    if (other->waitsFor(winner)) {
      other->requiredRecognizerSettled(winner, true);
    } else if (other->sharesTouchWith(winner) && !UIGestureRecognizer::simultaneous(winner, *other)) {
      other->excludedBy(winner);
    }
  }
}

void GestureArena::failed(UIGestureRecognizer& loser) {
  for (auto& other : members()) {
    if (other.get() != &loser && other->waitsFor(loser)) other->requiredRecognizerSettled(loser, false);
  }
}

bool GestureArena::deliveryDelayed(const UITouch& touch) {
  for (auto& w : touch.gestureRecognizers()) {
    auto r = w.lock();
    if (r && r->isEnabled() && r->delaysTouchesBegan() && r->state() == UIGestureRecognizerStatePossible &&
        r->isInPlay()) {
      return true;
    }
  }
  return false;
}

void GestureArena::deliverToView(const std::shared_ptr<UITouch>& touch, UITouchPhase phase) {
  if (touch->deliveryCancelled) return;
  auto* view = touch->view();
  if (!view) return;
  // Keeps the view alive if its handler removes it from the hierarchy.
  auto keep = view->sharedView();
  UITouchSet set{touch};
  UIEvent event(set, touch->timestamp());
  switch (phase) {
    case UITouchPhaseBegan:
      touch->viewSawBegin = true;
      view->touchesBegan(set, &event);
      break;
    case UITouchPhaseMoved:
      if (touch->viewSawBegin) view->touchesMoved(set, &event);
      break;
    case UITouchPhaseEnded:
      // A view hears of an end or a cancel only if it saw the touch begin, and only one of the
      // two.
      if (touch->viewSawBegin && !touch->viewSawEnd) view->touchesEnded(set, &event);
      touch->viewSawEnd = true;
      break;
    case UITouchPhaseCancelled:
      if (touch->viewSawBegin && !touch->viewSawEnd) view->touchesCancelled(set, &event);
      touch->viewSawEnd = true;
      break;
    default:
      break;
  }
}

void GestureArena::hold(const std::shared_ptr<UITouch>& touch, UITouchPhase phase) { held_.push_back({touch, phase}); }

bool GestureArena::isHolding(const UITouch& touch) const {
  for (auto& h : held_) {
    if (h.touch.get() == &touch) return true;
  }
  return false;
}

void GestureArena::cancelViewDelivery(const UITouchSet& touches) {
  for (auto& t : touches) {
    if (t->deliveryCancelled) continue;
    held_.erase(std::remove_if(held_.begin(), held_.end(), [&](const Held& h) { return h.touch == t; }), held_.end());
    if (t->viewSawBegin && !t->viewSawEnd) deliverToView(t, UITouchPhaseCancelled);
    // Set last, because delivery returns early once the flag is on and the cancel above would be
    // lost.
    t->deliveryCancelled = true;
  }
}

void GestureArena::settle() {
  // Held deliveries go out, in order, once no recognizer delays their touch.
  for (size_t i = 0; i < held_.size();) {
    if (deliveryDelayed(*held_[i].touch)) {
      ++i;
      continue;
    }
    // Copied and removed before delivery, since the view's handler can change the queue. The index
    // stays, as the next entry moves into this place: with A delayed at 0, B's began and ended
    // both go out from index 1.
    Held h = held_[i];
    held_.erase(held_.begin() + static_cast<long>(i));
    deliverToView(h.touch, h.phase);
  }
  // Runs before the pruning below, which thus sees each recognizer's state after its reset.
  for (auto& r : members()) r->resetIfDone();
  members_.erase(std::remove_if(members_.begin(), members_.end(),
                                [](auto& w) {
                                  auto r = w.lock();
                                  return !r || !r->isInPlay();
                                }),
                 members_.end());
}

// Held phases are discarded without reaching their views, and no cancel is sent.
void GestureArena::clear() {
  members_.clear();
  held_.clear();
}

}  // namespace ui_internal
