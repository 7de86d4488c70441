/*
 * Runs posted tasks and timers on the main thread and on one loop per worker thread, by the real
 * or a virtual clock. Other threads add work under mutex_ and call wakeUp; the owning thread takes
 * what fits its current mode and runs it with the lock released. The running methods repeat the
 * same cycle: runUntilIdle, a test for the end, then a wait. On the virtual clock nothing passes
 * by itself, so the loop lets the workers settle, runs its own work and jumps to the next due
 * time.
 */
#include "platform/core/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <string_view>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/NSTimer.h"

namespace {

// Static initialisation runs on the thread that starts the process.
const std::thread::id mainThreadId = std::this_thread::get_id();

// Worker loops inside runMode, which the virtual clock waits for.
std::mutex& runningWorkersMutex() {
  static std::mutex mutex;
  return mutex;
}
std::set<std::shared_ptr<RunLoop>>& runningWorkers() {
  // Never freed, so a thread that ends late can still use it. The shared pointers keep a worker's
  // loop alive while it is listed.
  static auto* workers = new std::set<std::shared_ptr<RunLoop>>();
  return *workers;
}

// Real time even while Clock is virtual, for limits that must run out in any case.
double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void PerformToken::cancel() const {
  // Only sets a flag: the timer stays in its loop until a scan finds and drops it. A task already
  // taken for its run is not stopped.
  if (state_) state_->cancelled.store(true);
}

bool PerformToken::isCancelled() const { return state_ && state_->cancelled.load(); }

bool PerformToken::isPending() const {
  return state_ && !state_->cancelled.load() && !state_->finished.load();
}

RunLoop& RunLoop::main() {
  // Never destroyed: worker threads may still post to it while the process exits.
  static RunLoop* loop = new RunLoop();
  return *loop;
}

bool RunLoop::isMainThread() { return std::this_thread::get_id() == mainThreadId; }

std::shared_ptr<RunLoop> RunLoop::currentShared() {
  // The main loop is not owned by a shared_ptr, so there is none to give; current() handles that
  // thread itself.
  if (isMainThread()) return nullptr;
  thread_local std::shared_ptr<RunLoop> loop(new RunLoop());
  return loop;
}

RunLoop& RunLoop::current() {
  if (isMainThread()) return main();
  return *currentShared();
}

void RunLoop::post(std::function<void()> task, const std::string& mode) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(Task{std::move(task), mode});
  }
  // wakeUp takes mutex_ itself, so it must be called after the lock is released, here and in the
  // other callers.
  wakeUp();
}

PerformToken RunLoop::performAfter(double delaySeconds, std::function<void()> task, const std::string& mode) {
  return performAt(Clock::nowSeconds() + std::max(0.0, delaySeconds), std::move(task), mode);
}

PerformToken RunLoop::performAt(double time, std::function<void()> task, const std::string& mode) {
  auto state = std::make_shared<PerformToken::State>();
  {
    std::lock_guard lock(mutex_);
    // The sequence number makes each key unique and lets timers with the same time fire in the
    // order they were added.
    timers_.emplace(TimerKey{time, nextSequence_++}, Timer{std::move(task), state, mode});
  }
  wakeUp();
  return PerformToken(state);
}

void RunLoop::addTimer(const std::shared_ptr<NSTimer>& timer, const std::string& mode) {
  if (timer) timer->schedule(*this, mode);
}

// --- Modes -------------------------------------------------------------------------

bool RunLoop::runsIn(const std::string& workMode) const {
  // Reads modes_ without locking, so the caller must hold mutex_. Only the newest mode counts:
  // while tracking is on top, common-mode work runs and default-mode work waits.
  const std::string_view current =
      modes_.empty() ? std::string_view(NSDefaultRunLoopMode) : std::string_view(modes_.back().second);
  if (workMode == current) return true;
  return workMode == NSRunLoopCommonModes &&
         (current == NSDefaultRunLoopMode || current == UITrackingRunLoopMode);
}

std::string RunLoop::currentMode() {
  std::lock_guard lock(mutex_);
  return modes_.empty() ? std::string(NSDefaultRunLoopMode) : modes_.back().second;
}

RunLoop::ModeScope RunLoop::enterMode(const std::string& mode) {
  std::lock_guard lock(mutex_);
  const uint64_t id = nextModeId_++;
  modes_.emplace_back(id, mode);
  return ModeScope(this, id);
}

