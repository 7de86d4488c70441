#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/core/CGGeometry.h"
#include "platform/ui/UITouch.h"

class UIView;
class UIGestureRecognizer;

enum UIGestureRecognizerState {
  UIGestureRecognizerStatePossible,
  UIGestureRecognizerStateBegan,
  UIGestureRecognizerStateChanged,
  UIGestureRecognizerStateEnded,
  UIGestureRecognizerStateCancelled,
  UIGestureRecognizerStateFailed,
  UIGestureRecognizerStateRecognized = UIGestureRecognizerStateEnded,
};

// Every operation is optional; the defaults are the platform's answers.
class UIGestureRecognizerDelegate {
 public:
  virtual ~UIGestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer&) { return true; }
  virtual bool shouldReceiveTouch(UIGestureRecognizer&, UITouch&) { return true; }
  virtual bool shouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer&, UIGestureRecognizer&) {
    return false;
  }
};

// Turns the touches on a view (and its subviews) into a gesture. Recognizers see
// touches before the view does; the one that recognizes first wins unless a delegate
// allows simultaneous recognition, and a recognizer may wait for others to fail.
// Subclasses implement the touch methods and move `state`; the arbitration lives here.
class UIGestureRecognizer : public std::enable_shared_from_this<UIGestureRecognizer> {
 public:
  using Action = std::function<void(UIGestureRecognizer&)>;

  UIGestureRecognizer() = default;
  explicit UIGestureRecognizer(Action action) { addTarget(std::move(action)); }
  // initWithTarget:action: — the target is held weakly; the action is a member function
  // taking the recognizer, or none.
  template <class T, class M>
  UIGestureRecognizer(const std::shared_ptr<T>& target, M method) {
    addTarget(target, method);
  }
  virtual ~UIGestureRecognizer();

  void addTarget(Action action, const void* target = nullptr);
  template <class T, class M>
  void addTarget(const std::shared_ptr<T>& target, M method) {
    std::weak_ptr<T> weak = target;
    addTarget(
        [weak, method](UIGestureRecognizer& r) {
          if (auto t = weak.lock()) {
            if constexpr (std::is_invocable_v<M, T&, UIGestureRecognizer&>) std::invoke(method, *t, r);
            else std::invoke(method, *t);
          }
        },
        target.get());
  }
  void removeTarget(const void* target);

  UIGestureRecognizerState state() const { return state_; }
  UIView* view() const { return view_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool v) { cancelsTouchesInView_ = v; }
  bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
  void setDelaysTouchesBegan(bool v) { delaysTouchesBegan_ = v; }
  bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
  void setDelaysTouchesEnded(bool v) { delaysTouchesEnded_ = v; }
  std::shared_ptr<UIGestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIGestureRecognizerDelegate> d) { delegate_ = std::move(d); }
  // This one recognizes only once `other` has failed.
  void requireGestureRecognizerToFail(const std::shared_ptr<UIGestureRecognizer>& other);

  // The centroid of the touches being tracked.
  CGPoint locationInView(const UIView* view) const;
  size_t numberOfTouches() const;
  CGPoint locationOfTouch(size_t index, const UIView* view) const;

  // Hooks for subclasses.
  virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
  virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
  virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
  virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);
  virtual void reset() {}
  // A discrete recognizer goes from possible straight to recognized (tap, swipe).
  virtual bool isDiscrete() const { return false; }
  // A plain single tap, which a control under the finger keeps for itself.
  virtual bool isSingleTap() const { return false; }

  // Dispatch (the window and the event arbitration).
  void setView(UIView* view) { view_ = view; }
  const UITouchSet& trackedTouches() const { return touches_; }
  void dispatchTouches(UITouchPhase phase, const UITouchSet& touches, UIEvent* event);
  bool isInPlay() const { return inPlay_; }
  bool isRecognizing() const;  // began, changed or recognized, not yet reset
  bool hasTouchesDown() const;
  void resetIfDone();
  // A recognizer this one waits for has failed (or recognized).
  void requiredRecognizerSettled(UIGestureRecognizer& other, bool recognized);
  static bool simultaneous(UIGestureRecognizer& a, UIGestureRecognizer& b);
  // Another recognizer of the same touches won: this one fails.
  void excludedBy(UIGestureRecognizer& winner);
  bool sharesTouchWith(const UIGestureRecognizer& other) const;
  bool waitsFor(const UIGestureRecognizer& other) const;

 protected:
  void setState(UIGestureRecognizerState state);
  // A timer on the main run loop that ends with the recognizer.
  void performAfter(double seconds, std::function<void()> task);
  void cancelTimers();

 private:
  struct Target {
    Action action;
    const void* target;
  };
  void sendActions();
  void commitRecognition(UIGestureRecognizerState state);
  bool requiredStillPending() const;
  bool requiredRecognized() const;

  std::vector<Target> targets_;
  UIGestureRecognizerState state_ = UIGestureRecognizerStatePossible;
  UIGestureRecognizerState deferred_ = UIGestureRecognizerStatePossible;  // waiting for others to fail
  UIView* view_ = nullptr;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  bool delaysTouchesBegan_ = false;
  bool delaysTouchesEnded_ = true;
  bool inPlay_ = false;
  std::weak_ptr<UIGestureRecognizerDelegate> delegate_;
  std::vector<std::weak_ptr<UIGestureRecognizer>> required_;
  UITouchSet touches_;
  std::vector<PerformToken> timers_;
};
