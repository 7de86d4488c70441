#pragma once

#include "platform/ui/UIToolbar.h"

// A tool bar that draws no background, so whatever lies under it shows through;
// only its subviews are drawn.
class clearToolbar : public UIToolbar {
 public:
  clearToolbar() = default;
  explicit clearToolbar(CGRect frame) : UIToolbar(frame) {}

  void drawRect(CGRect rect) override { (void)rect; }
};
