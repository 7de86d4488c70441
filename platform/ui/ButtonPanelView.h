#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class UIButton;
class UIWindow;

// What alerts and action sheets share: a list of titled buttons shown in a window
// of their own above the key window, over a dimmed screen. A tap on a button
// reports it (clicked), then dismisses the panel with that index (will-dismiss at
// once, did-dismiss when the fade has ended). Buttons are counted in the order
// they were added.
class ButtonPanelView : public UIView {
 public:
  static constexpr double kFadeDuration = 0.2;

  long addButtonWithTitle(const std::string& title);
  long numberOfButtons() const { return static_cast<long>(titles_.size()); }
  std::string buttonTitleAtIndex(long index) const;
  long cancelButtonIndex() const { return cancelIndex_; }
  void setCancelButtonIndex(long index) { cancelIndex_ = index; }
  bool isVisible() const { return window_ != nullptr; }

  // What a tap on button `index` does (drivers answer panels through it).
  void tapButtonAtIndex(long index);
  void dismissWithClickedButtonIndex(long index, bool animated);
  // The button view standing for `index` while shown.
  UIButton* buttonAtIndex(long index) const;

  // The panel shown last and not dismissed yet.
  static ButtonPanelView* topmostPanel();

 protected:
  ButtonPanelView();
  void present();
  // Lays the content out in `box` (the panel's own bounds) and returns the buttons'
  // frames by index.
  virtual std::vector<CGRect> layoutContent(UIView& box) = 0;
  virtual void willPresent() {}
  virtual void didPresent() {}
  virtual void clicked(long index) { (void)index; }
  virtual void willDismiss(long index) { (void)index; }
  virtual void didDismiss(long index) { (void)index; }
  // Where the panel stands in its window.
  virtual CGRect panelFrame(CGRect screen, CGSize contentSize) const = 0;
  // The button title drawn for an index (colour, weight).
  virtual void styleButton(UIButton& button, long index) const;

 private:
  void build();

  std::vector<std::string> titles_;
  std::vector<std::shared_ptr<UIButton>> buttons_;
  std::shared_ptr<UIWindow> window_;
  long cancelIndex_ = -1;
  bool dismissing_ = false;
};
