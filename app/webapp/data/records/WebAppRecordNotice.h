#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"

class RssAppInfo;
struct NSNotification;

// What the broadcasts of an app bound or unbound on one screen ("didAddRssSite",
// "didRemoveRssSite", posted through `SubscriptionBroadcasts::postModel`) carry in
// their user info for the screens that show bound apps: the app object the record
// was parsed from.
class WebAppRecordNotice {
 public:
  static constexpr const char* kAdded = "didAddRssSite";
  static constexpr const char* kRemoved = "didRemoveRssSite";
  static constexpr const char* kAppKey = "app";

  // The user info for an app: {"app": its object}, or an empty object for none.
  static Json userInfoOf(const std::shared_ptr<RssAppInfo>& app);
  // The app a notice carries, parsed again; null when it carries none.
  static std::shared_ptr<RssAppInfo> appOf(const NSNotification& note);
};
