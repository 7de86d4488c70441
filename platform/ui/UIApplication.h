#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UIResponder.h"

class UIApplication;
class UIWindow;
class UIEvent;

// Every operation is optional.
class UIApplicationDelegate {
 public:
  virtual ~UIApplicationDelegate() = default;
  virtual bool didFinishLaunchingWithOptions(UIApplication&, const Json&) { return true; }
  virtual void applicationWillResignActive(UIApplication&) {}
  virtual void applicationDidEnterBackground(UIApplication&) {}
  virtual void applicationWillEnterForeground(UIApplication&) {}
  virtual void applicationDidBecomeActive(UIApplication&) {}
  virtual void applicationWillTerminate(UIApplication&) {}
  // The application's main window; nullptr when the delegate keeps none.
  virtual UIWindow* window() const { return nullptr; }
  virtual bool openURL(UIApplication&, const std::string& url, const std::string& sourceApplication) {
    (void)url;
    (void)sourceApplication;
    return false;
  }
};

enum UIStatusBarStyle { UIStatusBarStyleDefault = 0, UIStatusBarStyleLightContent = 1 };
enum UIApplicationState { UIApplicationStateActive, UIApplicationStateInactive, UIApplicationStateBackground };

// The one application object: its delegate, its visible windows and key window,
// and the system settings a screen may change (badge, status bar, idle timer).
// Requests to open URLs are recorded and answered by a handler the host installs.
class UIApplication : public UIResponder {
 public:
  static UIApplication& sharedApplication();

  std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIApplicationDelegate> d) { delegate_ = std::move(d); }

  // Visible windows, lowest level first (equal levels in the order they appeared).
  const std::vector<std::shared_ptr<UIWindow>>& windows() const { return windows_; }
  UIWindow* keyWindow() const;
  void setKeyWindow(UIWindow& window);
  void windowDidChangeVisibility(UIWindow& window);
  // The top-most visible window that takes a touch at a screen point.
  UIWindow* windowForTouchAtPoint(double x, double y) const;

  void sendEvent(UIEvent& event);
  void beginIgnoringInteractionEvents() { ++ignoring_; }
  void endIgnoringInteractionEvents() { if (ignoring_ > 0) --ignoring_; }
  bool isIgnoringInteractionEvents() const { return ignoring_ > 0; }

  // Open-URL requests: every request is kept; the handler answers (true by default
  // for a URL with a scheme).
  bool openURL(const std::string& url);
  bool canOpenURL(const std::string& url) const;
  const std::vector<std::string>& openedURLs() const { return opened_; }
  void setURLHandler(std::function<bool(const std::string&)> handler) { urlHandler_ = std::move(handler); }

  long applicationIconBadgeNumber() const { return badge_; }
  void setApplicationIconBadgeNumber(long n) { badge_ = n; }
  bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
  void setNetworkActivityIndicatorVisible(bool v) { networkActivity_ = v; }
  UIStatusBarStyle statusBarStyle() const { return statusBarStyle_; }
  void setStatusBarStyle(UIStatusBarStyle s, bool animated = false) { (void)animated; statusBarStyle_ = s; }
  // The interface orientation of the windows; a window sets it as it turns.
  UIInterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
  void setStatusBarOrientation(UIInterfaceOrientation o, bool animated = false) {
    (void)animated;
    statusBarOrientation_ = o;
  }
  bool isStatusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool h, bool animated = false) { (void)animated; statusBarHidden_ = h; }
  bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool d) { idleTimerDisabled_ = d; }
  UIApplicationState applicationState() const { return state_; }
  void setApplicationState(UIApplicationState s) { state_ = s; }

  // Tests: forget windows, requests and settings; the keyboard is down and the device
  // is held upright again.
  void reset();

 private:
  UIApplication() = default;

  std::weak_ptr<UIApplicationDelegate> delegate_;
  std::vector<std::shared_ptr<UIWindow>> windows_;
  std::weak_ptr<UIWindow> keyWindow_;
  std::vector<std::string> opened_;
  std::function<bool(const std::string&)> urlHandler_;
  long badge_ = 0;
  bool networkActivity_ = false;
  UIStatusBarStyle statusBarStyle_ = UIStatusBarStyleDefault;
  UIInterfaceOrientation statusBarOrientation_ = UIInterfaceOrientationPortrait;
  bool statusBarHidden_ = false;
  bool idleTimerDisabled_ = false;
  int ignoring_ = 0;
  UIApplicationState state_ = UIApplicationStateActive;
};
