#pragma once

#include <functional>
#include <memory>

class NSTimer;

// The movie player's refresh: a repeating timer that runs the player's refresh of
// its bar (and in course mode its reports and quizzes) once a period, 1 second at
// normal speed; a new speed starts it again at the speed's period.
class PlayerRefreshClock {
 public:
  explicit PlayerRefreshClock(std::function<void()> tick);
  ~PlayerRefreshClock();

  // Starts the timer unless it runs.
  void initNSTimer();
  void ResetNSTimer(double period);
  void stop();

  const std::shared_ptr<NSTimer>& timer() const { return timer_; }
  double period() const { return period_; }

 private:
  std::function<void()> tick_;
  std::shared_ptr<NSTimer> timer_;
  double period_ = 1.0;
};
