#include "platform/ui/UIApplicationNotifications.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/NSBundle.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIApplication.h"

namespace application_notifications_detail {

// "aps"/"alert" is a text or a dictionary with "title" and "body".
void alertTexts(const Json& payload, std::string& title, std::string& body) {
  const Json* aps = payload.is_object() && payload.contains("aps") ? &payload["aps"] : nullptr;
  if (!aps || !aps->is_object() || !aps->contains("alert")) return;
  const Json& alert = (*aps)["alert"];
  if (alert.is_string()) {
    body = alert.get<std::string>();
  } else if (alert.is_object()) {
    if (alert.contains("title") && alert["title"].is_string()) title = alert["title"].get<std::string>();
    if (alert.contains("body") && alert["body"].is_string()) body = alert["body"].get<std::string>();
  }
}

std::string apsText(const Json& payload, const char* key) {
  if (!payload.is_object() || !payload.contains("aps") || !payload["aps"].is_object()) return {};
  const Json& aps = payload["aps"];
  return aps.contains(key) && aps[key].is_string() ? aps[key].get<std::string>() : std::string();
}

}  // namespace application_notifications_detail

UIApplicationNotifications::UIApplicationNotifications(UIApplication& app)
    : app_(app), current_(UIUserNotificationSettings::settingsForTypes(UIUserNotificationTypeNone)) {}

UIApplicationNotifications::~UIApplicationNotifications() {
  for (auto& [id, entry] : scheduled_) entry.token.cancel();
}

void UIApplicationNotifications::registerUserNotificationSettings(
    const std::shared_ptr<UIUserNotificationSettings>& settings) {
  if (!settings) return;
  current_ = settings->restrictedTo(allowedTypes_);
  std::weak_ptr<int> generation = generation_;
  auto granted = current_;
  RunLoop::main().post([this, generation, granted] {
    if (generation.expired()) return;
    if (auto d = app_.delegate()) d->didRegisterUserNotificationSettings(app_, *granted);
  });
}

void UIApplicationNotifications::registerForRemoteNotificationTypes(unsigned types) {
  current_ = UIUserNotificationSettings::settingsForTypes(types)->restrictedTo(allowedTypes_);
  registerForRemoteNotifications();
}

void UIApplicationNotifications::registerForRemoteNotifications() {
  std::weak_ptr<int> generation = generation_;
  auto answer = [this, generation](std::vector<uint8_t> token, std::optional<NSError> error) {
    if (generation.expired()) return;
    auto d = app_.delegate();
    if (!error && !token.empty()) {
      registered_ = true;
      if (d) d->didRegisterForRemoteNotificationsWithDeviceToken(app_, token);
      return;
    }
    NSError failure = error.value_or(NSError{kErrorDomain, kNoServiceErrorCode, "no device token"});
    if (d) d->didFailToRegisterForRemoteNotificationsWithError(app_, failure);
  };
  if (!tokenSource_) {
    RunLoop::main().post([answer] {
      answer({}, NSError{kErrorDomain, kNoServiceErrorCode, "remote notifications are not supported here"});
    });
    return;
  }
  tokenSource_->requestDeviceToken(answer);
}

void UIApplicationNotifications::unregisterForRemoteNotifications() {
  if (!registered_) return;
  registered_ = false;
  if (tokenSource_) tokenSource_->deviceTokenWithdrawn();
}

unsigned UIApplicationNotifications::enabledRemoteNotificationTypes() const {
  return registered_ ? current_->types() : UIRemoteNotificationTypeNone;
}

void UIApplicationNotifications::receiveRemoteNotification(const Json& payload) {
  if (!registered_) {
    Log::info("application: a remote notification arrived while not registered; dropped");
    return;
  }
  Arrival arrival;
  arrival.remote = true;
  arrival.payload = payload.is_object() ? payload : Json::object();
  arrive(arrival);
}

void UIApplicationNotifications::arrive(const Arrival& arrival) {
  if (app_.applicationState() != UIApplicationStateBackground) {
    deliver(arrival);
    return;
  }
  const unsigned granted = current_->types();
  if (granted & UIUserNotificationTypeBadge) {
    if (arrival.remote) {
      const Json& payload = arrival.payload;
      if (payload.contains("aps") && payload["aps"].is_object() && payload["aps"].contains("badge") &&
          payload["aps"]["badge"].is_number_integer()) {
        app_.setApplicationIconBadgeNumber(payload["aps"]["badge"].get<long>());
      }
    } else if (arrival.local.applicationIconBadgeNumber != 0) {
      app_.setApplicationIconBadgeNumber(arrival.local.applicationIconBadgeNumber);
    }
  }
  UINotificationBanner banner = bannerFor(arrival);
  if (!(granted & UIUserNotificationTypeAlert) || !presenter_ || banner.body.empty()) return;
  banner.identifier = ++lastId_;
  shownBanners_[banner.identifier] = !arrival.remote;
  std::weak_ptr<int> generation = generation_;
  const uint64_t id = banner.identifier;
  auto answered = std::make_shared<bool>(false);
  presenter_->presentBanner(banner, [this, generation, arrival, id, answered](const std::string& action) {
    if (generation.expired() || *answered) return;
    *answered = true;
    respond(arrival, id, action);
  });
}

void UIApplicationNotifications::deliver(const Arrival& arrival) {
  auto d = app_.delegate();
  if (!d) return;
  if (arrival.remote) {
    d->didReceiveRemoteNotification(app_, arrival.payload);
  } else {
    d->didReceiveLocalNotification(app_, arrival.local);
  }
}

