#pragma once

#include "platform/ui/UILabel.h"

// A label that draws its text from the top of its bounds instead of its middle.
class VCLableView : public UILabel {
 public:
  explicit VCLableView(CGRect frame) : UILabel(frame) {}
  void drawTextInRect(CGRect rect) override;
};
