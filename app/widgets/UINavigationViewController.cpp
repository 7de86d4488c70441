/*
 * Hands each rotation question to the top screen of the stack, after checking by class name
 * whether that screen is the barcode reader. With an empty stack, as after
 * withRootViewController(nullptr), the base class answers.
 */
#include "app/widgets/UINavigationViewController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

UINavigationViewController::UINavigationViewController() { setNavigationBarHidden(true); }

std::shared_ptr<UINavigationViewController> UINavigationViewController::withRootViewController(
    std::shared_ptr<UIViewController> root) {
  auto nav = std::make_shared<UINavigationViewController>();
  if (root) nav->setViewControllers({std::move(root)}, false);
  return nav;
}

bool UINavigationViewController::isBarcodeReader(const UIViewController& controller) {
  int status = 0;
  // typeid gives the object's own class, so a subclass of the reader does not match. In the
  // Itanium ABI "24ZBarReaderViewController" demangles to the bare name compared below. The buffer
  // comes from malloc, hence the free; on failure it is null, which free accepts.
  char* name = abi::__cxa_demangle(typeid(controller).name(), nullptr, nullptr, &status);
  const bool reader = status == 0 && name && std::string(name) == kBarcodeReaderClassName;
  std::free(name);
  return reader;
}

bool UINavigationViewController::shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const {
  const UIViewController* top = topViewController();
  if (!top) return UINavigationController::shouldAutorotateToInterfaceOrientation(orientation);
  // The reader is refused before its own answer is asked for.
  return !isBarcodeReader(*top) && top->shouldAutorotateToInterfaceOrientation(orientation);
}

bool UINavigationViewController::shouldAutorotate() const {
  const UIViewController* top = topViewController();
  if (!top) return UINavigationController::shouldAutorotate();
  return !isBarcodeReader(*top) && top->shouldAutorotate();
}

unsigned UINavigationViewController::supportedInterfaceOrientations() const {
  const UIViewController* top = topViewController();
  if (!top) return UINavigationController::supportedInterfaceOrientations();
  return isBarcodeReader(*top) ? UIInterfaceOrientationMaskPortrait : top->supportedInterfaceOrientations();
}
