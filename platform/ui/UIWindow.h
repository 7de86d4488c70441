#pragma once

#include <memory>
#include <vector>

#include "platform/ui/UIInterfaceOrientation.h"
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
//
// A window stands in an interface orientation, portrait at first. Turning it between
// portrait and landscape swaps its width and height (320 × 568 becomes 568 × 320);
// the screens it shows (the root controller and the presented ones) are told.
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

  // A quarter turn; a half turn takes twice as long.
  static constexpr double kRotationDuration = 0.4;
  UIInterfaceOrientation interfaceOrientation() const { return orientation_; }
  // Turns the window and tells its screens: will-rotate, the status bar's new
  // orientation, will-transition to the new size, the new bounds and the layout pass
  // inside an animation of `duration` (at once for 0), then did-rotate.
  void setInterfaceOrientation(UIInterfaceOrientation orientation, double duration);
  // Turns to the device's orientation when the screen on top autorotates and
  // supports it.
  void attemptRotationToDeviceOrientation();
  // Turns at once, when the screen on top does not support the current orientation,
  // to the device's orientation, else the screen's preferred one, else the first
  // it supports.
  void rotateToSupportedOrientation();
  // The controller whose answers decide the orientation: the top full-screen
  // presented controller that is not being dismissed, else the root.
  UIViewController* orientationController() const;

 private:
  // The root and the presented controllers whose views this window shows.
  std::vector<std::shared_ptr<UIViewController>> shownControllers() const;

  UIInterfaceOrientation orientation_ = UIInterfaceOrientationPortrait;
  std::shared_ptr<UIViewController> rootViewController_;
  UIWindowLevel level_ = UIWindowLevelNormal;
};
