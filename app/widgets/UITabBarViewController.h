#pragma once

#include "platform/ui/UITabBarController.h"

// The base of the root tab bar: the selected tab decides about rotation, and the
// tabs hear of appearance and rotation only when the root passes them on itself.
class UITabBarViewController : public UITabBarController {
 public:
  bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const override;
  bool shouldAutorotate() const override;
  unsigned supportedInterfaceOrientations() const override;
  bool automaticallyForwardAppearanceAndRotationMethodsToChildViewControllers() const { return false; }
  bool shouldAutomaticallyForwardAppearanceMethods() const { return false; }
  bool shouldAutomaticallyForwardRotationMethods() const override { return false; }
  bool disablesAutomaticKeyboardDismissal() const { return false; }
};
