#pragma once

#include <memory>
#include <vector>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextView.h"

class UIGestureRecognizer;
class UIPanGestureRecognizer;

// Every message is optional.
class BubbleDismissiveTextViewDelegate {
 public:
  virtual ~BubbleDismissiveTextViewDelegate() = default;
  virtual void keyboardDidShow() {}
  virtual void keyboardDidScrollToPoint(CGPoint point) { (void)point; }
  virtual void keyboardWillBeDismissed() {}
  virtual void keyboardWillSnapBackToPoint(CGPoint point) { (void)point; }
};

// A text view whose keyboard follows a pan of another view (the conversation's
// table): dragged down with the finger, never above where it rested, dismissed when
// let go moving down below its rest, else put back. Main thread.
class BubbleDismissiveTextView : public UITextView {
 public:
  explicit BubbleDismissiveTextView(CGRect frame);
  ~BubbleDismissiveTextView() override;

  std::shared_ptr<BubbleDismissiveTextViewDelegate> keyboardDelegate() const { return keyboardDelegate_.lock(); }
  void setKeyboardDelegate(std::weak_ptr<BubbleDismissiveTextViewDelegate> d) { keyboardDelegate_ = std::move(d); }
  UIPanGestureRecognizer* dismissivePanGestureRecognizer() const { return pan_; }
  // Adds this view as one of the recognizer's targets (the recognizer is not owned).
  void setDismissivePanGestureRecognizer(UIPanGestureRecognizer* pan);
  UIView* keyboardView() const { return keyboardView_; }
  double previousKeyboardY() const { return previousKeyboardY_; }

  void handlePanGesture(UIGestureRecognizer& recognizer);

 protected:
  // Starts observing the keyboard (called once the view is shared).
  void observeKeyboard();

 private:
  std::weak_ptr<BubbleDismissiveTextViewDelegate> keyboardDelegate_;
  UIPanGestureRecognizer* pan_ = nullptr;
  UIView* keyboardView_ = nullptr;
  double previousKeyboardY_ = 0;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
};
