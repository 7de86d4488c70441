#pragma once
#include "platform/ui/UIViewController.h"

// A screen whose name does not say so.
class Home : public UIViewController {
 public:
  void show();
};
