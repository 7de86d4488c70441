#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/InboundURLRouter.h"
#include "platform/ui/UIBackgroundTaskList.h"
#include "platform/ui/UIInterfaceOrientation.h"
#include "platform/ui/UILocalNotification.h"
#include "platform/ui/UIRemoteNotificationService.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UISignificantTimeWatch.h"
#include "platform/ui/UITouch.h"

class InboundURLChannel;
class UIApplication;
class UIApplicationNotifications;
class UIUserNotificationSettings;
class UIWindow;

// Every operation is optional. All are called on the main thread.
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
  // A URL of one of the client's schemes, handed over by another program.
  virtual bool openURL(UIApplication&, const std::string& url, const std::string& sourceApplication) {
    (void)url;
    (void)sourceApplication;
    return false;
  }

  // Notifications (UIApplicationNotifications tells when each comes).
  virtual void didRegisterUserNotificationSettings(UIApplication&, const UIUserNotificationSettings&) {}
  virtual void didRegisterForRemoteNotificationsWithDeviceToken(UIApplication&, const std::vector<uint8_t>& token) {
    (void)token;
  }
  virtual void didFailToRegisterForRemoteNotificationsWithError(UIApplication&, const NSError&) {}
  virtual void didReceiveRemoteNotification(UIApplication&, const Json& userInfo) { (void)userInfo; }
  virtual void didReceiveLocalNotification(UIApplication&, const UILocalNotification&) {}
  // The user chose an action of a notification's category; the completion must be
  // called when the work is done (only the first call counts).
  virtual void handleActionWithIdentifier(UIApplication&, const std::string& identifier, const Json& remoteNotification,
                                          std::function<void()> completionHandler) {
    (void)identifier;
    (void)remoteNotification;
    completionHandler();
  }
  virtual void handleActionWithIdentifier(UIApplication&, const std::string& identifier,
                                          const UILocalNotification& localNotification,
                                          std::function<void()> completionHandler) {
    (void)identifier;
    (void)localNotification;
    completionHandler();
  }
};

enum UIStatusBarStyle { UIStatusBarStyleDefault = 0, UIStatusBarStyleLightContent = 1 };
enum UIApplicationState { UIApplicationStateActive, UIApplicationStateInactive, UIApplicationStateBackground };

// The one application object: its delegate, its visible windows and key window,
// and the system settings a screen may change (badge, status bar, idle timer).
// Requests to open URLs are recorded and answered by a handler the host installs.
//
// Life cycle: finishLaunching tells the delegate the launch options, delivers a
// launch URL and makes the application active. The host (the desktop window: focus
// and minimising) and tests move it between active, inactive and background with
// simulateStateChange; each step calls the delegate and then posts its notice
// (with the application as object). terminate runs will-terminate and ends the
// main loop.
class UIApplication : public UIResponder {
 public:
  ~UIApplication() override;
  static UIApplication& sharedApplication();

  static constexpr const char* kDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
  static constexpr const char* kWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
  static constexpr const char* kDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
  static constexpr const char* kWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
  static constexpr const char* kDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
  static constexpr const char* kWillTerminateNotification = "UIApplicationWillTerminateNotification";
  static constexpr const char* kSignificantTimeChangeNotification =
      "UIApplicationSignificantTimeChangeNotification";
  // Launch-option keys.
  static constexpr const char* kLaunchOptionsURLKey = "UIApplicationLaunchOptionsURLKey";
  static constexpr const char* kLaunchOptionsSourceApplicationKey = "UIApplicationLaunchOptionsSourceApplicationKey";
  static constexpr const char* kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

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

  // Open-URL requests: every request is kept; the host's handler opens it (the
  // desktop: SystemOpener) and its checker answers canOpenURL. Without them both
  // answer true for a URL with a scheme.
  bool openURL(const std::string& url);
  bool canOpenURL(const std::string& url) const;
  const std::vector<std::string>& openedURLs() const { return opened_; }
  void setURLHandler(std::function<bool(const std::string&)> open,
                     std::function<bool(const std::string&)> canOpen = nullptr) {
    urlHandler_ = std::move(open);
    canOpenURLHandler_ = std::move(canOpen);
  }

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
  // Sets the state without calls or notices (code that only reads the state).
  void setApplicationState(UIApplicationState s) { state_ = s; }

  // --- Life cycle ---------------------------------------------------------------
  // Loads the client's URL schemes from the main bundle, calls
  // didFinishLaunchingWithOptions, starts the watch on the time, hands a launch URL
  // (kLaunchOptionsURLKey) to handleOpenURL when the delegate answered true, and
  // becomes active. Answers the delegate's answer.
  bool finishLaunching(const Json& launchOptions);
  // Moves to `state` the way the platform does: active to background is
  // will-resign-active then did-enter-background; back is will-enter-foreground
  // then did-become-active. Nothing happens when the state is already `state`.
  void simulateStateChange(UIApplicationState state);
  // Runs will-terminate (delegate, then notice) once and ends the main loop: the
  // host's termination handler, else RunLoop::main().stop().
  void terminate();
  bool isTerminating() const { return terminating_; }
  void setTerminationHandler(std::function<void()> handler) { terminationHandler_ = std::move(handler); }

