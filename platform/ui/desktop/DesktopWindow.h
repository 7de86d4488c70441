#pragma once

#include <functional>
#include <string>

#include "platform/core/Json.h"

// Options of the desktop window.
struct DesktopWindowOptions {
  std::string title = "Learning Client";
  // Window pixels a point takes (1 to 3; the screen's scale while the window runs);
  // 0: 2 where the screen is tall enough for the device's screen at 2, else 1.
  int scale = 0;
  // When set, the window's own pixels are written there as PNG once
  // `screenshotAfterSeconds` have passed, and the window closes when
  // `quitAfterScreenshot` is set.
  std::string screenshotPath;
  double screenshotAfterSeconds = 1.5;
  bool quitAfterScreenshot = true;
  // Given to UIApplication::finishLaunching once `launch` has run.
  Json launchOptions = Json::object();
};

// Runs the application in a GTK window until the window is closed: the key
// window is shown at the device's size in points times the window's scale and
// drawn at that scale (hit testing divides by it); the desktop's clipboard stands
// behind the general pasteboard (DesktopClipboard), and DesktopKeys edit the
// focused text input; mouse
// presses, drags and releases become touches, the wheel scrolls the scroll view
// under the pointer, keys and input-method text (commits and compositions) go to
// the first responder. Ctrl+Left and Ctrl+Right turn the device a quarter turn;
// the window swaps its width and height while the interface stands in landscape. The main run loop's tasks, timers and animations run
// inside GTK's loop. `launch` runs once GTK is up and builds the windows; then the
// application starts taking URLs that later starts hand over and finishes
// launching with the options. Minimising sends the application to the background
// and losing the focus makes it inactive; the media keys are remote-control
// events; openURL goes to SystemOpener; UIApplication::terminate closes the window.
// Returns the process's exit status (1 when no display can be opened).
int runDesktopWindow(const DesktopWindowOptions& options, const std::function<void()>& launch);
