#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/RunLoop.h"

// Queues of work: the main queue (the main run loop), four global queues by
// priority that share one bounded pool of worker threads, and serial queues that
// run their tasks one at a time, in order, on that pool.
class DispatchQueue {
 public:
  enum class Priority { High, Default, Low, Background };

  static DispatchQueue& main();
  static DispatchQueue& global(Priority priority = Priority::Default);
  static std::shared_ptr<DispatchQueue> serial(const std::string& label);

  void async(std::function<void()> task);
  // Runs the task and returns when it is done. Onto the main queue from the main
  // thread, onto a global queue, or onto the serial queue one is already on, the
  // task runs inline.
  void sync(const std::function<void()>& task);
  PerformToken asyncAfter(double delaySeconds, std::function<void()> task);

  // Waits until the worker threads of the global and serial queues have no task left, running
  // the main loop meanwhile when called on the main thread. False after `timeoutSeconds` (real
  // time), or at once on a worker thread (it would wait for itself).
  static bool waitForWorkers(double timeoutSeconds);

  const std::string& label() const;
  // True when the calling thread is running a task of this queue.
  bool isCurrent() const;

  class Impl;
  explicit DispatchQueue(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

 private:
  std::shared_ptr<Impl> impl_;
};

// Runs the task on the main thread. With wait, a caller off the main thread
// blocks until the main loop has run it, or has dropped it unrun (a reset loop);
// on the main thread it runs inline.
// Without wait, it is posted (also from the main thread).
void performOnMain(std::function<void()> task, bool wait);

class DispatchSemaphore {
 public:
  explicit DispatchSemaphore(long value = 0) : value_(value) {}
  void signal();
  // Negative timeout waits for ever; false when the time ran out.
  bool wait(double timeoutSeconds = -1);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  long value_;
};

class DispatchGroup {
 public:
  void enter();
  void leave();
  bool wait(double timeoutSeconds = -1);
  // Queues the task on q once every entered piece of work has left.
  void notify(DispatchQueue& q, std::function<void()> task);

 private:
  std::mutex mutex_;
  std::condition_variable empty_;
  long count_ = 0;
  std::vector<std::pair<DispatchQueue, std::function<void()>>> notifications_;
};

using DispatchOnceToken = std::once_flag;
template <class F>
void dispatchOnce(DispatchOnceToken& token, F&& f) {
  std::call_once(token, std::forward<F>(f));
}
