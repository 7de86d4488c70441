#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class RunLoop;

// A detached thread with a run loop of its own. The body usually adds timers to
// RunLoop::current() and runs it with runMode(mode, deadline); cancel() marks the
// thread cancelled and stops that run from any thread.
class NSThread : public std::enable_shared_from_this<NSThread> {
 public:
  static std::shared_ptr<NSThread> detachNewThread(std::function<void()> body);

  void cancel();
  bool isCancelled() const { return cancelled_.load(); }
  bool isFinished() const { return finished_.load(); }
  // The thread's loop, once the thread has started (nullptr before).
  std::shared_ptr<RunLoop> runLoop() const;

  NSThread() = default;  // use detachNewThread

 private:
  void setRunLoop(std::shared_ptr<RunLoop> loop);

  mutable std::mutex mutex_;
  std::shared_ptr<RunLoop> loop_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> finished_{false};
};
