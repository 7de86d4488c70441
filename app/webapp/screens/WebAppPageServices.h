#pragma once

#include "platform/core/Json.h"

class WebAppViewController;

// The page commands of the web-app host that reach the device's and the client's
// services: photos and previews, voice and dictation (PageMediaCommands), books,
// videos and documents (PageBookCommands), the page scanner, another user's
// subscriptions and news items. install() sets their entries in
// WebAppCommandTable once; every host calls it when it is made.
class WebAppPageServices {
 public:
  static void install();
  static void reinstall();

  // "CLIENT_USER_SUBSCRIBES": the subscriptions of the user the page names.
  static void openUserResWithUserInfo(WebAppViewController& host, const Json& userInfo);
  // One news ("rssType" 0 or missing) or newspaper (1) item by its ids, fetched
  // from the mobile site and shown in the news reader.
  static void showRssDetailWithUserInfo(WebAppViewController& host, const Json& userInfo);
};
