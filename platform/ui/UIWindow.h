#pragma once

#include "platform/ui/UIView.h"

class UIViewController;

using UIWindowLevel = CGFloat;
inline constexpr UIWindowLevel UIWindowLevelNormal = 0;
inline constexpr UIWindowLevel UIWindowLevelStatusBar = 1000;
inline constexpr UIWindowLevel UIWindowLevelAlert = 2000;

// The root of a view tree on the screen. Windows start hidden; a visible window is
// listed by the application (ordered by level), and one of them is the key window.
// The window turns touch events into deliveries: gesture recognizers first, then
// the view under the finger.
class UIWindow : public UIView {
 public:
  UIWindow();
  explicit UIWindow(CGRect frame);

  UIWindow* window() const override { return const_cast<UIWindow*>(this); }
  UIResponder* nextResponder() const override;

  UIWindowLevel windowLevel() const { return level_; }
  void setWindowLevel(UIWindowLevel level);
  void setHidden(bool hidden) override;
  void makeKeyAndVisible();
  void makeKeyWindow();
  bool isKeyWindow() const;
  virtual void becomeKeyWindow() {}
  virtual void resignKeyWindow() {}

  void sendEvent(UIEvent& event);

  // The controller whose view fills the window; it appears and disappears with it.
  const std::shared_ptr<UIViewController>& rootViewController() const { return rootViewController_; }
  void setRootViewController(std::shared_ptr<UIViewController> controller);

 private:
  std::shared_ptr<UIViewController> rootViewController_;
  UIWindowLevel level_ = UIWindowLevelNormal;
};
