#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

// Cancels a delayed perform or timer. Cheap to copy; all copies share one state.
// A default-constructed token refers to nothing and is never pending.
class PerformToken {
 public:
  PerformToken() = default;

  void cancel() const;
  bool isCancelled() const;
  // True while the work is scheduled and has neither run nor been cancelled.
  bool isPending() const;

 private:
  friend class RunLoop;
  struct State {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
  };
  explicit PerformToken(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// The loop that runs the main thread: posted tasks in FIFO order and delayed
// performs in time order, on the time of Clock::current().
//
// On the virtual clock nothing moves by itself: runFor(seconds) jumps from timer
// to timer, so a test of a 2-second toast runs in microseconds and fires every
// timer in the order a real run would.
class RunLoop {
 public:
  static RunLoop& main();
  // True on the thread that started the process (the one that runs the main loop).
  static bool isMainThread();

  // Any thread.
  void post(std::function<void()> task);
  PerformToken performAfter(double delaySeconds, std::function<void()> task);
  PerformToken performAt(double time, std::function<void()> task);

  // Main thread. Runs tasks and timers for `seconds` of clock time.
  void runFor(double seconds);
  // Runs posted work, waiting in real time, until done() holds; false when
  // timeoutSeconds of real time pass first. On the virtual clock, time stands still.
  bool runUntil(const std::function<bool()>& done, double timeoutSeconds = 10.0);
  // Runs everything that is ready now: posted tasks and timers already due.
  void runUntilIdle();
  // The application's loop: runs until stop() (real clock).
  void run();
  void stop();
  // Drops every pending task and timer (tests, between cases).
  void reset();

  // For an outer event loop (the desktop window) that drives this one: seconds
  // until the next timer is due (0 when work is ready), nothing when idle, and a
  // hook called from any thread whenever new work arrives.
  std::optional<double> secondsUntilNextWork();
  void setWakeUpHandler(std::function<void()> handler);

 private:
  RunLoop() = default;

  struct Timer {
    std::function<void()> task;
    std::shared_ptr<PerformToken::State> state;
  };
  using TimerKey = std::pair<double, uint64_t>;  // due time, then scheduling order

  bool runReadyTasks();
  bool fireOneDueTimer();
  std::optional<double> nextTimerDue();
  void waitForWork(double maxRealSeconds);
  void wakeUp();

  std::mutex mutex_;
  std::condition_variable workArrived_;
  std::deque<std::function<void()>> tasks_;
  std::map<TimerKey, Timer> timers_;
  uint64_t nextSequence_ = 0;
  bool stopRequested_ = false;
  std::function<void()> wakeUpHandler_;
};
