#pragma once

#include <functional>

#include "platform/core/RunLoop.h"

// Notices the significant changes of the time: the local day turning over at
// midnight (in the current device profile's time zone) and the clock being moved.
// It looks at the clock once a minute and at each local midnight; a look that
// comes more than a minute late means the clock was set ahead (or the machine
// slept). Looks are timed on the clock itself, so a clock set back is not noticed
// until the next midnight. Each change is reported once. Main thread.
class UISignificantTimeWatch {
 public:
  static constexpr double kLookIntervalSeconds = 60;

  void start(std::function<void()> onChange);
  void stop();
  bool isRunning() const { return running_; }

 private:
  void scheduleLook();
  void look();

  std::function<void()> onChange_;
  bool running_ = false;
  double lastLook_ = 0;
  double nextLook_ = 0;
  double nextMidnight_ = 0;
  PerformToken token_;
};