void RunLoop::leaveMode(uint64_t id) {
  {
    std::lock_guard lock(mutex_);
    // Removed by id and not from the top, because scopes may end in another order than they began.
    std::erase_if(modes_, [id](const auto& entry) { return entry.first == id; });
  }
  wakeUp();  // work that waited for the mode may run now
}

RunLoop::ModeScope& RunLoop::ModeScope::operator=(ModeScope&& other) noexcept {
  if (this != &other) {
    // Leaves the mode held so far before taking over the other one; otherwise it would stay on the
    // loop's stack.
    end();
    loop_ = std::exchange(other.loop_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

void RunLoop::ModeScope::end() {
  // The pointer is cleared before the call, so ending a scope twice leaves its mode only once.
  if (loop_) std::exchange(loop_, nullptr)->leaveMode(id_);
}

void RunLoop::wakeUp() {
  workArrived_.notify_all();
  std::function<void()> handler;
  std::shared_ptr<const ExternalEvents> external;
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock and called outside it, since a handler may post to this loop and would
    // block on mutex_.
    handler = wakeUpHandler_;
    external = external_;
  }
  if (handler) handler();
  if (external && external->wakeUp) external->wakeUp();
}

void RunLoop::setExternalEvents(ExternalEvents events) {
  std::lock_guard lock(mutex_);
  // Replaced as a whole: a thread still waiting through the old set holds its own pointer to it.
  external_ = std::make_shared<const ExternalEvents>(std::move(events));
}

void RunLoop::setWakeUpHandler(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  wakeUpHandler_ = std::move(handler);
}

bool RunLoop::hasReadyTaskLocked() const {
  return std::any_of(tasks_.begin(), tasks_.end(), [this](const Task& task) { return runsIn(task.mode); });
}

bool RunLoop::runReadyTasks() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return false;
    std::deque<Task> waiting;
    for (Task& task : tasks_) {
      // The mode is judged once, when the task is taken; a task in the batch still runs if an
      // earlier one changes the mode. Tasks posted by the batch wait for the next call, and those
      // left over keep their order.
      if (runsIn(task.mode)) batch.push_back(std::move(task.run));
      else waiting.push_back(std::move(task));
    }
    tasks_.swap(waiting);
  }
  if (batch.empty()) return false;
  {
    std::lock_guard lock(mutex_);
    executing_ = true;  // set with the take, so the virtual clock waits for the run
  }
  for (auto& task : batch) task();
  std::lock_guard lock(mutex_);
  executing_ = false;
  return true;
}

bool RunLoop::fireOneDueTimer() {
  Timer timer;
  {
    std::lock_guard lock(mutex_);
    const double now = Clock::nowSeconds();
    auto it = timers_.begin();
    while (true) {
      // Timers are sorted by time, so the first one after now ends the search.
      if (it == timers_.end() || it->first.first > now) return false;
      if (it->second.state->cancelled.load()) {
        it = timers_.erase(it);
        continue;
      }
      if (runsIn(it->second.mode)) break;
      // A due timer of another mode is passed over and keeps its place until its mode runs.
      ++it;
    }
    // Taken out before it runs, so its task may add timers or reset the loop without touching an
    // entry in use.
    timer = std::move(timers_.extract(it).mapped());
    executing_ = true;
  }
  // Set before the task, so a token asked from inside its own task is no longer pending.
  timer.state->finished.store(true);
  timer.task();
  std::lock_guard lock(mutex_);
  executing_ = false;
  return true;
}

void RunLoop::runUntilIdle() {
  std::shared_ptr<const ExternalEvents> external;
  if (this == &main()) {
    std::lock_guard lock(mutex_);
    external = external_;
  }
  do {
    if (external && external->dispatch) external->dispatch();
  } while (runReadyTasks() || fireOneDueTimer());
}

std::optional<double> RunLoop::nextTimerDue() {
  std::lock_guard lock(mutex_);
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->second.state->cancelled.load()) {
      it = timers_.erase(it);
      continue;
    }
    // The time may already have passed; callers that need a waiting time subtract the clock and
    // limit the result.
    if (runsIn(it->second.mode)) return it->first.first;
    ++it;
  }
  return std::nullopt;
}

