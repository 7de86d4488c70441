/*
 * Takes a screen away by one exit at most, ending its editing first; the size test matters because
 * popping the root of a navigation stack would leave the screen up.
 */
#include "app/widgets/AccountForm.h"

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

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
