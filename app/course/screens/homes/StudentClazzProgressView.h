#pragma once

#include "platform/ui/UIView.h"

// The small rounded task-point bar: a light green track with a darker fill of the
// done share, a dot for a short fill that grows into the full capsule at 10 points.
class StudentClazzProgressView : public UIView {
 public:
  static constexpr CGFloat kRadius = 5;

  explicit StudentClazzProgressView(CGRect frame);

  double progress() const { return progress_; }
  // Stored and drawn again only for 0 to 1 inclusive; other values are ignored.
  void setProgress(double progress);

  void drawRect(CGRect rect) override;

 private:
  double progress_ = 0;
};
