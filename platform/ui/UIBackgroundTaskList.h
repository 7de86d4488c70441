#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/core/RunLoop.h"

using UIBackgroundTaskIdentifier = uint64_t;
inline constexpr UIBackgroundTaskIdentifier UIBackgroundTaskInvalid = 0;

// The application's background tasks: work that asks for time to finish after the
// application left the screen. The allowance is 180 seconds on the clock from
// entering the background; when it runs out, every task still running has its
// expiry handler called (once, in the order the tasks began) and is ended. Nothing
// is ever suspended: the allowance only decides when the handlers run. Main thread.
class UIBackgroundTaskList {
 public:
  static constexpr double kBackgroundAllowanceSeconds = 180;

  // An id for a new task; UIBackgroundTaskInvalid once the allowance is used up.
  UIBackgroundTaskIdentifier begin(std::function<void()> expirationHandler);
  // Ends a running task; unknown and ended ids are ignored.
  void end(UIBackgroundTaskIdentifier task);
  bool isRunning(UIBackgroundTaskIdentifier task) const { return tasks_.count(task) > 0; }
  // Seconds left in the background (0 once used up); the largest double while in
  // the foreground.
  double timeRemaining() const;

  // The application's moves between foreground and background.
  void didEnterBackground();
  void willEnterForeground();
  // Tests: ends every task without calling handlers and returns to the foreground.
  void reset();

 private:
  void expire();

  std::map<UIBackgroundTaskIdentifier, std::function<void()>> tasks_;
  UIBackgroundTaskIdentifier lastId_ = UIBackgroundTaskInvalid;
  bool inBackground_ = false;
  double backgroundDeadline_ = 0;
  PerformToken expiry_;
};
