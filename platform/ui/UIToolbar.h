#pragma once

#include "platform/ui/UIView.h"

// A bar along the top or bottom of a screen that carries buttons as subviews. It
// draws the platform's light bar: a near-white fill with a hairline along its edge
// towards the content. Subclasses that draw nothing show only their subviews.
class UIToolbar : public UIView {
 public:
  static constexpr CGFloat kDefaultHeight = 44;

  UIToolbar();
  explicit UIToolbar(CGRect frame);

  void drawRect(CGRect rect) override;
  CGSize sizeThatFits(CGSize size) const override;
};
