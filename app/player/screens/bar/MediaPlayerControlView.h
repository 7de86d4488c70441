#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UISlider.h"
#include "platform/ui/UIView.h"

class UIButton;
class UILabel;

// The slider of the media players' bar: a 4-point track along the top of its
// bounds, the thumb's centre at the value's share of the whole track width.
class mediaProgressSlider : public UISlider {
 public:
  using UISlider::UISlider;
  CGRect trackRectForBounds(CGRect bounds) const override;
  CGRect thumbRectForBounds(CGRect bounds, CGRect trackRect, float value) const override;
};

// What the bar tells its owner. Each message has a default that does nothing, so an
// owner answers only the ones it wants.
class MediaPlayerControViewDelegate {
 public:
  virtual ~MediaPlayerControViewDelegate() = default;
  virtual void goPlayOrPause() {}
  // The user touched the slider to begin a drag.
  virtual void progressStartChange() {}
  virtual void progressChanging() {}
  virtual void progressChanged() {}
};

// The bar along the bottom of the media players: play/pause, elapsed time, slider,
// total time. It keeps no playback state: the owner writes the texts, the slider's
// value and maximum and the button's image; the bar reports taps and slider moves.
class MediaPlayerControlView : public UIView {
 public:
  static constexpr const char* kPauseImage = "media_control_stop.png";  // while playing
  static constexpr const char* kPlayImage = "media_control_start.png";  // while paused
  static constexpr const char* kBackgroundPattern = "media_control_bgr.png";
  static constexpr CGFloat kHeight = 45;

  explicit MediaPlayerControlView(CGRect frame);
  // The same bar: whether seeking is allowed is the owner's business.
  MediaPlayerControlView(CGRect frame, bool isCanDrag);
  // The players' bar across the foot of `parent`, growing in width, on its pattern,
  // telling `delegate`.
  static std::shared_ptr<MediaPlayerControlView> addTo(UIView& parent,
                                                       std::weak_ptr<MediaPlayerControViewDelegate> delegate);

  const std::shared_ptr<UIButton>& playButton() const { return playButton_; }
  const std::shared_ptr<UILabel>& currTimeLable() const { return currTimeLable_; }
  const std::shared_ptr<UILabel>& maxTimeLable() const { return maxTimeLable_; }
  const std::shared_ptr<mediaProgressSlider>& progressSlider() const { return progressSlider_; }

  // "mm:ss", or "h:mm:ss" from an hour on; a negative time is 0.
  static std::string formatTimeOfSeconds(int64_t seconds);
  // The elapsed and total times in the labels.
  void showTimes(int64_t elapsed, int64_t total);
  // A new episode starts: the slider at 0, both times "00:00", the pause image.
  void showNewEpisode();

  std::shared_ptr<MediaPlayerControViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MediaPlayerControViewDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::shared_ptr<UIButton> playButton_;
  std::shared_ptr<UILabel> currTimeLable_;
  std::shared_ptr<UILabel> maxTimeLable_;
  std::shared_ptr<mediaProgressSlider> progressSlider_;
  std::weak_ptr<MediaPlayerControViewDelegate> delegate_;
};
