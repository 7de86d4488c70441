#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/account/PushManager.h"
#include "app/shell/push/Message.h"
#include "app/shell/push/MessageAdapter.h"
#include "app/shell/root/RootTabbarHost.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"

class ChatKitLaunchDelegate;
class ProjectorMirroring;
class RedMetaBallBadgeView;
class SocketConnector;
class RedMetaBallCanvasDelegate;
struct NSNotification;

class CGFont;
class loginResult;
class MessageCenterView;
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
// The file set-up of the private folder, the shipped resources and the reader
// fonts are class operations (AppDelegateFiles.cpp); the automatic login and the
// signed-in refreshes are in AppDelegateLogin.cpp.
class AppDelegate : public UIApplicationDelegate,
                    public UIAlertViewDelegate,
                    public MessageAdapterDelegate,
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
  static constexpr const char* kRedMetalBallNsNotification = "RedMetalBallNsNotification";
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
  static constexpr const char* kDeviceTokenKey = "deviceToken";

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
  // Hands the message centre the push opener that makes a message's screen.
  static void installMessageCentreOpener();
  // "<bundle name>/QuillmarStudy_<product>_<version>_ios_phone_<build> (<model>;
  // <system> <system version>; <locale>)"
  static std::string makeUserAgent();

  // --- The start-up sequence ----------------------------------------------------------
  bool didFinishLaunchingWithOptions(UIApplication& application, const Json& launchOptions) override;
  UIWindow* window() const override;

  // --- The projector (AppDelegateProjector.cpp) -----------------------------------------
  // The one mirroring link and capture service, made at launch after the root screens;
  // their data source and delegates are the projector's `ProjectorMirroring`.
  std::shared_ptr<SocketConnector> socketConnector() const;
  void startCaptureService();
  void stopCaptureService();

  // The steps, in their order.
  void createProcessRecords();
  static void storeSkinColors();
  // Feature databases, created or upgraded in order.
  static void createFeatureDatabases();
  static void clearCaches();
  // True when the first launch of the installation or of a new version.
  static bool checkFirstLaunch();
  void startNetworkWatch();
  // The audio category becomes playback.
  static void setAudioSession();
  void createGlobalShareShelf();
  void createTabs();
  // The first-start view over the tabs (login or a trial) when the start finds no
  // registered user, or the older account waits for its verification.
  void showFirstStartViewIfNeeded();
  // Home first: home, notes, messages, mine, unless the unit's display type says
  // the current order is right.
  void setCurrentTableStyleType() override;
  void createShadeView();
  void createHintView();
  void createProjector();
  void releaseProjector();
  // The built-in books, on a first launch of the installation or of a version.
  static void importDefaultBooks();
  static void startAnalytics();
  static void startShareKits();
  // The chat kit's launch step (AppDelegateChat.cpp).
  void easemobApplication(UIApplication& application, const Json& launchOptions);
  static void registerRemoteNotification(UIApplication& application);
  // The application's life-cycle notices go on to the chat kit.
  void setupNotifiers();
  // The kit's callbacks from launch on, registered once; the messages tab's badge.
  void registerEaseMobNotification();
  void setBadgeValueCount();
  const std::shared_ptr<ChatKitLaunchDelegate>& chatKitDelegate() const { return chatKit_; }
  void handleLaunchNotification(const Json& launchOptions);

  // A payload whose "f" and "t" are both texts with something in them.
  static bool isChatPush(const Json& payload);
  // Push registration with the push kit (on the main thread).
  void registerXGPush(const Json& launchOptions);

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
  // The drag canvas of red badges over the root's view, made on first read.
  std::shared_ptr<UIView> redMetaBallView();
  std::shared_ptr<MessageCenterView> hintView() const { return hintView_; }
  std::shared_ptr<NSTimer> timer() const { return timer_; }
  bool isFirstLaunch() const { return isFirstLaunch_; }

  // From the key window's root controller along the presented ones, the last.
  UIViewController* topViewController() const;
  void displayMessage(const std::string& text);
  void dismissMessageViewAfterDelay(double seconds);
  // The canvas's callback: posts RedMetalBallNsNotification.
  void tabBar();
  // Puts the red-badge canvas back on top of the root's view.
  void revortInViewNotification();
  void redMetalBallStatusChanged(const NSNotification& notification);
  // The badge ball on the tab bar while one is shown.
  RedMetaBallBadgeView* redMetaBallBadge() const { return badge_.get(); }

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
  // When the network returns: the stored device token is bound again.
  void checkRemoteNotificationBind();
  // The body of a binding thread.
  static void bindThread(QMUser user);
  // While above 0 (the chat screen records a voice message), push alerts are dropped.
  static void retainBusyEvent();
  static void releaseBusyEvent();
  static int busyEventCount();
  // The message of the last push (overwritten by each).
  const Message& currentMessage() const { return currentMessage_; }
  // Opens the current message.
  void showMessageDetail() { showMessageDetail(currentMessage_); }
  void showMessageDetail(const Message& message);
  void MessageAdapterDidFinished(const std::shared_ptr<UIViewController>& screen) override;
  void MessageAdapterDidFailed() override;
  // Tests: how many binding threads are running.
  static int runningBindings() { return runningBindings_.load(); }

  // --- Folders (AppDelegateFiles.cpp; the shipped resources are ShippedResources) ------
  // Library/private_document, made (and excluded from backups) when missing.
  static std::string applicationPrivateDocumentsDirectory();
  static std::string GetPrivateDocumentsDirectory() { return applicationPrivateDocumentsDirectory(); }
  static std::string applicationDocumentsDirectory();
  static bool addSkipBackupAttributeToItemAtURL(const std::string& path);

  // --- Automatic login and the signed-in refreshes (AppDelegateLogin.cpp) ---------------
  // Restores the stored user and unit; true when there was a stored user.
  bool canAutoLogin();
  // Starts the detached login thread (push registration follows it).
  void startAutoLogin(const Json& launchOptions);
  // Main thread: the end of the login.
  void loginThreadDidFinished(bool succeeded);
  bool isAutoLoginRunning() const { return autoLoginRunning_.load(); }
  // Start-up and the signed-in refreshes count their work on other threads (the
  // automatic login's thread included) as `RootTabbarHost::backgroundWork`.
  // The main thread's half of a login: the reply is parsed into copies of the
  // current user and unit, which replace them only when the parser accepts it.
  static bool adoptLoginReply(const loginResult& result);
  static void reSetCourseCookieMark();
  static void judgeNeedVerify();
  // Moves the older library account into the defaults (its password into the
  // keychain) and drops its user table.
  static void translateOldOpacUserInfo(const std::shared_ptr<const User_Infor>& account);
  // The flower configuration: the stored one at once, the server's when newer.
  static void updateFlowerConfigIfNeed();
  static bool isUpdatingFlowerConfig() { return updatingFlowerConfig_.load(); }
  // Runs updateFlowerConfigIfNeed whenever UpdateLocalFlowerConfigInfoIfNeed is
  // posted (once per process).
  static void observeFlowerConfigRequests();
  // The course score stage files, on a global queue.
  static void getNewPetalConvison();
  // The same on the calling thread (blocks for the requests).
  static void updateNewPetalFiles();
  static std::optional<Json> requestNewPetalConfigWith(int64_t type);
  void startTimerForUserData() override;
  void removetimerForuserData() override;
  void refreshFlowerConfig() override { updateFlowerConfigIfNeed(); }
  void setupUserData();

  static constexpr const char* kFlowerScoreStatusPath = "/flowerApi/findFlowerScoreStatus";

 protected:
  AppDelegate();

 private:
  void observeBroadcasts();
  void networkDidChange();
  void showShelfLoginAlert();
  void fillCurrentMessage(const Json& payload);
  void showFetchFailure();
  // The message of a push alert, which then leaves the list; nothing for another alert.
  std::optional<Message> takePushAlertMessage(const UIAlertView& alert);
  void startBinding(QMUser user);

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
  std::shared_ptr<ChatKitLaunchDelegate> chatKit_;
  std::shared_ptr<UIView> redMetaBallView_;
  std::shared_ptr<RedMetaBallCanvasDelegate> badgeBurstRelay_;
  std::shared_ptr<RedMetaBallBadgeView> badge_;
  std::shared_ptr<MessageCenterView> hintView_;
  std::shared_ptr<ProjectorMirroring> projector_;
  std::shared_ptr<UIAlertView> shownAlert_;
  // The push alerts on show, each with the message its "查看" opens: pushes that arrive
  // together each keep their own.
  std::vector<std::pair<std::shared_ptr<UIAlertView>, Message>> pushAlerts_;
  std::shared_ptr<NSTimer> timer_;
  bool isFirstLaunch_ = false;
  std::atomic<bool> autoLoginRunning_{false};
  Message currentMessage_;

  static std::atomic<bool> updatingFlowerConfig_;
  static std::atomic<int> runningBindings_;
};
