#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/DeviceProfile.h"
#include "platform/core/CGGeometry.h"

class UIView;
class UIWindow;

// A headless application for tests: the virtual clock, a fresh run loop, a device
// profile (the default 320 × 568 phone unless given) and a key window of its size. Touches go through the same injector the desktop
// window uses; time moves only when the test says so.
class UIDriver {
 public:
  explicit UIDriver(const DeviceProfile& profile = DeviceProfile::iPhone5S());
  ~UIDriver();
  UIDriver(const UIDriver&) = delete;
  UIDriver& operator=(const UIDriver&) = delete;

  UIWindow& window() { return *window_; }
  std::shared_ptr<UIWindow> sharedWindow() { return window_; }
  // Drives a window the application made itself (a client's own start makes its
  // window): lookups, dumps and screenshots use it from then on, and the driver's
  // own window is hidden.
  void driveWindow(std::shared_ptr<UIWindow> window);

  // Gestures at screen points or at the centre of a view. A tap holds for 0.05 s.
  void tap(CGPoint point);
  void tap(const UIView& view);
  void doubleTap(CGPoint point);
  void doubleTap(const UIView& view);
  void longPress(CGPoint point, double duration = 1.0);
  void longPress(const UIView& view, double duration = 1.0);
  void drag(CGPoint from, CGPoint to, double duration = 0.3, int steps = 10);
  // From the view's centre by (dx, dy).
  void drag(const UIView& view, CGFloat dx, CGFloat dy, double duration = 0.3, int steps = 10);
  void pinch(CGPoint center, CGFloat startDistance, CGFloat endDistance, double duration = 0.3, int steps = 10);
  void pinch(const UIView& view, CGFloat startDistance, CGFloat endDistance, double duration = 0.3, int steps = 10);
  static CGPoint screenCenterOf(const UIView& view);

  // Runs the main loop for `seconds` of virtual time.
  void advance(double seconds);

  // Views of the key window's tree, depth first.
  std::vector<UIView*> findViewsByText(const std::string& text) const;
  std::vector<UIView*> findViewsByClass(const std::string& className) const;
  std::vector<UIView*> findViewsByTag(long tag) const;
  UIView* findView(const std::string& text) const;

  // One line per view: class, frame, text, alpha and visibility, indented by depth.
  std::string dumpTree(const UIView* root = nullptr) const;
  bool screenshot(const std::string& path, UIView* view = nullptr);

 private:
  std::shared_ptr<UIWindow> window_;
};
