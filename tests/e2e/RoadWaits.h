#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/MessageCenterView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWebView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/ServiceSession.h"

// The roads' waits after a tap or a pop, each for the event it needs: the screen that
// comes on top of a stack, the screen a pop goes back to, a condition of the screens, and
// then the screens still (awaitStillScreens), never a fixed time.

// The screen on top of `stack` once it is a `Screen`, with the screens still after its
// push; nullptr when none came within `seconds`.
template <class Screen>
Screen* awaitTopScreen(UINavigationController& stack, double seconds = 20) {
  Screen* top = nullptr;
  RunLoop::main().runUntil(
      [&] {
        top = dynamic_cast<Screen*>(stack.topViewController());
        return top != nullptr;
      },
      seconds);
  if (top) awaitStillScreens();
  return top;
}

// Whether `screen` is on top of `stack` (a push or a pop over) within `seconds`, the
// screens still after it.
inline bool awaitTopIs(UINavigationController& stack, const UIViewController* screen, double seconds = 20) {
  const bool there = RunLoop::main().runUntil([&] { return stack.topViewController() == screen; }, seconds);
  awaitStillScreens();
  return there;
}

// `done` within `seconds`, then the screens still.
inline bool awaitThenStill(const std::function<bool()>& done, double seconds = 20) {
  const bool met = RunLoop::main().runUntil(done, seconds);
  awaitStillScreens();
  return met;
}

namespace road_waits_detail {
inline bool shows(const UIView& view) {
  for (const UIView* each = &view; each; each = each->superview())
    if (each->isHidden() || each->alpha() <= 0.01) return false;
  return view.window() != nullptr;
}
inline bool hintIn(const UIView& view) {
  if (view.isHidden() || view.alpha() <= 0.01) return false;
  if (const auto* box = dynamic_cast<const MessageCenterView*>(&view))
    if (!box->textLabel().text().empty() && shows(*box)) return true;
  for (const auto& child : view.subviews())
    if (hintIn(*child)) return true;
  return false;
}
// The web views showing, held weakly: a wait on one runs the loop, which may close
// another's screen.
inline void webViewsIn(UIView& view, std::vector<std::weak_ptr<UIResponder>>& found) {
  if (view.isHidden() || view.alpha() <= 0.01) return;
  if (dynamic_cast<UIWebView*>(&view)) found.push_back(view.weak_from_this());
  for (const auto& child : view.subviews()) webViewsIn(*child, found);
}
// The engine of a page still there, or nullptr.
inline WebEnginePageHost* engineOf(const std::weak_ptr<UIResponder>& page, UIWebView** shown = nullptr) {
  const auto alive = page.lock();
  auto* web = dynamic_cast<UIWebView*>(alive.get());
  if (shown) *shown = web;
  return web ? dynamic_cast<WebEnginePageHost*>(web->pageHost().get()) : nullptr;
}
}  // namespace road_waits_detail

// Every web page showing on a window as it stands: its engine finished the document and
// drew a frame asked for after that (as awaitPageStanding), at most `seconds` each; a
// page whose screen closes meanwhile is left.
inline void awaitPagesOnScreenStanding(double seconds = 10) {
  using road_waits_detail::engineOf;
  std::vector<std::weak_ptr<UIResponder>> pages;
  for (const auto& window : UIApplication::sharedApplication().windows())
    if (window) road_waits_detail::webViewsIn(*window, pages);
  for (const auto& page : pages) {
    const bool finished = RunLoop::main().runUntil([&] {
      UIWebView* web = nullptr;
      WebEnginePageHost* engine = engineOf(page, &web);
      return !engine || (!web->isLoading() && engine->pageFinished());
    }, seconds);
    WebEnginePageHost* engine = engineOf(page);
    if (!finished || !engine) continue;
    const long framesBefore = engine->framesDrawn();
    engine->pageDidRepaint();
    RunLoop::main().runUntil([&] {
      WebEnginePageHost* now = engineOf(page);
      return !now || now->framesDrawn() > framesBefore;
    }, seconds);
  }
}

// Whether a hint box (a MessageCenterView with a text, alone or in a MessageView's
// layer) shows on a window now.
inline bool hintOnScreen() {
  for (const auto& window : UIApplication::sharedApplication().windows())
    if (window && road_waits_detail::hintIn(*window)) return true;
  return false;
}

// The hints on the screens gone (a timed one shows 2 s and fades in 1 s), then the
// screens still; false when one still shows after `seconds` (a hint that stays).
inline bool awaitHintsGone(double seconds = 5) { return awaitThenStill([] { return !hintOnScreen(); }, seconds); }

// Puts away at once every alert shown whose title is not `kept`, over it or under it
// (an alert left under the one a picture is of darkens the picture by its window's
// dimming); answers the titles put away.
inline std::vector<std::string> putAwayAlertsOtherThan(const std::string& kept) {
  std::vector<UIAlertView*> others;
  for (const auto& window : UIApplication::sharedApplication().windows())
    if (window && !window->isHidden())
      for (const auto& child : window->subviews())
        if (auto* alert = dynamic_cast<UIAlertView*>(child.get()); alert && alert->title() != kept) others.push_back(alert);
  std::vector<std::string> titles;
  for (UIAlertView* alert : others) {
    titles.push_back(alert->title());
    alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
  }
  return titles;
}
