#pragma once

// The page commands of the web-app host that reach the device's and the client's
// services: photos and previews, voice and dictation (PageMediaCommands), books,
// videos and documents (PageBookCommands), the page scanner, another user's
// subscriptions and news items. install() sets their entries in
// WebAppCommandTable once; every host calls it when it is made.
class WebAppPageServices {
 public:
  static void install();
  static void reinstall();
};
