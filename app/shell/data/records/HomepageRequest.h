#pragma once

#include "platform/core/Json.h"

// The home tab's root (`MyHomepageViewController`), made once at the start.
struct HomepageRequest {
  static constexpr const char* kScreen = "MyHomepageViewController";
  Json toJson() const { return Json::object(); }
  static HomepageRequest fromJson(const Json&) { return {}; }
};
