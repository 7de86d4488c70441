/*
 * Lets a pan on another view drag the keyboard down, then dismisses it or slides it back. Keyboard
 * notifications supply the keyboard's host view, and the pan handler moves that view's frame.
 * Nothing moves until a recognizer is set, which also starts the observers, and the keyboard has
 * shown once. The keyboard's position at the start of a pan serves as its rest for the remainder
 * of that pan.
 */
#include "app/me/screens/BubbleDismissiveTextView.h"

#include <algorithm>

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

BubbleDismissiveTextView::BubbleDismissiveTextView(CGRect frame) : UITextView(frame) {
  setEditable(true);
  // Without a size it takes no room; it is there so that its superview can be looked up.
  // observeKeyboard remembers this very view, so an accessory set afterwards would not be the one
  // looked up.
  setInputAccessoryView(std::make_shared<UIView>(CGRectZero));
}

BubbleDismissiveTextView::~BubbleDismissiveTextView() {
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  for (const auto& token : keyboardObservers_) center.removeObserver(token);
  // The target was added under this address and its closure holds a bare this, so it has to go
  // before the view does.
  if (pan_) pan_->removeTarget(this);
}

void BubbleDismissiveTextView::observeKeyboard() {
  // Keeps one set of observers when the recognizer is replaced, since each replacement comes
  // through here again.
  if (!keyboardObservers_.empty()) return;
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  // The blocks are removed in the destructor, so they may hold this view; the
  // keyboard's host is the parent of the empty accessory once the keyboard shows.
  std::weak_ptr<UIView> accessory = inputAccessoryView();
  auto* self = this;
  // A dismissal leaves the host view hidden, so it must be made visible again before the keyboard
  // next slides in.
  const auto reveal = [self](const NSNotification&) {
    if (self->keyboardView_) self->keyboardView_->setHidden(false);
  };
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr, reveal));
  keyboardObservers_.push_back(
      center.addObserverForName(UIKeyboard::kDidShowNotification, nullptr, [self, accessory](const NSNotification&) {
        if (auto view = accessory.lock()) {
          if (view->superview()) self->keyboardView_ = view->superview();
        }
        if (self->keyboardView_) self->keyboardView_->setHidden(false);
        if (auto d = self->keyboardDelegate()) d->keyboardDidShow();
      }));
  keyboardObservers_.push_back(
      center.addObserverForName(UIKeyboard::kDidHideNotification, nullptr, [self](const NSNotification&) {
        if (self->keyboardView_) self->keyboardView_->setHidden(false);
        self->resignFirstResponder();
      }));
}

// Passing null detaches the view from its present recognizer; the keyboard observers stay.
void BubbleDismissiveTextView::setDismissivePanGestureRecognizer(UIPanGestureRecognizer* pan) {
  if (pan_) pan_->removeTarget(this);
  pan_ = pan;
  if (pan_) {
    pan_->addTarget([this](UIGestureRecognizer& recognizer) { handlePanGesture(recognizer); }, this);
  }
  observeKeyboard();
}

void BubbleDismissiveTextView::handlePanGesture(UIGestureRecognizer& recognizer) {
  if (!keyboardView_ || keyboardView_->isHidden() || !pan_) return;
  // Location and velocity are taken in window coordinates, so that they can be compared with the
  // keyboard's frame and the screen height.
  UIWindow* window = UIApplication::sharedApplication().keyWindow();
  const CGPoint location = recognizer.locationInView(window);
  const CGPoint velocity = pan_->velocityInView(window);
  const double screenHeight = UIScreen::mainScreen().bounds().size.height;
  UIView* keyboard = keyboardView_;
  CGRect frame = keyboard->frame();
  switch (recognizer.state()) {
    case UIGestureRecognizerStateBegan:
      previousKeyboardY_ = frame.origin.y;
      return;
    case UIGestureRecognizerStateEnded: {
      const double rest = previousKeyboardY_;
      // Both conditions are needed to dismiss. With a rest of 400 and the keyboard dragged to 450,
      // a release moving down dismisses it, while one moving up or standing still snaps it back.
      if (velocity.y > 0 && frame.origin.y > rest) {
        UIView::animateWithDuration(
            0.3, 0, UIViewAnimationOptionCurveEaseOut,
            [this, keyboard, screenHeight] {
              CGRect moved = keyboard->frame();
              moved.origin.y = screenHeight;
              keyboard->setFrame(moved);
              if (auto d = keyboardDelegate()) d->keyboardWillBeDismissed();
            },
            [this, keyboard, rest](bool) {
              // Hidden first, so that putting the frame back at its rest for the next showing is
              // not seen as a jump.
              keyboard->setHidden(true);
              CGRect back = keyboard->frame();
              back.origin.y = rest;
              keyboard->setFrame(back);
              resignFirstResponder();
            });
      } else {
        UIView::animateWithDuration(
            0.2, 0, UIViewAnimationOptionCurveEaseOut,
            [this, keyboard, rest] {
              if (auto d = keyboardDelegate()) d->keyboardWillSnapBackToPoint(CGPointMake(0, rest));
              CGRect back = keyboard->frame();
              back.origin.y = rest;
              keyboard->setFrame(back);
            },
            {});
      }
      return;
    }
    default: {
      // The keyboard moves once the finger is below its top edge, or when it is already off its
      // rest. With a rest of 400 on a 667 high screen, a finger at 500 puts it at 500; going back
      // up to 350 clamps it to 400, where it stays until the finger is below 400 again.
      if (location.y > frame.origin.y || frame.origin.y != previousKeyboardY_) {
        const double y = std::clamp<double>(location.y, previousKeyboardY_, screenHeight);
        frame.origin.y = y;
        frame.origin.x = 0;
        keyboard->setFrame(frame);
        if (auto d = keyboardDelegate()) d->keyboardDidScrollToPoint(CGPointMake(0, y));
      }
      return;
    }
  }
}
