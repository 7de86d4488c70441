#pragma once

#include <functional>
#include <memory>

#include "platform/core/RunLoop.h"

// A one-shot or repeating timer on the main run loop. The run loop keeps a
// scheduled timer alive until it is invalidated (or, one-shot, has fired).
class NSTimer : public std::enable_shared_from_this<NSTimer> {
 public:
  using Block = std::function<void(NSTimer&)>;

  static std::shared_ptr<NSTimer> scheduledTimerWithTimeInterval(double interval, bool repeats,
                                                                 Block block);

  void invalidate();
  bool isValid() const { return valid_; }
  // Runs the block now; a one-shot timer is invalidated by it.
  void fire();
  double timeInterval() const { return interval_; }
  bool repeats() const { return repeats_; }

  NSTimer(double interval, bool repeats, Block block);  // use scheduledTimerWithTimeInterval

 private:
  void scheduleAt(double due);
  void runBlock();

  double interval_;
  bool repeats_;
  Block block_;
  bool valid_ = true;
  bool firing_ = false;
  PerformToken pending_;
};
