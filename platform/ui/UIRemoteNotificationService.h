#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

struct NSError;

// Where the application's device token comes from: the push service of the
// platform. The push kit installs one (UIApplication::setRemoteNotificationTokenSource).
class UIRemoteNotificationTokenSource {
 public:
  using Answer = std::function<void(std::vector<uint8_t> token, std::optional<NSError> error)>;
  virtual ~UIRemoteNotificationTokenSource() = default;
  // Answers once, on the main thread: a token, or the error (token empty).
  virtual void requestDeviceToken(Answer answer) = 0;
  // The application gave up remote notifications.
  virtual void deviceTokenWithdrawn() {}
};

// A notice of a notification that arrived while the application was in the
// background, as the system shows it.
struct UINotificationBanner {
  struct Action {
    std::string identifier;
    std::string title;
    bool destructive = false;
  };
  uint64_t identifier = 0;
  std::string title;
  std::string body;
  std::string soundName;
  std::vector<Action> actions;  // of the notification's category, banner context
  Json userInfo = Json::object();
  bool remote = true;
};

// Shows banners (the desktop: libnotify; tests: a recorder). The response is the
// chosen action's identifier, "" for a tap on the banner itself; it may be given
// once, on the main thread.
class UINotificationPresenter {
 public:
  using Response = std::function<void(const std::string& actionIdentifier)>;
  virtual ~UINotificationPresenter() = default;
  virtual void presentBanner(const UINotificationBanner& banner, Response response) = 0;
  // The banner is no longer wanted (its notification was cancelled).
  virtual void withdrawBanner(uint64_t identifier) { (void)identifier; }
};
