#pragma once

#include <memory>

class RedMetaBallBadgeView;
class RedMetaBallCanvas;
class RedMetaBallCanvasDelegate;
class UITabBar;
class UIView;
struct NSNotification;

// The red badges of the root: the drag canvas over the root's view (below its top
// 64 points, over the whole width; it takes no touches itself) and the badge ball
// on the tab bar, dragged over the canvas. A burst posts RedMetalBallNsNotification.
// Held by the application's delegate; main thread.
class AppBadgeCanvas {
 public:
  static constexpr const char* kRedMetalBallNsNotification = "RedMetalBallNsNotification";

  AppBadgeCanvas();
  ~AppBadgeCanvas();

  // The canvas, made on first read.
  std::shared_ptr<UIView> redMetaBallView();
  // The canvas's callback: posts RedMetalBallNsNotification.
  static void tabBar();
  // Puts the canvas back on top of `rootView` when something covers it.
  void revortInViewNotification(UIView& rootView);
  // userInfo {"status": "true"} puts the ball on `bar`, anything else takes it away.
  void redMetalBallStatusChanged(const NSNotification& notification, UITabBar* bar);
  // The ball on the tab bar while one is shown.
  RedMetaBallBadgeView* redMetaBallBadge() const { return badge_.get(); }

 private:
  std::shared_ptr<RedMetaBallCanvas> canvas_;
  std::shared_ptr<RedMetaBallCanvasDelegate> burstRelay_;
  std::shared_ptr<RedMetaBallBadgeView> badge_;
};
