#pragma once

// Registers the web-app screens with the registry of screen makers, so
// that other subsystems open them by name:
//   "WebAppShelfViewController" {"toolbarTitle": title, "appType": 1 to 4}
//   "AppMarketViewController"   {"toolbarTitle": title, "webAppType": 0 to 4}
// and the host on one page by its typed request (`WebAppPageRequest`).
// Called by the client's start (once; again is harmless) and by tests.
class WebAppScreens {
 public:
  static void install();
};
