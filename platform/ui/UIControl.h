/*
 * Declares the bit masks of control events and states and the base class of controls. An owner
 * registers actions for a mask of events; the touch methods, or a subclass on its own, send
 * events, and an entry is called when its mask shares a bit with them. Enabled, selected and
 * highlighted are separate flags that are joined into one mask on request, and subclasses hook in
 * at the tracking methods and at stateDidChange.
 */
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "platform/ui/UIView.h"

// Each event is one bit, so a registration or a send can name several at once with |.
enum UIControlEvents : unsigned {
  UIControlEventTouchDown = 1u << 0,
  UIControlEventTouchDownRepeat = 1u << 1,
  UIControlEventTouchDragInside = 1u << 2,
  UIControlEventTouchDragOutside = 1u << 3,
  UIControlEventTouchDragEnter = 1u << 4,
  UIControlEventTouchDragExit = 1u << 5,
  UIControlEventTouchUpInside = 1u << 6,
  UIControlEventTouchUpOutside = 1u << 7,
  UIControlEventTouchCancel = 1u << 8,
  UIControlEventValueChanged = 1u << 12,
  UIControlEventEditingDidBegin = 1u << 16,
  UIControlEventEditingChanged = 1u << 17,
  UIControlEventEditingDidEnd = 1u << 18,
  UIControlEventEditingDidEndOnExit = 1u << 19,
  // Covers bits 0 to 11, so ValueChanged at bit 12 does not count as a touch event.
  UIControlEventAllTouchEvents = 0x00000FFFu,
  // Bits 16 to 19, the four editing events above.
  UIControlEventAllEditingEvents = 0x000F0000u,
  UIControlEventAllEvents = 0xFFFFFFFFu,
};

enum UIControlState : unsigned {
  // Normal is the absence of the other bits, so test it with ==, not with &. Highlighted and
  // selected together give 1 | 4 = 5.
  UIControlStateNormal = 0,
  UIControlStateHighlighted = 1u << 0,
  UIControlStateDisabled = 1u << 1,
  UIControlStateSelected = 1u << 2,
};

enum UIControlContentHorizontalAlignment {
  UIControlContentHorizontalAlignmentCenter, UIControlContentHorizontalAlignmentLeft,
  UIControlContentHorizontalAlignmentRight, UIControlContentHorizontalAlignmentFill,
};
enum UIControlContentVerticalAlignment {
  UIControlContentVerticalAlignmentCenter, UIControlContentVerticalAlignmentTop,
  UIControlContentVerticalAlignmentBottom, UIControlContentVerticalAlignmentFill,
};

// A view that tracks a touch and sends actions for control events. Targets are held
// weakly; an action is a member function taking nothing, the sender, or the sender
// and the event. A touch still counts as inside within kTouchInsideMargin of the bounds.
class UIControl : public UIView {
 public:
  using UIView::UIView;
  using Action = std::function<void(UIControl& sender, UIEvent* event)>;
  static constexpr CGFloat kTouchInsideMargin = 70;

  // The control owns the action and what it captures, so a captured shared_ptr lives as long as
  // the entry. `target` serves only as the key for removeTarget. Registering twice makes two
  // entries, and both are called.
  void addTarget(Action action, unsigned events, const void* target = nullptr);
  // The argument list is chosen at compile time, longest first. The sender is passed as
  // UIControl&, so a method that takes a reference to a subclass fits none of the forms and does
  // not compile.
  template <class T, class M>
  void addTarget(const std::shared_ptr<T>& target, M method, unsigned events) {
    std::weak_ptr<T> weak = target;
    addTarget(
        [weak, method](UIControl& sender, UIEvent* event) {
          // The lock keeps the target alive during the call. Once the target is gone the action
          // does nothing, but its entry stays, and allControlEvents still counts it, until
          // removeTarget.
          auto t = weak.lock();
          if (!t) return;
          if constexpr (std::is_invocable_v<M, T&, UIControl&, UIEvent*>) std::invoke(method, *t, sender, event);
          else if constexpr (std::is_invocable_v<M, T&, UIControl&>) std::invoke(method, *t, sender);
          else std::invoke(method, *t);
        },
        events, target.get());
  }
  // nullptr removes every target of the events.
  void removeTarget(const void* target, unsigned events);
  unsigned allControlEvents() const;
  // `event` is null when code sends the events without a touch, so actions that take it must
  // expect that.
  void sendActionsForControlEvents(unsigned events, UIEvent* event = nullptr);

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  unsigned state() const;
  bool isTracking() const { return tracking_; }
  bool isTouchInside() const { return touchInside_; }

  UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
  void setContentHorizontalAlignment(UIControlContentHorizontalAlignment a) { hAlign_ = a; setNeedsLayout(); }
  UIControlContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
  void setContentVerticalAlignment(UIControlContentVerticalAlignment a) { vAlign_ = a; setNeedsLayout(); }

  // Tracking hooks; returning false ends the tracking.
  virtual bool beginTrackingWithTouch(UITouch& touch, UIEvent* event);
  virtual bool continueTrackingWithTouch(UITouch& touch, UIEvent* event);
  virtual void endTrackingWithTouch(UITouch* touch, UIEvent* event);
  // Also called when a tracked touch ends on a control that was disabled in the meantime, so what
  // beginTrackingWithTouch set up has to be undone here too.
  virtual void cancelTrackingWithEvent(UIEvent* event);

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
  UIView* hitTest(CGPoint point, UIEvent* event) override;
  bool isPreventingAncestorTaps() const override { return true; }

 protected:
  // A change of enabled, selected or highlighted (buttons restyle here).
  virtual void stateDidChange() {}

 private:
  struct Target {
    Action action;
    unsigned events;
    // An address to compare, not to dereference: nothing here keeps the object alive.
    const void* target;
  };
  bool insideForTracking(CGPoint point) const;

  std::vector<Target> targets_;
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  // Independent of touchInside_: a touch can be tracked while it is outside.
  bool tracking_ = false;
  bool touchInside_ = false;
  UIControlContentHorizontalAlignment hAlign_ = UIControlContentHorizontalAlignmentCenter;
  UIControlContentVerticalAlignment vAlign_ = UIControlContentVerticalAlignmentCenter;
};
