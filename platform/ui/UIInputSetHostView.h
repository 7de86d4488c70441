#pragma once

#include <memory>

#include "platform/ui/UIView.h"

class UIKeyboardView;

// The view the keyboard stands in, inside the keyboard's window: the input accessory
// (as high as its frame was when it was set, as wide as the keyboard) on top of the
// keys. Screens find it as the accessory's superview and may move it; moving it sends
// no notices.
class UIInputSetHostView : public UIView {
 public:
  UIInputSetHostView();

  const std::shared_ptr<UIView>& accessoryView() const { return accessory_; }
  // Replaces the accessory (nullptr: none); the old one leaves the view.
  void setAccessoryView(std::shared_ptr<UIView> view);
  CGFloat accessoryHeight() const { return accessory_ ? accessoryHeight_ : 0; }
  UIKeyboardView& keyboardView();
  // The accessory's height and the keys'.
  CGFloat preferredHeight() const;

  void layoutSubviews() override;

 private:
  void install();

  std::shared_ptr<UIView> accessory_;
  std::shared_ptr<UIKeyboardView> keys_;
  CGFloat accessoryHeight_ = 0;
};
