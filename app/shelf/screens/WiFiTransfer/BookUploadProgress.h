#pragma once

#include "platform/ui/UIView.h"

// A flat progress bar: the view's background colour, the done part from the
// left in the foreground colour.
class BookUploadProgress : public UIView {
 public:
  explicit BookUploadProgress(CGRect frame);

  // Values outside 0 to 1 are ignored.
  void setProgress(double progress);
  double progress() const { return progress_; }
  void setForegroundColor(const UIColor& color);
  const UIColor& foregroundColor() const { return foregroundColor_; }

  void drawRect(CGRect rect) override;

 private:
  UIColor foregroundColor_ = UIColor::grayColor();
  double progress_ = 0;
};
