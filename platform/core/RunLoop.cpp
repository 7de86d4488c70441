#include "platform/core/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/NSTimer.h"

namespace {

// Static initialisation runs on the thread that starts the process.
const std::thread::id mainThreadId = std::this_thread::get_id();

double steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void PerformToken::cancel() const {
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

void RunLoop::post(std::function<void()> task, const std::string& mode) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(Task{std::move(task), mode});
  }
  wakeUp();
}

PerformToken RunLoop::performAfter(double delaySeconds, std::function<void()> task, const std::string& mode) {
  return performAt(Clock::nowSeconds() + std::max(0.0, delaySeconds), std::move(task), mode);
}

PerformToken RunLoop::performAt(double time, std::function<void()> task, const std::string& mode) {
  auto state = std::make_shared<PerformToken::State>();
  {
    std::lock_guard lock(mutex_);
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
  const std::string& current = modes_.empty() ? std::string(NSDefaultRunLoopMode) : modes_.back().second;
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
    std::erase_if(modes_, [id](const auto& entry) { return entry.first == id; });
  }
  wakeUp();  // work that waited for the mode may run now
}

RunLoop::ModeScope& RunLoop::ModeScope::operator=(ModeScope&& other) noexcept {
  if (this != &other) {
    end();
    loop_ = std::exchange(other.loop_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

void RunLoop::ModeScope::end() {
  if (loop_) std::exchange(loop_, nullptr)->leaveMode(id_);
}

void RunLoop::wakeUp() {
  workArrived_.notify_all();
  std::function<void()> handler;
  {
    std::lock_guard lock(mutex_);
    handler = wakeUpHandler_;
  }
  if (handler) handler();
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
    std::deque<Task> waiting;
    for (Task& task : tasks_) {
      if (runsIn(task.mode)) batch.push_back(std::move(task.run));
      else waiting.push_back(std::move(task));
    }
    tasks_.swap(waiting);
  }
  for (auto& task : batch) task();
  return !batch.empty();
}

bool RunLoop::fireOneDueTimer() {
  Timer timer;
  {
    std::lock_guard lock(mutex_);
    const double now = Clock::nowSeconds();
    auto it = timers_.begin();
    while (true) {
      if (it == timers_.end() || it->first.first > now) return false;
      if (it->second.state->cancelled.load()) {
        it = timers_.erase(it);
        continue;
      }
      if (runsIn(it->second.mode)) break;
      ++it;
    }
    timer = std::move(timers_.extract(it).mapped());
  }
  timer.state->finished.store(true);
  timer.task();
  return true;
}

void RunLoop::runUntilIdle() {
  while (runReadyTasks() || fireOneDueTimer()) {
  }
}

std::optional<double> RunLoop::nextTimerDue() {
  std::lock_guard lock(mutex_);
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->second.state->cancelled.load()) {
      it = timers_.erase(it);
      continue;
    }
    if (runsIn(it->second.mode)) return it->first.first;
    ++it;
  }
  return std::nullopt;
}

std::optional<double> RunLoop::secondsUntilNextWork() {
  {
    std::lock_guard lock(mutex_);
    if (hasReadyTaskLocked()) return 0.0;
  }
  auto due = nextTimerDue();
  if (!due) return std::nullopt;
  return std::max(0.0, *due - Clock::nowSeconds());
}

void RunLoop::waitForWork(double maxRealSeconds) {
  std::unique_lock lock(mutex_);
  if (hasReadyTaskLocked() || stopRequested_) return;
  workArrived_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, maxRealSeconds)));
}

void RunLoop::runFor(double seconds) {
  runClockUntil(Clock::nowSeconds() + seconds, [] { return false; });
}

bool RunLoop::runClockUntil(double end, const std::function<bool()>& done) {
  if (Clock::current().isVirtual()) {
    while (true) {
      runUntilIdle();
      if (done()) return true;
      auto due = nextTimerDue();
      if (!due || *due > end) break;
      if (*due > Clock::nowSeconds()) Clock::setVirtual(*due);
    }
    if (end > Clock::nowSeconds()) Clock::setVirtual(end);
    runUntilIdle();
    return done();
  }
  while (true) {
    runUntilIdle();
    if (done()) return true;
    const double now = Clock::nowSeconds();
    if (now >= end) return false;
    double wait = end - now;
    if (auto due = nextTimerDue()) wait = std::min(wait, *due - now);
    waitForWork(wait);
  }
}

bool RunLoop::runMode(const std::string& mode, const std::function<bool()>& done, double timeoutSeconds) {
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
    double wait = std::min(remaining, 0.05);
    if (!Clock::current().isVirtual()) {
      if (auto due = nextTimerDue()) wait = std::min(wait, *due - Clock::nowSeconds());
    }
    waitForWork(wait);
  }
}

void RunLoop::run() {
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = false;
  }
  while (true) {
    runUntilIdle();
    {
      std::lock_guard lock(mutex_);
      if (stopRequested_) break;
    }
    double wait = 1.0;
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
  for (auto& [key, timer] : timers) timer.state->cancelled.store(true);
  // tasks and timers are destroyed here, outside the lock: their captures may post.
}