std::optional<double> RunLoop::secondsUntilNextWork() {
  {
    std::lock_guard lock(mutex_);
    // Zero means work is ready now, while no value means there is nothing to wait for.
    if (hasReadyTaskLocked()) return 0.0;
  }
  auto due = nextTimerDue();
  if (!due) return std::nullopt;
  return std::max(0.0, *due - Clock::nowSeconds());
}

void RunLoop::waitForWork(double maxRealSeconds) {
  std::unique_lock lock(mutex_);
  // Tested under the lock that the wait below releases, so work added in between cannot be missed.
  if (hasReadyTaskLocked() || stopRequested_) return;
  // Waiting would not bring a virtual timer closer, so a due one must end the wait here.
  if (Clock::current().isVirtual() && hasDueTimerLocked()) return;
  if (this == &main() && external_ && external_->wait) {
    // A task posted from here on wakes the external wait through wakeUp().
    const std::shared_ptr<const ExternalEvents> external = external_;
    lock.unlock();
    if (external->wait(std::max(0.0, maxRealSeconds))) return;
    // The external wait returned false, so the wait goes on below. Work may have come while the
    // lock was free, hence the second test.
    lock.lock();
    if (hasReadyTaskLocked() || stopRequested_) return;
  }
  // At most a day per wait: a run without a time-out passes an infinite time, which no
  // clock's count of nanoseconds holds.
  workArrived_.wait_for(lock, std::chrono::duration<double>(std::clamp(maxRealSeconds, 0.0, 86400.0)));
}

void RunLoop::runFor(double seconds) {
  runClockUntil(Clock::nowSeconds() + seconds, [] { return false; });
}

bool RunLoop::runClockUntil(double end, const std::function<bool()>& done) {
  if (Clock::current().isVirtual()) {
    while (true) {
      // Workers settle first, so that what they post to this loop is there when it runs its own
      // work.
      settleWorkers();
      runUntilIdle();
      if (done()) return true;
      auto due = nextTimerDue();
      if (this == &main()) {
        // The main loop moves the time for the workers too, so it must not jump past a timer of
        // theirs.
        if (auto workerDue = workersNextDue()) due = due ? std::min(*due, *workerDue) : *workerDue;
      }
      if (!due || *due > end) break;
      // With timers at 3 and 7 and an end of 10, the clock stops at 3, 7 and then 10, and each
      // task sees its own time. It is never set back for an overdue timer.
      if (*due > Clock::nowSeconds()) Clock::setVirtual(*due);
    }
    if (end > Clock::nowSeconds()) Clock::setVirtual(end);
    // A last round at the end time, for workers whose own deadline has come with it.
    settleWorkers();
    runUntilIdle();
    return done();
  }
  while (true) {
    runUntilIdle();
    // Tested before the time, so work completed in the last pass still counts as done.
    if (done()) return true;
    const double now = Clock::nowSeconds();
    if (now >= end) return false;
    double wait = end - now;
    if (auto due = nextTimerDue()) wait = std::min(wait, *due - now);
    waitForWork(wait);
  }
}

bool RunLoop::runMode(const std::string& mode, const std::function<bool()>& done, double timeoutSeconds) {
  // The scope leaves the mode again on return, after the result has been worked out.
  const ModeScope scope = enterMode(mode);
  return runClockUntil(Clock::nowSeconds() + std::max(0.0, timeoutSeconds), done);
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  const double deadline = steadySeconds() + timeoutSeconds;
  while (true) {
    runUntilIdle();
    if (done()) return true;
    const double remaining = deadline - steadySeconds();
    if (remaining <= 0) return false;
    // The cap makes done() be asked again about every 50 ms, even when its condition changes
    // without waking this loop.
    double wait = std::min(remaining, 0.05);
    // Virtual due times are no real seconds, so they cannot shorten a real wait.
    if (!Clock::current().isVirtual()) {
      if (auto due = nextTimerDue()) wait = std::min(wait, *due - Clock::nowSeconds());
    }
    waitForWork(wait);
  }
}

