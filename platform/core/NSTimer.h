#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"

// A one-shot or repeating timer on a run loop, in one mode. The run loop keeps a
// scheduled timer alive until it is invalidated (or, one-shot, has fired). A
// repeating timer that missed fires (its mode was not running) fires once when it
// may again and then keeps its rhythm.
class NSTimer : public std::enable_shared_from_this<NSTimer> {
 public:
  using Block = std::function<void(NSTimer&)>;

  // Scheduled on the main loop in the default mode.
  static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(double interval, bool repeats,
                                                                 Block block);
  // Not scheduled yet: RunLoop::addTimer(timer, mode) schedules it.
  static std::shared_ptr<NSTimer> timerWithTimeInterval(double interval, bool repeats, Block block);

  void invalidate();
  bool isValid() const { return valid_; }
  // Runs the block now; a one-shot timer is invalidated by it.
  void fire();
  double timeInterval() const { return interval_; }
  bool repeats() const { return repeats_; }

  NSTimer(double interval, bool repeats, Block block);  // use scheduledTimerWithTimeInterval

 private:
  friend class RunLoop;
  void schedule(RunLoop& loop, const std::string& mode);
  void scheduleAt(double due);
  void runBlock();

  double interval_;
  bool repeats_;
  Block block_;
  bool valid_ = true;
  bool firing_ = false;
  RunLoop* loop_ = nullptr;
  std::string mode_;
  PerformToken pending_;
};
