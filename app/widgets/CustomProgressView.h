#pragma once

#include "app/widgets/FlatProgressView.h"

// The cloud disk's upload bar: grey and light blue.
class CustomProgressView : public FlatProgressView {
 public:
  explicit CustomProgressView(CGRect frame)
      : FlatProgressView(frame, UIColor::colorWithRGB255(179, 179, 179), UIColor::colorWithRGB255(0, 160, 222)) {}
};
