#pragma once

#include <memory>
#include <optional>

#include "platform/ui/UIControl.h"
#include "platform/ui/UIImage.h"

class UIImageView;

class CustomSwitchDelegate {
 public:
  virtual ~CustomSwitchDelegate() = default;
  // Every setting of the state, by the user or the program, changed or not.
  virtual void didCustomSwitchChanged(bool on) = 0;
};

// The client's own on/off switch: a coloured track with a thumb covering half of it
// and optional pictures for the two states. A touch shorter than 0.2 s toggles; a
// longer one decides by the side where the finger is let go. A change made by the
// user sends the value-changed event.
class CustomSwitch : public UIControl {
 public:
  static constexpr double kAnimationDuration = 0.3;
  static constexpr double kTapDuration = 0.2;
  static constexpr CGFloat kTrackingShift = 5;

  explicit CustomSwitch(CGRect frame);
  ~CustomSwitch() override;

  bool on() const { return on_; }
  bool isOn() const { return on_; }
  void setOn(bool on) { setOn(on, false); }
  void setOn(bool on, bool animated);

  void showOn(bool animated);
  void showOff(bool animated);

  std::shared_ptr<CustomSwitchDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CustomSwitchDelegate> d) { delegate_ = std::move(d); }
  const UIColor& onColor() const { return onColor_; }
  void setOnColor(const UIColor& color);
  const UIColor& offColor() const { return offColor_; }
  void setOffColor(const UIColor& color);
  const UIColor& borderColor() const { return borderColor_; }
  void setBorderColor(const UIColor& color);
  const UIColor& thumbColor() const { return thumbColor_; }
  void setThumbColor(const UIColor& color);
  const UIColor& shadowColor() const { return shadowColor_; }
  void setShadowColor(const UIColor& color);
  const UIImagePtr& onImage() const { return onImage_; }
  void setOnImage(UIImagePtr image);
  const UIImagePtr& offImage() const { return offImage_; }
  void setOffImage(UIImagePtr image);
  bool isRounded() const { return isRounded_; }
  void setIsRounded(bool rounded);
  double startTime() const { return startTime_; }

  UIView& backgroundView() const { return *backgroundView_; }
  UIView& thumbView() const { return *thumbView_; }
  UIImageView& onImageView() const { return *onImageView_; }
  UIImageView& offImageView() const { return *offImageView_; }

  bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
  bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) override;
  void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
  void cancelTrackingWithEvent(UIEvent* event) override;

 private:
  static void animate(bool animated, const std::function<void()>& changes);
  CGFloat thumbWidth() const { return bounds().size.width / 2 - 1; }

  std::weak_ptr<CustomSwitchDelegate> delegate_;
  bool on_ = false;
  UIColor onColor_ = UIColor::colorWithRGB255(14, 111, 231);
  UIColor offColor_ = UIColor::colorWithRGB255(140, 140, 140);
  UIColor borderColor_ = UIColor::colorWithRGB255(140, 140, 140);
  UIColor thumbColor_ = UIColor::whiteColor();
  UIColor shadowColor_ = UIColor::grayColor();
  UIImagePtr onImage_, offImage_;
  bool isRounded_ = false;
  double startTime_ = 0;
  std::shared_ptr<UIView> backgroundView_;
  std::shared_ptr<UIImageView> onImageView_;
  std::shared_ptr<UIImageView> offImageView_;
  std::shared_ptr<UIView> thumbView_;
};
