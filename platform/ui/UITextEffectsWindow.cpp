/*
 * Spans the main screen without a background, and hitTest turns a hit on the window itself into
 * nullptr.
 */
#include "platform/ui/UITextEffectsWindow.h"

#include "platform/ui/UIScreen.h"

UITextEffectsWindow::UITextEffectsWindow() : UIWindow(UIScreen::mainScreen().bounds()) {
  setBackgroundColor(std::nullopt);
  setWindowLevel(kLevel);
}

UIView* UITextEffectsWindow::hitTest(CGPoint point, UIEvent* event) {
  UIView* hit = UIWindow::hitTest(point, event);
  return hit == this ? nullptr : hit;
}
