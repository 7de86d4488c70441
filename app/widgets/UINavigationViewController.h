#pragma once

#include <memory>

#include "platform/ui/UINavigationController.h"

// The navigation controller of every tab stack and presented stack. Its bar is hidden:
// the screens draw their own title bar. Rotation follows the top screen, except that
// the barcode reader always stays upright.
class UINavigationViewController : public UINavigationController {
 public:
  static constexpr const char* kBarcodeReaderClassName = "ZBarReaderViewController";

  UINavigationViewController();
  static std::shared_ptr<UINavigationViewController> withRootViewController(std::shared_ptr<UIViewController> root);

  bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const override;
  bool shouldAutorotate() const override;
  unsigned supportedInterfaceOrientations() const override;
  bool shouldAutomaticallyForwardRotationMethods() const override { return false; }
  // A keyboard closes when its field resigns, also in form-sheet presentations.
  bool disablesAutomaticKeyboardDismissal() const { return false; }

  // The screen's class is the barcode reader's.
  static bool isBarcodeReader(const UIViewController& controller);
};