void UIApplicationNotifications::respond(const Arrival& arrival, uint64_t bannerId, const std::string& actionId) {
  shownBanners_.erase(bannerId);
  if (actionId.empty()) {
    // A tap: the application comes to the foreground and is handed the
    // notification while it is still inactive.
    app_.simulateStateChange(UIApplicationStateInactive);
    deliver(arrival);
    app_.simulateStateChange(UIApplicationStateActive);
    return;
  }
  const UIUserNotificationCategory* category = categoryOf(arrival);
  if (category) {
    for (const auto& action : category->actionsForContext(UIUserNotificationActionContextDefault)) {
      if (action->identifier() == actionId) {
        runAction(arrival, *action);
        return;
      }
    }
  }
  Log::warning("application: a banner answered with an action of no registered category");
}

void UIApplicationNotifications::runAction(const Arrival& arrival, const UIUserNotificationAction& action) {
  const bool foreground = action.activationMode() == UIUserNotificationActivationModeForeground;
  if (foreground) app_.simulateStateChange(UIApplicationStateInactive);
  // The call gets a background task's time; its completion ends the task once.
  const UIBackgroundTaskIdentifier task = app_.beginBackgroundTaskWithExpirationHandler([] {});
  std::weak_ptr<int> generation = generation_;
  auto done = std::make_shared<bool>(false);
  UIApplication* app = &app_;
  std::function<void()> completion = [app, generation, task, done] {
    if (*done) {
      Log::warning("application: a notification action's completion was called again; ignored");
      return;
    }
    *done = true;
    if (!generation.expired()) app->endBackgroundTask(task);
  };
  if (auto d = app_.delegate()) {
    if (arrival.remote) {
      d->handleActionWithIdentifier(app_, action.identifier(), arrival.payload, completion);
    } else {
      d->handleActionWithIdentifier(app_, action.identifier(), arrival.local, completion);
    }
  } else {
    completion();
  }
  if (foreground) app_.simulateStateChange(UIApplicationStateActive);
}

const UIUserNotificationCategory* UIApplicationNotifications::categoryOf(const Arrival& arrival) const {
  const std::string name = arrival.remote
                               ? application_notifications_detail::apsText(arrival.payload, "category")
                               : arrival.local.category;
  return name.empty() ? nullptr : current_->categoryWithIdentifier(name);
}

UINotificationBanner UIApplicationNotifications::bannerFor(const Arrival& arrival) const {
  UINotificationBanner banner;
  banner.remote = arrival.remote;
  if (arrival.remote) {
    application_notifications_detail::alertTexts(arrival.payload, banner.title, banner.body);
    banner.soundName = application_notifications_detail::apsText(arrival.payload, "sound");
    banner.userInfo = arrival.payload;
  } else {
    banner.title = arrival.local.alertTitle;
    banner.body = arrival.local.alertBody;
    banner.soundName = arrival.local.soundName;
    banner.userInfo = arrival.local.userInfo;
  }
  if (banner.title.empty()) banner.title = NSBundle::mainBundle().displayName();
  if (!(current_->types() & UIUserNotificationTypeSound)) banner.soundName.clear();
  if (const UIUserNotificationCategory* category = categoryOf(arrival)) {
    for (const auto& action : category->actionsForContext(UIUserNotificationActionContextMinimal)) {
      banner.actions.push_back({action->identifier(), action->title(), action->isDestructive()});
    }
  }
  return banner;
}

void UIApplicationNotifications::scheduleLocalNotification(const UILocalNotification& notification) {
  Scheduled entry;
  entry.notification = notification;
  const uint64_t id = ++lastId_;
  entry.notification.scheduledId_ = id;
  std::weak_ptr<int> generation = generation_;
  const double at = std::max(notification.fireDate, Clock::nowSeconds());
  entry.token = RunLoop::main().performAt(at, [this, generation, id] {
    if (!generation.expired()) fireScheduled(id);
  });
  scheduled_[id] = std::move(entry);
}

void UIApplicationNotifications::fireScheduled(uint64_t id) {
  auto it = scheduled_.find(id);
  if (it == scheduled_.end()) return;
  Arrival arrival;
  arrival.remote = false;
  arrival.local = it->second.notification;
  scheduled_.erase(it);
  arrive(arrival);
}

void UIApplicationNotifications::presentLocalNotificationNow(const UILocalNotification& notification) {
  Arrival arrival;
  arrival.remote = false;
  arrival.local = notification;
  arrive(arrival);
}

std::vector<UILocalNotification> UIApplicationNotifications::scheduledLocalNotifications() const {
  std::vector<UILocalNotification> list;
  for (const auto& [id, entry] : scheduled_) list.push_back(entry.notification);
  return list;
}

void UIApplicationNotifications::cancelLocalNotification(const UILocalNotification& notification) {
  auto it = scheduled_.find(notification.scheduledId_);
  if (it == scheduled_.end()) return;
  it->second.token.cancel();
  scheduled_.erase(it);
}

void UIApplicationNotifications::cancelAllLocalNotifications() {
  for (auto& [id, entry] : scheduled_) entry.token.cancel();
  scheduled_.clear();
  for (auto it = shownBanners_.begin(); it != shownBanners_.end();) {
    if (it->second) {
      if (presenter_) presenter_->withdrawBanner(it->first);
      it = shownBanners_.erase(it);
    } else {
      ++it;
    }
  }
}

void UIApplicationNotifications::reset() {
  for (auto& [id, entry] : scheduled_) entry.token.cancel();
  scheduled_.clear();
  shownBanners_.clear();
  generation_ = std::make_shared<int>(0);
  current_ = UIUserNotificationSettings::settingsForTypes(UIUserNotificationTypeNone);
  allowedTypes_ = UIUserNotificationTypeBadge | UIUserNotificationTypeSound | UIUserNotificationTypeAlert;
  registered_ = false;
  tokenSource_.reset();
  presenter_.reset();
}
