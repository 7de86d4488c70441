#pragma once

#include "platform/ui/UIView.h"

// A flat progress bar: the empty part in one colour, the filled share from the left
// in another. Progress outside 0...1 is ignored.
class FlatProgressView : public UIView {
 public:
  FlatProgressView(CGRect frame, const UIColor& backGroundColor, const UIColor& foreGroundColor);

  double progress() const { return progress_; }
  void setProgress(double progress);
  const UIColor& backGroundColor() const { return backGroundColor_; }
  void setBackGroundColor(const UIColor& color) { backGroundColor_ = color; }
  const UIColor& foreGroundColor() const { return foreGroundColor_; }
  void setForeGroundColor(const UIColor& color) { foreGroundColor_ = color; }

  void drawRect(CGRect rect) override;

 private:
  UIColor backGroundColor_;
  UIColor foreGroundColor_;
  double progress_ = 0;
};
