#pragma once

#include "platform/ui/UIViewController.h"

// The empty portrait-only screen whose view the bookshelf keeps, hidden, over its
// content as a waiting overlay.
class processTips : public UIViewController {
 public:
  bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation o) const override {
    return o == UIInterfaceOrientationPortrait;
  }
  unsigned supportedInterfaceOrientations() const override { return UIInterfaceOrientationMaskPortrait; }
  bool shouldAutorotate() const override { return true; }
};
