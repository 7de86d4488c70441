/*
 * Works out tab bar hiding afresh at each query from a stored wish and the stack's current top;
 * without a navigation controller it is false.
 */
#include "app/widgets/QMViewController.h"

#include "platform/ui/UINavigationController.h"

bool QMViewController::hidesBottomBarWhenPushed() const {
  if (!hideTabBarWhenPushed_) return false;
  UINavigationController* nav = navigationController();
  return nav && nav->topViewController() == this;
}

void QMViewController::setHidesBottomBarWhenPushed(bool hides) {
  UIViewController::setHidesBottomBarWhenPushed(hides);
  hideTabBarWhenPushed_ = hides;
}
