#include "platform/core/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Clock.h"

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

void RunLoop::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wakeUp();
}

PerformToken RunLoop::performAfter(double delaySeconds, std::function<void()> task) {
  return performAt(Clock::nowSeconds() + std::max(0.0, delaySeconds), std::move(task));
}

PerformToken RunLoop::performAt(double time, std::function<void()> task) {
  auto state = std::make_shared<PerformToken::State>();
  {
    std::lock_guard lock(mutex_);
    timers_.emplace(TimerKey{time, nextSequence_++}, Timer{std::move(task), state});
  }
  wakeUp();
  return PerformToken(state);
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

bool RunLoop::runReadyTasks() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(tasks_);
  }
  for (auto& task : batch) task();
  return !batch.empty();
}

bool RunLoop::fireOneDueTimer() {
  Timer timer;
  {
    std::lock_guard lock(mutex_);
    const double now = Clock::nowSeconds();
    while (true) {
      if (timers_.empty() || timers_.begin()->first.first > now) return false;
      auto node = timers_.extract(timers_.begin());
      if (node.mapped().state->cancelled.load()) continue;
      timer = std::move(node.mapped());
      break;
    }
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
    if (!it->second.state->cancelled.load()) return it->first.first;
    it = timers_.erase(it);
  }
  return std::nullopt;
}

std::optional<double> RunLoop::secondsUntilNextWork() {
  {
    std::lock_guard lock(mutex_);
    if (!tasks_.empty()) return 0.0;
  }
  auto due = nextTimerDue();
  if (!due) return std::nullopt;
  return std::max(0.0, *due - Clock::nowSeconds());
}

void RunLoop::waitForWork(double maxRealSeconds) {
  std::unique_lock lock(mutex_);
  if (!tasks_.empty() || stopRequested_) return;
  workArrived_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, maxRealSeconds)));
}

void RunLoop::runFor(double seconds) {
  const double end = Clock::nowSeconds() + seconds;
  if (Clock::current().isVirtual()) {
    while (true) {
      runUntilIdle();
      auto due = nextTimerDue();
      if (!due || *due > end) break;
      if (*due > Clock::nowSeconds()) Clock::setVirtual(*due);
    }
    if (end > Clock::nowSeconds()) Clock::setVirtual(end);
    runUntilIdle();
    return;
  }
  while (true) {
    runUntilIdle();
    const double now = Clock::nowSeconds();
    if (now >= end) break;
    double wait = end - now;
    if (auto due = nextTimerDue()) wait = std::min(wait, *due - now);
    waitForWork(wait);
  }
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
  std::deque<std::function<void()>> tasks;
  std::map<TimerKey, Timer> timers;
  {
    std::lock_guard lock(mutex_);
    tasks.swap(tasks_);
    timers.swap(timers_);
    stopRequested_ = false;
  }
  for (auto& [key, timer] : timers) timer.state->cancelled.store(true);
  // tasks and timers are destroyed here, outside the lock: their captures may post.
}
