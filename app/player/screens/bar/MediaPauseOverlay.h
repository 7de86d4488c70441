#pragma once

#include <functional>
#include <memory>

#include "platform/ui/UIView.h"

// The players' pause layer: 60% black over the whole view with the round play
// button (57 points, "media_screen_play.png") in its centre, which calls `play`.
// Starts hidden; the player shows it while paused.
class MediaPauseOverlay : public UIView {
 public:
  static constexpr const char* kPlayImage = "media_screen_play.png";
  static constexpr CGFloat kButtonSide = 57;

  static std::shared_ptr<MediaPauseOverlay> create(CGRect bounds, std::function<void()> play);
  explicit MediaPauseOverlay(CGRect frame);
};
