#pragma once

#include "platform/core/Json.h"

class WebAppViewController;

// The web apps' petal command "CLIENT_SHOW_PETAL": type 1 a person's petal pop-up
// over the host (its tag kept in `prViewTag`, so the host hides and shows it with
// itself), type 2 a resource's counts under the page's title. install() sets the
// entry in WebAppCommandTable (once). Main thread.
class WebAppPetalCommands {
 public:
  static constexpr long kTagBase = 100000;
  static constexpr long kTagSpan = 999999;

  static void install();
  static void reinstall();

  static void showPetalViewWithInfor(WebAppViewController& host, const Json& userInfo);
  // A pop-up's tag from a random number: never below kTagBase.
  static long petalTag(long random);
};
