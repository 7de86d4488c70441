#pragma once

#include <functional>
#include <memory>
#include <string>

class NSTimer;
class RunLoop;

// Calls its target once per frame of the display (60 Hz, or the preferred rate)
// on the clock, from the run loop and mode it was added to. The run loop keeps
// the link, and what its target holds, until invalidate().
class CADisplayLink : public std::enable_shared_from_this<CADisplayLink> {
 public:
  using Target = std::function<void(CADisplayLink&)>;
  static constexpr int kDisplayFramesPerSecond = 60;

  static std::shared_ptr<CADisplayLink> displayLinkWithTarget(Target target);

  // Starts the frames; a link is added to one run loop in one mode.
  void addToRunLoop(RunLoop& loop, const std::string& mode);
  // Stops the frames for good and drops the target.
  void invalidate();

  bool isPaused() const { return paused_; }
  void setPaused(bool paused);
  // 0 (the default) is the display's rate; others are capped at it.
  int preferredFramesPerSecond() const { return preferredFramesPerSecond_; }
  void setPreferredFramesPerSecond(int framesPerSecond);

  // The clock time of the frame being delivered, and the time between frames.
  double timestamp() const { return timestamp_; }
  double duration() const;

  explicit CADisplayLink(Target target);  // use displayLinkWithTarget

 private:
  void startFrames();
  void stopFrames();

  Target target_;
  std::shared_ptr<NSTimer> timer_;
  RunLoop* loop_ = nullptr;
  std::string mode_;
  double timestamp_ = 0;
  int preferredFramesPerSecond_ = 0;
  bool paused_ = false;
  bool valid_ = true;
};