bool RunLoop::runMode(const std::string& mode, double deadline) {
  if (isMainThread()) {
    runClockUntil(deadline, [] { return false; });
    return false;
  }
  const ModeScope scope = enterMode(mode);
  const std::shared_ptr<RunLoop> self = currentShared();
  {
    std::lock_guard lock(runningWorkersMutex());
    // Listed before running_ is set, and with a shared pointer, so the main loop can watch this
    // worker for as long as it needs.
    runningWorkers().insert(self);
  }
  running_.store(true);
  bool stopped = false;
  while (true) {
    runUntilIdle();
    std::unique_lock lock(mutex_);
    if (stopRequested_) {
      // Uses up the request, so the next run on this thread starts without it. True is returned
      // only for such a stop, and false when the deadline came.
      stopRequested_ = false;
      stopped = true;
      break;
    }
    const double now = Clock::nowSeconds();
    if (now >= deadline) break;
    if (hasReadyTaskLocked()) continue;
    // On the virtual clock the main loop wakes the worker when it moves time.
    double wait = Clock::current().isVirtual() ? 0.05 : deadline - now;
    // nextTimerDue and waitForWork lock mutex_ themselves and would block if it were still held.
    lock.unlock();
    if (!Clock::current().isVirtual()) {
      if (auto due = nextTimerDue()) wait = std::min(wait, *due - now);
    }
    waitForWork(wait);
  }
  // settleWorkers stops waiting for this worker as soon as the flag is down.
  running_.store(false);
  {
    std::lock_guard lock(runningWorkersMutex());
    runningWorkers().erase(self);
  }
  return stopped;
}

// The caller must hold mutex_. The sorted order lets the scan stop at the first timer after now.
bool RunLoop::hasDueTimerLocked() const {
  const double now = Clock::nowSeconds();
  for (const auto& [key, timer] : timers_) {
    if (key.first > now) break;
    if (!timer.state->cancelled.load() && runsIn(timer.mode)) return true;
  }
  return false;
}

bool RunLoop::isQuiescent() {
  std::lock_guard lock(mutex_);
  // A stop request counts as work, because the worker still has to wake up and leave its run.
  return !executing_ && !hasReadyTaskLocked() && !stopRequested_ && !hasDueTimerLocked();
}

std::optional<double> RunLoop::workersNextDue() {
  std::vector<std::shared_ptr<RunLoop>> workers;
  {
    std::lock_guard lock(runningWorkersMutex());
    // Copied so that the registry lock is not held while each worker's own lock is taken.
    workers.assign(runningWorkers().begin(), runningWorkers().end());
  }
  std::optional<double> due;
  for (const auto& worker : workers) {
    if (auto next = worker->nextTimerDue()) due = due ? std::min(*due, *next) : *next;
  }
  return due;
}

void RunLoop::settleWorkers() {
  if (!isMainThread()) return;
  std::vector<std::shared_ptr<RunLoop>> workers;
  {
    std::lock_guard lock(runningWorkersMutex());
    workers.assign(runningWorkers().begin(), runningWorkers().end());
  }
  // Bounded in real time, so a worker stuck in its own work cannot hang the tests.
  const double giveUp = steadySeconds() + 2.0;
  for (const auto& worker : workers) {
    {
      // Taken after the clock moved: the worker either has not looked at the time
      // yet or already waits, so the wake-up is not lost.
      std::lock_guard lock(worker->mutex_);
    }
    worker->workArrived_.notify_all();
    // Asks again every 50 microseconds until the worker has stopped or has nothing left to do at
    // this time. The two seconds are shared by all workers and not granted to each.
    while (worker->isRunning() && !worker->isQuiescent() && steadySeconds() < giveUp) {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }
}

void RunLoop::run() {
  {
    std::lock_guard lock(mutex_);
    // A stop asked for before this call is dropped; only one that comes during the run ends it.
    stopRequested_ = false;
  }
  while (true) {
    runUntilIdle();
    {
      std::lock_guard lock(mutex_);
      if (stopRequested_) break;
    }
    double wait = 1.0;
    // An overdue timer makes this negative, which waitForWork treats as no wait.
    if (auto due = nextTimerDue()) wait = std::min(wait, *due - Clock::nowSeconds());
    waitForWork(wait);
  }
}

void RunLoop::stop() {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = true;
  }
  wakeUp();
}

void RunLoop::reset() {
  std::deque<Task> tasks;
  std::map<TimerKey, Timer> timers;
  {
    std::lock_guard lock(mutex_);
    tasks.swap(tasks_);
    timers.swap(timers_);
    modes_.clear();
    stopRequested_ = false;
  }
  // The tokens outlive the timers; the flag makes them report that nothing is pending any more.
  for (auto& [key, timer] : timers) timer.state->cancelled.store(true);
  // tasks and timers are destroyed here, outside the lock: their captures may post.
}
