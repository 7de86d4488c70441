#pragma once

#include "platform/core/Json.h"

// The my-subscriptions screen as the shell and the home tab open it. The tab's
// root and the home tab's copy receive the broadcasts of subscription changes
// ("needToReceiveNotificationMsg"); the page links hand the flag over as JSON.
struct MySubscribedResRequest {
  static constexpr const char* kScreen = "MySubscribedResViewController";
  bool needToReceiveNotificationMsg = false;

  Json toJson() const { return Json{{"needToReceiveNotificationMsg", needToReceiveNotificationMsg}}; }
  static MySubscribedResRequest fromJson(const Json& arguments) {
    MySubscribedResRequest request;
    if (arguments.is_object()) {
      const auto flag = arguments.find("needToReceiveNotificationMsg");
      request.needToReceiveNotificationMsg = flag != arguments.end() && flag->is_boolean() && flag->get<bool>();
    }
    return request;
  }
};
