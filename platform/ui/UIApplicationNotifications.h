#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UILocalNotification.h"
#include "platform/ui/UIRemoteNotificationService.h"
#include "platform/ui/UIUserNotificationSettings.h"

class UIApplication;

// The application's side of notifications, owned by UIApplication (which forwards
// its calls here): the settings the user granted, registration for remote
// notifications through the installed token source, and the arrival of remote and
// local notifications.
//
// Arrival: while the application is active or inactive a notification goes straight
// to the delegate. In the background the system takes it: the badge is set (when
// granted) and a banner with the category's actions is shown (when alerts are granted
// and a presenter is installed). A tap on the banner brings the application to the
// foreground and hands the notification over while it is still inactive, then makes
// it active. An action in the foreground mode does the same with the action call; one
// in the background mode leaves the application in the background and runs the call
// inside a background task. The completion handed to the action call ends that task
// the first time it is called; later calls do nothing. Main thread only.
class UIApplicationNotifications {
 public:
  explicit UIApplicationNotifications(UIApplication& app);
  ~UIApplicationNotifications();
  UIApplicationNotifications(const UIApplicationNotifications&) = delete;
  UIApplicationNotifications& operator=(const UIApplicationNotifications&) = delete;

  // --- Settings -----------------------------------------------------------------
  // Grants the kinds the user allows (setAllowedTypes) and tells the delegate
  // didRegisterUserNotificationSettings on the next turn of the main loop.
  void registerUserNotificationSettings(const std::shared_ptr<UIUserNotificationSettings>& settings);
  // What was granted; no kinds before any request.
  std::shared_ptr<UIUserNotificationSettings> currentUserNotificationSettings() const { return current_; }
  // The user's answer to every permission question (all kinds unless set).
  void setAllowedTypes(unsigned types) { allowedTypes_ = types; }

  // --- Remote registration --------------------------------------------------------
  // Asks the token source for the device token; the delegate hears of the token or
  // of the failure (code kNoServiceErrorCode without a source).
  void registerForRemoteNotifications();
  // The older request: the kinds without categories, then the token.
  void registerForRemoteNotificationTypes(unsigned types);
  void unregisterForRemoteNotifications();
  bool isRegisteredForRemoteNotifications() const { return registered_; }
  // The granted kinds while registered, else none.
  unsigned enabledRemoteNotificationTypes() const;

  void setTokenSource(std::shared_ptr<UIRemoteNotificationTokenSource> source) { tokenSource_ = std::move(source); }
  std::shared_ptr<UIRemoteNotificationTokenSource> tokenSource() const { return tokenSource_; }
  void setPresenter(std::shared_ptr<UINotificationPresenter> presenter) { presenter_ = std::move(presenter); }
  std::shared_ptr<UINotificationPresenter> presenter() const { return presenter_; }

  // --- Arrival ------------------------------------------------------------------
  // A remote notification's payload ({"aps": {"alert", "badge", "sound",
  // "category"}, ...}) as the push service delivers it. Ignored while not
  // registered.
  void receiveRemoteNotification(const Json& payload);

  // --- Local notifications --------------------------------------------------------
  void scheduleLocalNotification(const UILocalNotification& notification);
  void presentLocalNotificationNow(const UILocalNotification& notification);
  std::vector<UILocalNotification> scheduledLocalNotifications() const;
  void cancelLocalNotification(const UILocalNotification& notification);
  // Cancels every scheduled one and withdraws the banners of local ones shown.
  void cancelAllLocalNotifications();

  // Tests: back to the state of a new process (sources and presenters dropped).
  void reset();

  static constexpr const char* kErrorDomain = "NSCocoaErrorDomain";
  static constexpr int kNoServiceErrorCode = 3010;

 private:
  struct Arrival {
    bool remote = true;
    Json payload;                    // remote
    UILocalNotification local;       // local
  };
  struct Scheduled {
    UILocalNotification notification;
    PerformToken token;
  };

  void arrive(const Arrival& arrival);
  void deliver(const Arrival& arrival);
  void respond(const Arrival& arrival, uint64_t bannerId, const std::string& actionIdentifier);
  void runAction(const Arrival& arrival, const UIUserNotificationAction& action);
  UINotificationBanner bannerFor(const Arrival& arrival) const;
  const UIUserNotificationCategory* categoryOf(const Arrival& arrival) const;
  void fireScheduled(uint64_t id);

  UIApplication& app_;
  std::shared_ptr<UIUserNotificationSettings> current_;
  unsigned allowedTypes_ = UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert;
  bool registered_ = false;
  std::shared_ptr<UIRemoteNotificationTokenSource> tokenSource_;
  std::shared_ptr<UINotificationPresenter> presenter_;
  std::map<uint64_t, Scheduled> scheduled_;
  std::map<uint64_t, bool> shownBanners_;  // banner id -> shows a local notification
  uint64_t lastId_ = 0;
  // Answers of token sources and banners from before a reset are dropped.
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};
