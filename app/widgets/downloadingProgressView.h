#pragma once

#include "app/widgets/FlatProgressView.h"

// The download bar of news, episodes, uploads and the contest: grey and blue.
class downloadingProgressView : public FlatProgressView {
 public:
  explicit downloadingProgressView(CGRect frame)
      : FlatProgressView(frame, UIColor::colorWithRGB255(178, 178, 178), UIColor::colorWithRGB255(14, 111, 231)) {}
};
