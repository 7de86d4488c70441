#pragma once

#include <optional>

#include "platform/ui/UIControl.h"

// An on/off switch (51 × 31 points). A tap toggles it and sends value-changed;
// setting it in code sends nothing.
class UISwitch : public UIControl {
 public:
  static constexpr CGFloat kWidth = 51, kHeight = 31;
  UISwitch();
  explicit UISwitch(CGRect frame);

  bool isOn() const { return on_; }
  void setOn(bool on, bool animated = false);
  std::optional<UIColor> onTintColor() const { return onTint_; }
  void setOnTintColor(std::optional<UIColor> c) { onTint_ = c; setNeedsDisplay(); }
  std::optional<UIColor> thumbTintColor() const { return thumbTint_; }
  void setThumbTintColor(std::optional<UIColor> c) { thumbTint_ = c; setNeedsDisplay(); }

  void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
  void drawRect(CGRect rect) override;
  CGSize sizeThatFits(CGSize) const override { return {kWidth, kHeight}; }

 private:
  std::optional<UIColor> onTint_, thumbTint_;
  bool on_ = false;
};

// A value between two bounds chosen by dragging a thumb along a track.
class UISlider : public UIControl {
 public:
  static constexpr CGFloat kThumbSide = 28;
  using UIControl::UIControl;

  float value() const { return value_; }
  void setValue(float value, bool animated = false);
  float minimumValue() const { return min_; }
  void setMinimumValue(float v);
  float maximumValue() const { return max_; }
  void setMaximumValue(float v);
  // Continuous: value-changed while dragging; otherwise once at the end.
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool on) { continuous_ = on; }
  std::optional<UIColor> minimumTrackTintColor() const { return minTint_; }
  void setMinimumTrackTintColor(std::optional<UIColor> c) { minTint_ = c; setNeedsDisplay(); }
  std::optional<UIColor> maximumTrackTintColor() const { return maxTint_; }
  void setMaximumTrackTintColor(std::optional<UIColor> c) { maxTint_ = c; setNeedsDisplay(); }
  // Where the thumb stands for the current value.
  CGRect thumbRectForBounds(CGRect bounds) const;

  bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
  bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) override;
  void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
  void drawRect(CGRect rect) override;

 private:
  bool follow(UITouch& touch);
  float min_ = 0, max_ = 1, value_ = 0;
  bool continuous_ = true;
  bool changedWhileTracking_ = false;
  std::optional<UIColor> minTint_, maxTint_;
};

enum UIProgressViewStyle { UIProgressViewStyleDefault, UIProgressViewStyleBar };

// A bar filled to a fraction (0 to 1, clamped).
class UIProgressView : public UIView {
 public:
  UIProgressView();
  explicit UIProgressView(UIProgressViewStyle style);
  float progress() const { return progress_; }
  void setProgress(float progress, bool animated = false);
  UIProgressViewStyle progressViewStyle() const { return style_; }
  std::optional<UIColor> progressTintColor() const { return progressTint_; }
  void setProgressTintColor(std::optional<UIColor> c) { progressTint_ = c; setNeedsDisplay(); }
  std::optional<UIColor> trackTintColor() const { return trackTint_; }
  void setTrackTintColor(std::optional<UIColor> c) { trackTint_ = c; setNeedsDisplay(); }
  void drawRect(CGRect rect) override;
  CGSize sizeThatFits(CGSize size) const override { return {size.width, 2}; }

 private:
  UIProgressViewStyle style_ = UIProgressViewStyleDefault;
  float progress_ = 0;
  std::optional<UIColor> progressTint_, trackTint_;
};

// Dots for pages; a tap on the left or right half moves one page and sends
// value-changed.
class UIPageControl : public UIControl {
 public:
  static constexpr CGFloat kDotSide = 7, kDotSpacing = 9;
  using UIControl::UIControl;
  long numberOfPages() const { return pages_; }
  void setNumberOfPages(long n);
  long currentPage() const { return current_; }
  void setCurrentPage(long page);
  bool hidesForSinglePage() const { return hidesForSingle_; }
  void setHidesForSinglePage(bool on) { hidesForSingle_ = on; setNeedsDisplay(); }
  std::optional<UIColor> pageIndicatorTintColor() const { return dotTint_; }
  void setPageIndicatorTintColor(std::optional<UIColor> c) { dotTint_ = c; setNeedsDisplay(); }
  std::optional<UIColor> currentPageIndicatorTintColor() const { return currentTint_; }
  void setCurrentPageIndicatorTintColor(std::optional<UIColor> c) { currentTint_ = c; setNeedsDisplay(); }
  CGSize sizeForNumberOfPages(long pages) const;

  void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
  void drawRect(CGRect rect) override;

 private:
  long pages_ = 0, current_ = 0;
  bool hidesForSingle_ = false;
  std::optional<UIColor> dotTint_, currentTint_;
};

// A minus and a plus button that step a value between bounds.
class UIStepper : public UIControl {
 public:
  static constexpr CGFloat kWidth = 94, kHeight = 29;
  UIStepper();
  explicit UIStepper(CGRect frame);
  double value() const { return value_; }
  void setValue(double v);
  double minimumValue() const { return min_; }
  void setMinimumValue(double v) { min_ = v; setValue(value_); }
  double maximumValue() const { return max_; }
  void setMaximumValue(double v) { max_ = v; setValue(value_); }
  double stepValue() const { return step_; }
  void setStepValue(double v) { if (v > 0) step_ = v; }
  bool wraps() const { return wraps_; }
  void setWraps(bool on) { wraps_ = on; }
  bool autorepeat() const { return autorepeat_; }
  void setAutorepeat(bool on) { autorepeat_ = on; }
  // What a tap on the minus (-1) or plus (+1) half does.
  void step(int direction);

  void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
  void drawRect(CGRect rect) override;

 private:
  double value_ = 0, min_ = 0, max_ = 100, step_ = 1;
  bool wraps_ = false, autorepeat_ = true;
};
