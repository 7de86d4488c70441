#pragma once

#include <memory>
#include <string>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIView.h"

class RadarView;
class UIButton;
class UIImage;

// Both operations are required; they come on the main queue, after the touch.
class RadarViewDelegate {
 public:
  virtual ~RadarViewDelegate() = default;
  // The button was pressed.
  virtual void RadarView(::RadarView& view) = 0;
  // The button was released inside.
  virtual void RemoveRadarView(::RadarView& view) = 0;
};

// The recorder's hold-to-talk button: a round picture ("voice") that sends blue
// rings pulsing out around it while the finger rests on it. Made with create().
class RadarView : public UIView {
  struct Passkey {};

 public:
  static constexpr const char* kButtonImageName = "voice";
  static constexpr const char* kPulseAnimationKey = "pulsing";
  static constexpr CGFloat kRingSize = 300;
  static constexpr int kRingCount = 3;
  static constexpr double kPulseDuration = 2;

  // initWithFrame:andThumbnail:
  static std::shared_ptr<::RadarView> create(CGRect frame, const std::string& thumbnail);
  RadarView(Passkey, CGRect frame, const std::string& thumbnail);
  ~RadarView() override;

  void setUpChildView();
  // Starts the rings in a layer of their own behind the button.
  void setUpDrawRect(CGRect rect);
  void longRegesure();
  void outSideRegesure();
  // Back from the background: running rings are taken away.
  void resume();

  std::shared_ptr<RadarViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<RadarViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // The layer of the running rings (nullptr when none run).
  std::shared_ptr<CALayer> animationLayer() const;
  const std::shared_ptr<UIImage>& thumbnailImage() const { return thumbnailImage_; }
  UIButton& thumbnailLayer() const { return *thumbnailLayer_; }

 private:
  std::weak_ptr<RadarViewDelegate> delegate_;
  std::weak_ptr<CALayer> animationLayer_;
  std::shared_ptr<UIImage> thumbnailImage_;
  std::shared_ptr<UIButton> thumbnailLayer_;
};
