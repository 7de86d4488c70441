/*
 * Passes the rotation questions to the selected tab, or to UITabBarController when no tab is
 * selected. A tab that is a UINavigationViewController asks its own top screen in turn, so the
 * answer follows that stack.
 */
#include "app/widgets/UITabBarViewController.h"

bool UITabBarViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const {
  const UIViewController* tab = selectedViewController();
  return tab ? tab->shouldAutorotateToInterfaceOrientation(orientation)
             : UITabBarController::shouldAutorotateToInterfaceOrientation(orientation);
}

bool UITabBarViewController::shouldAutorotate() const {
  const UIViewController* tab = selectedViewController();
  return tab ? tab->shouldAutorotate() : UITabBarController::shouldAutorotate();
}

unsigned UITabBarViewController::supportedInterfaceOrientations() const {
  const UIViewController* tab = selectedViewController();
  return tab ? tab->supportedInterfaceOrientations() : UITabBarController::supportedInterfaceOrientations();
}
