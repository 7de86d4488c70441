/*
 * Finds the target of each way back by the host's place on its navigation stack, then pops to it
 * or dismisses the host when there is no stack. The ways that leave or rejoin the whole web app
 * scan from the bottom for the first web-app host, since one web app may have several hosts
 * stacked.
 */
#include "app/webapp/screens/WebAppGoingBack.h"

#include "app/webapp/screens/WebAppViewController.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWebView.h"

size_t WebAppGoingBack::lowestHostIndex(const UINavigationController& stack) {
  const auto& screens = stack.viewControllers();
  for (size_t i = 0; i < screens.size(); ++i)
    if (dynamic_cast<WebAppViewController*>(screens[i].get())) return i;
  return screens.size();
}

void WebAppGoingBack::leaveHost() {
  auto* nav = host_.navigationController();
  if (!nav || nav->viewControllers().size() < 2) host_.dismissViewControllerAnimated(true);
  else nav->popViewControllerAnimated(true);
}

void WebAppGoingBack::goBackToExitWebapp() {
  auto* nav = host_.navigationController();
  if (!nav || nav->viewControllers().empty()) {
    host_.dismissViewControllerAnimated(true);
    return;
  }
  // Popping can drop the stack's hold on the host; this keeps it alive until the method returns.
  auto keep = host_.sharedController();
  const size_t lowest = lowestHostIndex(*nav);
  const auto screens = nav->viewControllers();
  // On [A, W1, W2], with W1 and W2 as hosts, the lowest index is 1 and the pop ends at A. At index
  // 0 nothing lies beneath, so it goes to the root.
  if (lowest == 0 || lowest >= screens.size()) nav->popToRootViewControllerAnimated(true);
  else nav->popToViewController(screens[lowest - 1].get(), true);
}

void WebAppGoingBack::goBackToExitCurLevel() {
  auto* nav = host_.navigationController();
  if (!nav) host_.dismissViewControllerAnimated(true);
  else nav->popViewControllerAnimated(true);
}

void WebAppGoingBack::goBackToExitAll() {
  auto* nav = host_.navigationController();
  if (!nav) host_.dismissViewControllerAnimated(true);
  else nav->popToRootViewControllerAnimated(true);
}

void WebAppGoingBack::goBackToWebAppHome() {
  if (host_.webView() && host_.webView()->isLoading()) host_.webView()->stopLoading();
  auto* nav = host_.navigationController();
  if (!nav) {
    host_.loadWebAppHomepage();
    return;
  }
  const size_t lowest = lowestHostIndex(*nav);
  const auto screens = nav->viewControllers();
  if (lowest >= screens.size()) return;
  auto host = std::static_pointer_cast<WebAppViewController>(screens[lowest]);
  nav->popToViewController(host.get(), true);
  host->loadWebAppHomepage();
}
