#pragma once

#include <memory>

#include "platform/ui/UITextEffectsWindow.h"

class UIInputSetHostView;

// The keyboard's own window, listed above the text-effects window while the keyboard
// is up. It holds the keyboard's host view (the keys and the accessory on top of
// them); a toast or panel put into it stands above the keyboard.
class UIRemoteKeyboardWindow : public UITextEffectsWindow {
 public:
  UIRemoteKeyboardWindow();

  UIInputSetHostView& hostView();

 private:
  std::shared_ptr<UIInputSetHostView> host_;
};
