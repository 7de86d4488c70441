#pragma once

#include <memory>
#include <optional>

#include "platform/ui/UIControl.h"

// The on/off switch: a rounded track that fills with the on colour and a round thumb
// that slides to the side of the state. A tap toggles it; a drag decides by the side
// the thumb was pulled to. A change made by the user sends value-changed.
class UISwitch : public UIControl {
 public:
  static constexpr CGFloat kWidth = 51;
  static constexpr CGFloat kHeight = 31;
  static constexpr CGFloat kThumbInset = 2;
  static constexpr CGFloat kThumbStretch = 6;  // wider thumb while a finger is down
  static constexpr CGFloat kDragSlop = 4;      // a move shorter than this is still a tap
  static constexpr double kAnimationDuration = 0.25;

  // The size is always kWidth x kHeight; the frame's origin is kept.
  explicit UISwitch(CGRect frame = CGRectZero);

  bool isOn() const { return on_; }
  void setOn(bool on) { setOn(on, false); }
  void setOn(bool on, bool animated);

  UIColor onTintColor() const { return onTint_; }
  void setOnTintColor(const UIColor& color);
  UIColor tintColor() const { return offTint_; }  // the outline of the off state
  void setOffTintColor(const UIColor& color);
  UIColor thumbTintColor() const { return thumbTint_; }
  void setThumbTintColor(const UIColor& color);

  void setFrame(CGRect frame) override;
  CGSize sizeThatFits(CGSize) const override { return {kWidth, kHeight}; }
  void layoutSubviews() override;

  bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
  bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) override;
  void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
  void cancelTrackingWithEvent(UIEvent* event) override;

  const UIView& thumbView() const { return *thumb_; }

 private:
  // Puts track and thumb in the look of `shownOn`, animated when asked.
  void show(bool shownOn, bool animated);
  void applyLook();

  bool on_ = false;
  bool shownOn_ = false;   // the side the thumb stands on (differs from on_ while dragging)
  bool pressed_ = false;
  bool dragged_ = false;
  CGFloat touchStartX_ = 0;
  UIColor onTint_ = UIColor::colorWithRGB255(76, 217, 100);
  UIColor offTint_ = UIColor::colorWithRGB255(229, 229, 229);
  UIColor thumbTint_ = UIColor::whiteColor();
  std::shared_ptr<UIView> thumb_;
};
