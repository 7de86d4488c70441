#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/account/data/PushManager.h"
#include "app/shell/AppBadgeCanvas.h"
#include "app/shell/AppChatLaunch.h"
#include "app/shell/AppHintView.h"
#include "app/shell/AppProjector.h"
#include "app/shell/AppPushMessages.h"
#include "app/shell/push/Message.h"
#include "app/shell/push/MessageAdapter.h"
#include "app/shell/root/RootTabbarHost.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"

struct NSNotification;

class CGFont;
class NSTimer;
class UINavigationViewController;
class UITabBarItem;
class RootTabbarViewController;
class UITabBarViewController;
class UIView;
class UIViewController;
class UIWindow;

// The application's delegate: the start-up sequence that takes the client from
// launch to its four tabs, and the holder of the window, the tab stacks and the
// process-wide views. The process-wide records it sets up are the foundation's
// `AppState` (`sharedDelegate()`), so the subsystems below the shell read them
// without depending on it.
//
// Start-up runs on the main thread in a fixed order (didFinishLaunchingWithOptions).
// The app's folders are AppFolders', the shipped resources and the reader fonts
// ShippedResources'; the steps that need no window are StartupSteps' and the stored
// account's StartupAccount's; the flower configuration is FlowerConfigRefresh's and
// the push registration and binding AppPush's. The automatic login and the
// signed-in refreshes are in AppDelegateLogin.cpp.
class AppDelegate : public UIApplicationDelegate,
                    public UIAlertViewDelegate,
                    public RootTabbarHost,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  static std::shared_ptr<AppDelegate> create();
  ~AppDelegate() override;

  static AppState& sharedDelegate() { return AppState::shared(); }
  // The application's delegate, when it is this class.
  static std::shared_ptr<AppDelegate> current();

  // Broadcasts.
  static constexpr const char* kAutoLoginThreadOver = "AutoLoginThreadOver";
  static constexpr const char* kToPresentUserLoginComponent = "ToPresentUserLoginComponent";
  static constexpr const char* kRevortInViewNotification = "revortInViewNotification";
  static constexpr const char* kRedMetalBallNsNotification = AppBadgeCanvas::kRedMetalBallNsNotification;
  // userInfo {"status": "true"} puts the badge ball on the tab bar, "false" takes it away.
  static constexpr const char* kRedMetalBallIsStatusNotification = "redMetalBallIsStatus";
  static constexpr const char* kCheckUpdateAppVersionNotification = "CheckUpdateAppVersionNotification";
  // A broadcast whose object is a value (a number) carries it in its user
  // information under `kNotificationValueKey` (the root's host's).

  // User-defaults keys.
  static constexpr const char* kDefaultNetAgentKey = "DefaultNetAgent";
  static constexpr const char* kUserAgentKey = "UserAgent";
  static constexpr const char* kLastVersionKey = "last_version_of_app";
  static constexpr const char* kSkinColorsKey = "skincolors";
  static constexpr const char* kSkinColorKey = "skincolor";
  static constexpr const char* kScreenBrightnessKey = "screenbrightness";
  static constexpr const char* kBookDomainKey = "currentUserBookDomain";
  static constexpr const char* kWapDomainKey = "currentUserWapDomain";
  static constexpr const char* kOpacUserInfoKey = "currentOpacUserInfo";
  static constexpr const char* kNeedVerifyKey = "currentUserNeedVerify";
  static constexpr const char* kNeedPostUpdateUserKey = "currentUserNeedPostUpdateUserNotification";

  // Alert tags.
  static constexpr long kLoginAlertTag = 141013;
  static constexpr long kPushAlertTag = 150109;
  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kNotLoggedInText = "您还没有登录，请登录后再试试吧";

  static constexpr double kUserDataInterval = 120;
  static constexpr double kDefaultShadeAlpha = 0.6;
  static constexpr int kMessagesTabIndex = 2;

  // --- Class initialisation -------------------------------------------------------
  // Before any request is sent: builds the process-wide User-Agent, makes it the
  // HTTP client's default, stores it under "DefaultNetAgent" and registers it as
  // the "UserAgent" default. It also installs the services the widgets ask of the
  // delegate (setAudioSession for the voice recorder, which sees no shell).
  static void initialize();

  // --- The start-up sequence ----------------------------------------------------------
  bool didFinishLaunchingWithOptions(UIApplication& application, const Json& launchOptions) override;
  UIWindow* window() const override;

  // --- The projector's mirroring link and capture service (AppProjector.h) ----------
  AppProjector& projector() { return projector_; }

  // The steps, in their order (those that need neither the window nor the delegate
  // are StartupSteps', StartupAccount's, FlowerConfigRefresh's and AppPush's).
  void createProcessRecords();
  void startNetworkWatch();
  void createGlobalShareShelf();
  void createTabs();
  // The first-start view over the tabs (login or a trial) when the start finds no
  // registered user, or the older account waits for its verification.
  void showFirstStartViewIfNeeded();
  // Home first: home, notes, messages, mine, unless the unit's display type says
  // the current order is right.
  void setCurrentTableStyleType() override;
  void createShadeView();
  // The chat kit's launch step (AppChatLaunch.h).
  AppChatLaunch& chatLaunch() { return chatLaunch_; }


  // --- Process-wide views and controllers -------------------------------------------------
  std::shared_ptr<UIWindow> mainWindow() const override { return window_; }
  std::shared_ptr<UIView> shadeView() const { return shadeView_; }
  std::shared_ptr<UITabBarViewController> rootViewController() const { return root_; }
  std::shared_ptr<UINavigationViewController> navHomepage() const override { return navHomepage_; }
  std::shared_ptr<UINavigationViewController> navSubscription() const { return navSubscription_; }
  std::shared_ptr<UINavigationViewController> navMessage() const override { return navMessage_; }
  std::shared_ptr<UINavigationViewController> navNote() const override { return navNote_; }
  // Stacks of tabs this version does not build: they stay empty.
  std::shared_ptr<UINavigationViewController> navGroup() const override { return navGroup_; }
  std::shared_ptr<UINavigationViewController> navContacts() const override { return navContacts_; }
  std::shared_ptr<UINavigationViewController> navFriendsCircle() const override { return navFriendsCircle_; }
  std::shared_ptr<UIViewController> homepageViewController() const { return homepage_; }
  std::shared_ptr<UIViewController> subscribedResViewController() const { return subscribedRes_; }
  // The messages tab's item.
  std::shared_ptr<UITabBarItem> barItem() const { return barItem_; }
  // The drag canvas of red badges over the root's view and the badge ball.
  AppBadgeCanvas& badges() { return badges_; }
  // The application's own hint box.
  AppHintView& hints() { return hints_; }
  std::shared_ptr<NSTimer> timer() const { return timer_; }
  bool isFirstLaunch() const { return isFirstLaunch_; }

  // From the key window's root controller along the presented ones, the last.
  UIViewController* topViewController() const;

  // The alerts of the delegate (the shelf's login question and the push alert).
  void willDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

  // --- Life cycle, URLs handed back and pushes (AppDelegatePush.cpp) -----------------
  static constexpr const char* kMediaShouldNotPlay = "mediashouldnotplay";
  static constexpr const char* kSwitchToForeground = "SwitchToForeground";
  static constexpr const char* kKioskScheme = "DireruDore";
  static constexpr const char* kKioskBorrowMarker = "BORROWMACHINE:";
  static constexpr const char* kKioskDudaMarker = "DUDA:";
  static constexpr const char* kShareScheme = "quillmarshare:";
  static constexpr const char* kFetchingText = "正在获取数据，请稍候...";
  static constexpr const char* kFetchFailedText = "获取数据失败，请稍后再试";
  static constexpr double kFetchFailedSeconds = 2;

  void applicationWillResignActive(UIApplication& application) override;
  void applicationDidEnterBackground(UIApplication& application) override;
  void applicationWillEnterForeground(UIApplication& application) override;
  void applicationDidBecomeActive(UIApplication& application) override;
  void applicationWillTerminate(UIApplication&) override {}
  // The kiosk's, the share and login kits' and the client's own share links.
  bool openURL(UIApplication& application, const std::string& url, const std::string& sourceApplication) override;
  void didRegisterForRemoteNotificationsWithDeviceToken(UIApplication& application,
                                                        const std::vector<uint8_t>& token) override;
  void didFailToRegisterForRemoteNotificationsWithError(UIApplication& application, const NSError& error) override;
  void didReceiveRemoteNotification(UIApplication& application, const Json& userInfo) override;
  using UIApplicationDelegate::handleActionWithIdentifier;
  void handleActionWithIdentifier(UIApplication& application, const std::string& identifier,
                                  const Json& remoteNotification, std::function<void()> completionHandler) override;
  // The pushes that reach the application and the messages they open.
  AppPushMessages& pushMessages() { return pushMessages_; }

  // --- Automatic login and the signed-in refreshes (AppDelegateLogin.cpp) ---------------
  // Starts the detached login thread (push registration follows it).
  void startAutoLogin(const Json& launchOptions);
  // Main thread: the end of the login.
  void loginThreadDidFinished(bool succeeded);
  bool isAutoLoginRunning() const { return autoLoginRunning_.load(); }
  // Start-up and the signed-in refreshes count their work on other threads (the
  // automatic login's thread included) as `RootTabbarHost::backgroundWork`.
  void startTimerForUserData() override;
  void removetimerForuserData() override;
  void refreshFlowerConfig() override;
  void setupUserData();

 protected:
  AppDelegate();

 private:
  void observeBroadcasts();
  void networkDidChange();
  void showShelfLoginAlert();

  std::shared_ptr<UIWindow> window_;
  std::shared_ptr<UIView> shadeView_;
  std::shared_ptr<UITabBarViewController> root_;
  std::shared_ptr<UINavigationViewController> navHomepage_;
  std::shared_ptr<UINavigationViewController> navSubscription_;
  std::shared_ptr<UINavigationViewController> navMessage_;
  std::shared_ptr<UINavigationViewController> navNote_;
  std::shared_ptr<UINavigationViewController> navGroup_;
  std::shared_ptr<UINavigationViewController> navContacts_;
  std::shared_ptr<UINavigationViewController> navFriendsCircle_;
  std::shared_ptr<UIViewController> homepage_;
  std::shared_ptr<UIViewController> subscribedRes_;
  std::shared_ptr<UIViewController> notes_;
  std::shared_ptr<UIViewController> sessions_;
  std::shared_ptr<UITabBarItem> barItem_;
  AppChatLaunch chatLaunch_{*this};
  AppBadgeCanvas badges_;
  AppHintView hints_;
  AppProjector projector_;
  // The shelf's login question while it is answered.
  std::shared_ptr<UIAlertView> shownAlert_;
  AppPushMessages pushMessages_{*this};
  std::shared_ptr<NSTimer> timer_;
  bool isFirstLaunch_ = false;
  std::atomic<bool> autoLoginRunning_{false};
};
