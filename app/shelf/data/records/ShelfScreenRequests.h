#pragma once

#include "platform/core/Json.h"

// The shelf's screens as other screens open them through the screen makers.

// The bookshelf: the one global shelf, prepared for the current user. The function
// links of the web pages ask for it by name ({"type": 0}, which it does not read).
struct BookShelfRequest {
  static constexpr const char* kScreen = "fvShelf";
  Json toJson() const { return Json::object(); }
  static BookShelfRequest fromJson(const Json&) { return {}; }
};

// The Wi-Fi transfer screen, which the shelf's add button pushes.
struct WiFiTransferRequest {
  static constexpr const char* kScreen = "WiFiTransferCon";
  Json toJson() const { return Json::object(); }
};
