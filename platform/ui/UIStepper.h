/*
 * Holds a stepper's value, limits and behaviour flags, plus the state of the touch in progress.
 * The setters act between touches as well as during one, since each repeat reads the flags and
 * limits afresh.
 */
#pragma once

#include "platform/core/RunLoop.h"
#include "platform/ui/UIControl.h"

// Two buttons, "−" and "+", that step a value between a minimum and a maximum. A tap
// on a side that can still move sends value-changed; holding a side repeats the step
// (after kAutorepeatDelay, every kAutorepeatInterval) while `autorepeat` is on.
class UIStepper : public UIControl {
 public:
  // The size is fixed: the constructor and setFrame take only the origin from the frame they are
  // given.
  static constexpr CGFloat kWidth = 94;
  static constexpr CGFloat kHeight = 29;
  static constexpr double kAutorepeatDelay = 0.5;
  static constexpr double kAutorepeatInterval = 0.1;

  explicit UIStepper(CGRect frame = CGRectZero);
  ~UIStepper() override;

  double value() const { return value_; }
  void setValue(double value);
  double minimumValue() const { return min_; }
  void setMinimumValue(double v);
  double maximumValue() const { return max_; }
  void setMaximumValue(double v);
  double stepValue() const { return step_; }
  // Zero and negative steps are ignored, because the pressed side supplies the sign.
  void setStepValue(double v) { if (v > 0) step_ = v; }
  bool wraps() const { return wraps_; }
  void setWraps(bool on) { wraps_ = on; }
  bool autorepeat() const { return autorepeat_; }
  // Turning this off during a hold ends the repeats at the next timer run.
  void setAutorepeat(bool on) { autorepeat_ = on; }
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool on) { continuous_ = on; }

  void setFrame(CGRect frame) override;
  CGSize sizeThatFits(CGSize) const override { return {kWidth, kHeight}; }
  void drawRect(CGRect rect) override;
  void tintColorDidChange() override { setNeedsDisplay(); }

  bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
  bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) override;
  void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
  void cancelTrackingWithEvent(UIEvent* event) override;

 private:
  enum class Side { None, Minus, Plus };
  bool canStep(Side side) const;
  void step(Side side);
  void stopRepeating();
  void scheduleRepeat(double delay);

  double value_ = 0;
  double min_ = 0;
  double max_ = 100;
  double step_ = 1;
  // Compared with the value at the touch's end when the stepper isn't continuous.
  double valueAtTouchDown_ = 0;
  bool wraps_ = false;
  bool autorepeat_ = true;
  bool continuous_ = true;
  // None outside a touch, which also stops a repeat from stepping.
  Side pressed_ = Side::None;
  // The one pending repeat, cancelled when the touch ends or the stepper is destroyed.
  PerformToken repeat_;
};