  // --- Background tasks (UIBackgroundTaskList) ----------------------------------
  UIBackgroundTaskIdentifier beginBackgroundTaskWithExpirationHandler(std::function<void()> handler) {
    return backgroundTasks_.begin(std::move(handler));
  }
  void endBackgroundTask(UIBackgroundTaskIdentifier task) { backgroundTasks_.end(task); }
  double backgroundTimeRemaining() const { return backgroundTasks_.timeRemaining(); }

  // --- URLs handed over by other programs ---------------------------------------
  // The schemes the client owns; kits add theirs from their settings.
  InboundURLRouter& inboundURLRouter() { return router_; }
  // Main thread: a URL of one of the client's schemes goes unchanged to the
  // delegate's openURL, whose answer is returned; any other is refused (false).
  bool handleOpenURL(const std::string& url, const std::string& sourceApplication);
  // Listens for URLs that later starts of the client hand over
  // (InboundURLChannel); each accepted one reaches handleOpenURL on the main
  // thread. False when another client of the app home listens already.
  bool startAcceptingHandedOverURLs();
  void stopAcceptingHandedOverURLs();

  // --- Notifications (UIApplicationNotifications) ---------------------------------
  void registerUserNotificationSettings(const std::shared_ptr<UIUserNotificationSettings>& settings);
  std::shared_ptr<UIUserNotificationSettings> currentUserNotificationSettings() const;
  void registerForRemoteNotifications();
  void registerForRemoteNotificationTypes(unsigned types);
  void unregisterForRemoteNotifications();
  bool isRegisteredForRemoteNotifications() const;
  unsigned enabledRemoteNotificationTypes() const;
  // The push service's side: where tokens come from, who shows banners, and the
  // entry of arriving payloads (main thread).
  void setRemoteNotificationTokenSource(std::shared_ptr<UIRemoteNotificationTokenSource> source);
  std::shared_ptr<UIRemoteNotificationTokenSource> remoteNotificationTokenSource() const;
  void setNotificationPresenter(std::shared_ptr<UINotificationPresenter> presenter);
  std::shared_ptr<UINotificationPresenter> notificationPresenter() const;
  void receiveRemoteNotification(const Json& payload);
  void scheduleLocalNotification(const UILocalNotification& notification);
  void presentLocalNotificationNow(const UILocalNotification& notification);
  std::vector<UILocalNotification> scheduledLocalNotifications() const;
  void cancelLocalNotification(const UILocalNotification& notification);
  void cancelAllLocalNotifications();
  UIApplicationNotifications& notifications() { return *notifications_; }

  // --- Remote-control events ----------------------------------------------------
  void beginReceivingRemoteControlEvents() { receivingRemoteControl_ = true; }
  void endReceivingRemoteControlEvents() { receivingRemoteControl_ = false; }
  bool isReceivingRemoteControlEvents() const { return receivingRemoteControl_; }
  // A media command of the host (media keys) or a test. While receiving, it goes
  // to the first responder's remoteControlReceivedWithEvent (the key window when
  // there is none); false when it went nowhere.
  bool sendRemoteControlEvent(UIEventSubtype subtype);

  // Tests: forget windows, requests and settings; the keyboard is down and the device
  // is held upright again.
  void reset();

 private:
  UIApplication();

  // One step of a state change: the new state, the delegate's call, the notice.
  void enterState(UIApplicationState state, void (UIApplicationDelegate::*call)(UIApplication&),
                  const char* notice);
  void postNotice(const char* name);

  std::weak_ptr<UIApplicationDelegate> delegate_;
  std::vector<std::shared_ptr<UIWindow>> windows_;
  std::weak_ptr<UIWindow> keyWindow_;
  std::vector<std::string> opened_;
  std::function<bool(const std::string&)> urlHandler_;
  std::function<bool(const std::string&)> canOpenURLHandler_;
  long badge_ = 0;
  bool networkActivity_ = false;
  UIStatusBarStyle statusBarStyle_ = UIStatusBarStyleDefault;
  UIInterfaceOrientation statusBarOrientation_ = UIInterfaceOrientationPortrait;
  bool statusBarHidden_ = false;
  bool idleTimerDisabled_ = false;
  int ignoring_ = 0;
  UIApplicationState state_ = UIApplicationStateActive;
  bool terminating_ = false;
  std::function<void()> terminationHandler_;
  UIBackgroundTaskList backgroundTasks_;
  UISignificantTimeWatch timeWatch_;
  InboundURLRouter router_;
  std::unique_ptr<InboundURLChannel> channel_;
  bool receivingRemoteControl_ = false;
  std::unique_ptr<UIApplicationNotifications> notifications_;
};
