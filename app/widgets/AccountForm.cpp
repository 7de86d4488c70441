#include "app/widgets/AccountForm.h"

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

std::string accountTrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

void accountLeaveScreen(UIViewController& screen) {
  screen.view()->endEditing(true);
  UINavigationController* stack = screen.navigationController();
  if (stack && stack->viewControllers().size() > 1) {
    stack->popViewControllerAnimated(true);
  } else if (stack && stack->presentingViewController()) {
    stack->dismissViewControllerAnimated(true);
  } else if (screen.presentingViewController()) {
    screen.dismissViewControllerAnimated(true);
  }
}
