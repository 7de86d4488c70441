#pragma once

#include "platform/core/Json.h"

class WebAppViewController;

// The host's own page commands: opening links, handing a chosen person back,
// leaving by level, web app or stack, the toolbar type, the page's title-bar
// buttons, pop-up menus and segments (WebAppTitleBar), hints, refresh requests and
// the two favourite commands that do nothing. install() sets their entries in
// WebAppCommandTable (once; every host calls it when it is made).
class WebAppNavigationCommands {
 public:
  static void install();
  // Sets the entries again (tests that replaced one).
  static void reinstall();

  // "CLIENT_POST_DATAINFO": a person chosen on the page goes to the screen under the host.
  static void webPostDataWithInfor(WebAppViewController& host, const Json& userInfo);
  static void changeTopToolbarTypeWithUserInfor(WebAppViewController& host, const Json& userInfo);
  static void displayMessageWithUserInfor(WebAppViewController& host, const Json& userInfo);
  // Status 1 asks every host to refresh its page when it shows again.
  static void changeRefreshStatusWithUserInfor(WebAppViewController& host, const Json& userInfo);
};
