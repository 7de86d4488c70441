/*
 * Opens a named screen on the selected tab, at once or after polling the main run loop until the
 * automatic login and the background work are over.
 */
#include "app/shell/StartScreen.h"

#include "app/shell/AppDelegate.h"
#include "app/widgets/UITabBarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UINavigationController.h"

namespace {
constexpr double kStartCheckInterval = 0.2;
}  // namespace

bool StartScreen::open(AppDelegate& delegate, const std::string& name, const Json& arguments) {
  const auto root = delegate.rootViewController();
  auto* navigation = root ? dynamic_cast<UINavigationController*>(root->selectedViewController()) : nullptr;
  if (!navigation) return false;
  auto screen = ScreenMakers::make(name, arguments);
  // A screen that comes in a stack of its own is presented, as its openers do.
  if (std::dynamic_pointer_cast<UINavigationController>(screen)) {
    navigation->presentViewController(screen, true);
    return true;
  }
  navigation->pushViewController(screen, true);
  return true;
}

void StartScreen::openWhenStarted(AppDelegate& delegate, const std::string& name, const Json& arguments) {
  if (delegate.isAutoLoginRunning() || AppDelegate::hasPendingBackgroundWork()) {
    // Checks again every 0.2 seconds, with no limit on the number of tries. The delegate is held
    // by reference and must outlive the wait; the name and arguments are copied, since the
    // caller's own may be gone by then.
    RunLoop::main().performAfter(kStartCheckInterval, [&delegate, name, arguments] { openWhenStarted(delegate, name, arguments); });
    return;
  }
  open(delegate, name, arguments);
}
