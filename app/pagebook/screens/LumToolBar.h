#pragma once

#include <memory>

#include "platform/ui/UIToolbar.h"

class UISlider;

class lumDelegate {
 public:
  virtual ~lumDelegate() = default;
  virtual void lumChange(float value) = 0;
};

// A brightness bar of its own, with the bottom bar's slider look, for screens that
// want one: a dim and a bright sun at the ends and a slider from 0.2 to 1.0 between.
class LumToolBar : public UIToolbar {
 public:
  static std::shared_ptr<LumToolBar> create(CGRect frame);
  explicit LumToolBar(CGRect frame);

  void setDelegate(std::weak_ptr<lumDelegate> delegate) { delegate_ = std::move(delegate); }
  void setLumValue(float value);
  float getLumValue() const { return lumValue_; }
  float lumValue() const { return lumValue_; }
  UISlider* lumSlider() const { return lumSlider_.get(); }

 private:
  void wire();

  std::shared_ptr<UISlider> lumSlider_;
  float lumValue_ = 1;
  std::weak_ptr<lumDelegate> delegate_;
};
