/*
 * Takes a screen away by popping or dismissing it; a stack's sole screen that wasn't presented
 * stays where it is.
 */
#include "app/me/screens/MeScreenExit.h"

#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

void MeScreenExit::leave(UIViewController& screen) {
  UINavigationController* nav = screen.navigationController();
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else if (screen.presentingViewController()) {
    screen.dismissViewControllerAnimated(true);
  }
}
