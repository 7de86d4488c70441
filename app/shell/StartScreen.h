#pragma once

#include <string>

#include "platform/core/Json.h"

class AppDelegate;

// The client's `--open-screen NAME` (with `--screen-arguments JSON`, the arguments
// the screen's maker takes): once the start has settled (the automatic login and the
// start's requests ended), the screen the makers give for the name is pushed onto the
// selected tab's stack, as a screen of the tab would push it.
class StartScreen {
 public:
  // Pushes the screen now; false when there is no tab stack to push onto.
  static bool open(AppDelegate& delegate, const std::string& name, const Json& arguments = Json::object());
  // Waits on the main run loop, without blocking it, until the start has settled, then opens.
  static void openWhenStarted(AppDelegate& delegate, const std::string& name,
                              const Json& arguments = Json::object());
};
