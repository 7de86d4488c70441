#pragma once

#include <cstddef>

class UINavigationController;
class WebAppViewController;

// The ways out of a web-app host on its stack, as the page asks for them: one level,
// the whole web app (back to the screen under its lowest host), everything, or back
// to the lowest host with its home page loaded again. A host on no stack is dismissed
// (the way home loads its own home page).
class WebAppGoingBack {
 public:
  explicit WebAppGoingBack(WebAppViewController& host) : host_(host) {}

  // Pops the host, or dismisses it when it is the only screen of its stack.
  void leaveHost();
  void goBackToExitWebapp();
  void goBackToExitCurLevel();
  void goBackToExitAll();
  void goBackToWebAppHome();

  // The place of the lowest web-app host on `stack`; the stack's size when none is on it.
  static size_t lowestHostIndex(const UINavigationController& stack);

 private:
  WebAppViewController& host_;
};
