#pragma once

#include "platform/core/Json.h"

// The launcher home of the bound web apps, which no tab reaches yet: the client
// opens it by name after start-up.
struct LauncherHomeRequest {
  static constexpr const char* kScreen = "MySubscriptionViewController";
  Json toJson() const { return Json::object(); }
  static LauncherHomeRequest fromJson(const Json&) { return {}; }
};
