#include "platform/ui/UITouch.h"

#include <algorithm>

#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

UIView* UITouch::view() const { return view_.lock().get(); }
UIWindow* UITouch::window() const { return window_.lock().get(); }

CGPoint UITouch::locationInView(const UIView* view) const {
  return view ? view->convertPointFromView(location_, nullptr) : location_;
}

CGPoint UITouch::previousLocationInView(const UIView* view) const {
  return view ? view->convertPointFromView(previous_, nullptr) : previous_;
}

void UITouch::update(UITouchPhase phase, CGPoint windowLocation, double timestamp) {
  previous_ = phase == UITouchPhaseBegan ? windowLocation : location_;
  location_ = windowLocation;
  phase_ = phase;
  timestamp_ = timestamp;
}

void UITouch::setView(const std::shared_ptr<UIView>& view) { view_ = view; }
void UITouch::setWindow(const std::shared_ptr<UIWindow>& window) { window_ = window; }

UITouchSet UIEvent::touchesForView(const UIView* view) const {
  UITouchSet out;
  for (auto& t : all_) {
    if (t->view() == view) out.push_back(t);
  }
  return out;
}

UITouchSet UIEvent::touchesForGestureRecognizer(const UIGestureRecognizer* recognizer) const {
  UITouchSet out;
  for (auto& t : all_) {
    for (auto& w : t->gestureRecognizers()) {
      if (w.lock().get() == recognizer) {
        out.push_back(t);
        break;
      }
    }
  }
  return out;
}
