#pragma once

// Private to platform/ui: the recognizers taking part in the current touches, and
// touch deliveries to views held back while a recognizer delays them.

#include <memory>
#include <vector>

#include "platform/ui/UITouch.h"

class UIGestureRecognizer;

namespace ui_internal {

class GestureArena {
 public:
  static GestureArena& shared();

  void join(const std::shared_ptr<UIGestureRecognizer>& recognizer);
  std::vector<std::shared_ptr<UIGestureRecognizer>> members();
  // After a recognizer recognized: the others it excludes fail.
  void recognized(UIGestureRecognizer& winner);
  // After a recognizer failed: those waiting for it go on.
  void failed(UIGestureRecognizer& loser);
  // Resets finished recognizers, hands held-back touches to their views.
  void settle();

  // Held-back view deliveries.
  void hold(const std::shared_ptr<UITouch>& touch, UITouchPhase phase);
  bool isHolding(const UITouch& touch) const;
  // The view of the touch gets it now (unless a recognizer took it).
  static void deliverToView(const std::shared_ptr<UITouch>& touch, UITouchPhase phase);
  static bool deliveryDelayed(const UITouch& touch);
  // A recognizer that cancels touches in its view took these.
  void cancelViewDelivery(const UITouchSet& touches);
  void clear();

 private:
  struct Held {
    std::shared_ptr<UITouch> touch;
    UITouchPhase phase;
  };
  std::vector<std::weak_ptr<UIGestureRecognizer>> members_;
  std::vector<Held> held_;
};

}  // namespace ui_internal
