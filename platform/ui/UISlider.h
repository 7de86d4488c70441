#pragma once

#include <memory>
#include <optional>

#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"

class UIImageView;

// A horizontal track with a thumb that the finger drags between the minimum and the
// maximum value. Subviews: the minimum-track view, the maximum-track view, then the
// thumb. While `continuous`, every move sends value-changed; otherwise only the
// touch's end does (when the value changed).
class UISlider : public UIControl {
 public:
  static constexpr CGFloat kThumbSide = 28;
  static constexpr CGFloat kTrackHeight = 2;
  static constexpr CGFloat kHeight = 31;
  static constexpr double kAnimationDuration = 0.25;

  explicit UISlider(CGRect frame = CGRectZero);
  ~UISlider() override;

  float value() const { return value_; }
  void setValue(float value) { setValue(value, false); }
  void setValue(float value, bool animated);
  float minimumValue() const { return min_; }
  void setMinimumValue(float v);
  float maximumValue() const { return max_; }
  void setMaximumValue(float v);
  bool isContinuous() const { return continuous_; }
  void setContinuous(bool on) { continuous_ = on; }

  std::optional<UIColor> minimumTrackTintColor() const { return minTint_; }
  void setMinimumTrackTintColor(std::optional<UIColor> color);
  std::optional<UIColor> maximumTrackTintColor() const { return maxTint_; }
  void setMaximumTrackTintColor(std::optional<UIColor> color);
  std::optional<UIColor> thumbTintColor() const { return thumbTint_; }
  void setThumbTintColor(std::optional<UIColor> color);

  // Pictures replacing the drawn parts (one per control state is more than the
  // screens need: a picture applies to every state).
  void setThumbImage(UIImagePtr image, unsigned state = UIControlStateNormal);
  UIImagePtr currentThumbImage() const { return thumbImage_; }
  void setMinimumTrackImage(UIImagePtr image, unsigned state = UIControlStateNormal);
  UIImagePtr currentMinimumTrackImage() const { return minImage_; }
  void setMaximumTrackImage(UIImagePtr image, unsigned state = UIControlStateNormal);
  UIImagePtr currentMaximumTrackImage() const { return maxImage_; }
  UIImagePtr maximumTrackImageForState(unsigned) const { return maxImage_; }

  virtual CGRect trackRectForBounds(CGRect bounds) const;
  virtual CGRect thumbRectForBounds(CGRect bounds, CGRect trackRect, float value) const;

  CGSize sizeThatFits(CGSize size) const override { return {size.width, kHeight}; }
  void layoutSubviews() override;
  void tintColorDidChange() override { applyLook(); }

  bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
  bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) override;
  void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;

 private:
  void applyLook();
  void placeParts();
  float clamp(float v) const;
  float valueAtX(CGFloat x) const;

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool continuous_ = true;
  float valueAtTouchDown_ = 0;
  CGFloat grabOffset_ = 0;  // finger x minus thumb centre when the thumb was grabbed
  std::optional<UIColor> minTint_;
  std::optional<UIColor> maxTint_;
  std::optional<UIColor> thumbTint_;
  UIImagePtr thumbImage_;
  UIImagePtr minImage_;
  UIImagePtr maxImage_;
  std::shared_ptr<UIImageView> minTrack_;
  std::shared_ptr<UIImageView> maxTrack_;
  std::shared_ptr<UIImageView> thumb_;
};
