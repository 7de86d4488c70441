#pragma once

#include "platform/ui/UIWindow.h"

// The window of text effects above the application's windows while the keyboard is
// up. A toast put into it stands above the screen; touches that meet none of its
// views pass through to the windows below.
class UITextEffectsWindow : public UIWindow {
 public:
  static constexpr UIWindowLevel kLevel = UIWindowLevelNormal + 1;

  UITextEffectsWindow();

  UIView* hitTest(CGPoint point, UIEvent* event) override;
};
