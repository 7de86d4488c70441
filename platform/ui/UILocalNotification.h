#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// A notification the application schedules for itself. A value: scheduling keeps a
// copy, and the copies the application hands out name the scheduled one, so
// cancelLocalNotification with any of them cancels it.
class UILocalNotification {
 public:
  // Seconds since 1970 on the clock; 0 (or a past time) fires at once.
  double fireDate = 0;
  std::string alertTitle;
  std::string alertBody;
  std::string alertAction;
  std::string soundName;
  long applicationIconBadgeNumber = 0;
  std::string category;
  Json userInfo = Json::object();

  // Given by the application when it schedules the notification; 0 before.
  uint64_t scheduledIdentifier() const { return scheduledId_; }

 private:
  friend class UIApplicationNotifications;
  uint64_t scheduledId_ = 0;
};
