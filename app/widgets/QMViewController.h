#pragma once

#include "platform/ui/UIViewController.h"

// The portrait-only base screen. A screen that asks to hide the tab bar hides it
// only while it is the top screen of its stack.
class QMViewController : public UIViewController {
 public:
  bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const override {
    return orientation == UIInterfaceOrientationPortrait;
  }
  bool shouldAutorotate() const override { return true; }
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }

  bool hidesBottomBarWhenPushed() const override;
  void setHidesBottomBarWhenPushed(bool hides) override;
  bool hideTabBarWhenPushed() const { return hideTabBarWhenPushed_; }

 private:
  bool hideTabBarWhenPushed_ = false;
};
