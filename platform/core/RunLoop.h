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
#include <string>
#include <utility>
#include <vector>

class NSTimer;

// Run-loop modes: work is added in a mode and runs only while the loop runs in that
// mode, or, for work in the common modes, in any of them (default and tracking).
inline constexpr const char* NSDefaultRunLoopMode = "kCFRunLoopDefaultMode";
inline constexpr const char* UITrackingRunLoopMode = "UITrackingRunLoopMode";
inline constexpr const char* NSRunLoopCommonModes = "kCFRunLoopCommonModes";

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
// The loop runs in one mode at a time, NSDefaultRunLoopMode unless a mode is
// entered (a scroll view enters UITrackingRunLoopMode while a finger drags it, a
// nested run enters the mode it is given). Work added in another mode waits until
// the loop is back in that mode; work added in NSRunLoopCommonModes runs in both
// the default and the tracking mode.
//
// On the virtual clock nothing moves by itself: runFor(seconds) jumps from timer
// to timer, so a test of a 2-second toast runs in microseconds and fires every
// timer in the order a real run would.
class RunLoop {
 public:
  static RunLoop& main();
  // The loop of the calling thread: main() on the main thread, else the thread's
  // own loop, made on first use. It runs only inside runMode on that thread.
  static RunLoop& current();
  static std::shared_ptr<RunLoop> currentShared();  // a worker's loop, kept alive
  // True on the thread that started the process (the one that runs the main loop).
  static bool isMainThread();

  // Any thread.
  void post(std::function<void()> task, const std::string& mode = NSDefaultRunLoopMode);
  PerformToken performAfter(double delaySeconds, std::function<void()> task,
                            const std::string& mode = NSDefaultRunLoopMode);
  PerformToken performAt(double time, std::function<void()> task,
                         const std::string& mode = NSDefaultRunLoopMode);
  // Schedules an unscheduled timer (NSTimer::timerWithTimeInterval) in a mode.
  void addTimer(const std::shared_ptr<NSTimer>& timer, const std::string& mode);

  // Main thread. The mode the loop runs in now.
  std::string currentMode();
  // While the returned scope lives the loop runs in `mode` (scopes nest; the
  // innermost wins). Main thread.
  class ModeScope {
   public:
    ModeScope() = default;
    ModeScope(ModeScope&& other) noexcept : loop_(std::exchange(other.loop_, nullptr)), id_(other.id_) {}
    ModeScope& operator=(ModeScope&& other) noexcept;
    ~ModeScope() { end(); }
    void end();
    bool isActive() const { return loop_ != nullptr; }

   private:
    friend class RunLoop;
    ModeScope(RunLoop* loop, uint64_t id) : loop_(loop), id_(id) {}
    RunLoop* loop_ = nullptr;
    uint64_t id_ = 0;
  };
  [[nodiscard]] ModeScope enterMode(const std::string& mode);

  // A nested run, main thread: runs the loop in `mode` until done() holds (true) or
  // timeoutSeconds of clock time pass (false). On the virtual clock it moves time
  // from timer to timer like runFor, so timers and scripted touches run meanwhile.
  bool runMode(const std::string& mode, const std::function<bool()>& done, double timeoutSeconds);
  // The loop's own thread: runs the work of `mode` until clock time `deadline`, or
  // until stop() from any thread, which ends it within milliseconds (a stop that
  // comes before the run ends the next one). True when stopped. On the virtual
  // clock a worker's timers fire as the main loop moves time: the main loop's
  // runFor steps to each of their due times and waits until the workers are done.
  bool runMode(const std::string& mode, double deadline);
  // True while a worker thread is inside runMode.
  bool isRunning() const { return running_.load(); }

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

  // Events of another queue that the main thread dispatches while this loop runs
  // it (a toolkit's queue, as a web engine's when no outer loop drives this one):
  // `dispatch` runs what is ready without waiting; `wait` waits up to the given
  // real seconds for them (false: it cannot, and the loop waits as usual);
  // `wakeUp` ends a wait, from any thread. Set once, main loop only.
  struct ExternalEvents {
    std::function<void()> dispatch;
    std::function<bool(double)> wait;
    std::function<void()> wakeUp;
  };
  void setExternalEvents(ExternalEvents events);

 private:
  RunLoop() = default;

  struct Task {
    std::function<void()> run;
    std::string mode;
  };
  struct Timer {
    std::function<void()> task;
    std::shared_ptr<PerformToken::State> state;
    std::string mode;
  };
  using TimerKey = std::pair<double, uint64_t>;  // due time, then scheduling order

  bool runsIn(const std::string& workMode) const;  // mutex_ held
  // Virtual clock: a running worker has nothing due and runs nothing.
  bool isQuiescent();
  bool hasDueTimerLocked() const;
  static void settleWorkers();
  static std::optional<double> workersNextDue();
  bool hasReadyTaskLocked() const;
  void leaveMode(uint64_t id);
  // Runs work (moving virtual time from timer to timer) until done() or `end`.
  bool runClockUntil(double end, const std::function<bool()>& done);
  bool runReadyTasks();
  bool fireOneDueTimer();
  std::optional<double> nextTimerDue();
  void waitForWork(double maxRealSeconds);
  void wakeUp();

  std::mutex mutex_;
  std::condition_variable workArrived_;
  std::deque<Task> tasks_;
  std::vector<std::pair<uint64_t, std::string>> modes_;  // entered modes, innermost last
  uint64_t nextModeId_ = 0;
  std::map<TimerKey, Timer> timers_;
  uint64_t nextSequence_ = 0;
  bool stopRequested_ = false;
  bool executing_ = false;  // a task or timer taken from the queues is running
  std::atomic<bool> running_{false};
  std::function<void()> wakeUpHandler_;
  std::shared_ptr<const ExternalEvents> external_;  // main loop only
};
