#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>

// Threads of their own for work that may block for long (one per connection), so that
// it never holds a worker of the shared queues. Each thread is let go as soon as its
// task ends, so finished work keeps no thread, stack or captured state; `waitAll`
// (also run by the destructor) waits until every started task has ended.
class ThreadGroup {
 public:
  ThreadGroup() = default;
  ~ThreadGroup() { waitAll(); }
  ThreadGroup(const ThreadGroup&) = delete;
  ThreadGroup& operator=(const ThreadGroup&) = delete;

  // False (and the task dropped unrun) when no thread can be made.
  bool start(std::function<void()> task);
  // The tasks started and not yet ended.
  size_t running() const;
  void waitAll();
  // The same for at most `timeoutSeconds` (real time); false when tasks still run.
  bool waitAll(double timeoutSeconds);

 private:
  void finished();

  mutable std::mutex mutex_;
  std::condition_variable ended_;
  size_t running_ = 0;
};
