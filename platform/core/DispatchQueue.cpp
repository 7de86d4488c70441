#include "platform/core/DispatchQueue.h"

#include <array>
#include <chrono>
#include <deque>
#include <future>
#include <thread>
#include <vector>

namespace {

// Worker threads shared by the global and serial queues. Threads are added on
// demand while tasks wait and every worker is busy (a blocking request occupies
// one), up to a bound; idle workers stay for the life of the process.
class WorkerPool {
 public:
  static constexpr size_t kMaxThreads = 64;
  static constexpr size_t kPriorities = 4;

  static WorkerPool& shared() {
    static WorkerPool* pool = new WorkerPool();  // never destroyed: workers outlive main()
    return *pool;
  }

  void submit(size_t priority, std::function<void()> task) {
    std::unique_lock lock(mutex_);
    queues_[priority].push_back(std::move(task));
    ++waiting_;
    if (idle_ < waiting_ && threads_ < kMaxThreads) {
      ++threads_;
      std::thread([this] {
        onWorker = true;
        work();
      }).detach();
    }
    lock.unlock();
    ready_.notify_one();
  }

  static bool isWorkerThread() { return onWorker; }

  // Waits up to `seconds` for no task to be queued or running.
  bool waitForQuiet(double seconds) {
    std::unique_lock lock(mutex_);
    return quiet_.wait_for(lock, std::chrono::duration<double>(seconds),
                           [this] { return waiting_ == 0 && running_ == 0; });
  }

 private:
  void work() {
    std::unique_lock lock(mutex_);
    while (true) {
      ++idle_;
      ready_.wait(lock, [this] { return waiting_ > 0; });
      --idle_;
      std::function<void()> task;
      for (auto& q : queues_) {
        if (!q.empty()) {
          task = std::move(q.front());
          q.pop_front();
          break;
        }
      }
      --waiting_;
      ++running_;
      lock.unlock();
      task();
      task = nullptr;  // captures die outside the lock
      lock.lock();
      if (--running_ == 0 && waiting_ == 0) quiet_.notify_all();
    }
  }

  static thread_local bool onWorker;

  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable quiet_;
  std::array<std::deque<std::function<void()>>, kPriorities> queues_;
  size_t waiting_ = 0;
  size_t idle_ = 0;
  size_t running_ = 0;
  size_t threads_ = 0;
};

thread_local bool WorkerPool::onWorker = false;

// Hands `task` to `post` and waits until it has run, or until it was dropped unrun (a loop
// that was reset): the promise travels with the task, so dropping the task ends the wait.
template <class Post>
void postAndWait(const Post& post, std::function<void()> task) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  post([task = std::move(task), done = std::move(done)] {
    task();
    done->set_value();
  });
  finished.wait();
}

thread_local const DispatchQueue::Impl* currentQueue = nullptr;

struct CurrentQueueScope {
  explicit CurrentQueueScope(const DispatchQueue::Impl* q) : saved(currentQueue) { currentQueue = q; }
  ~CurrentQueueScope() { currentQueue = saved; }
  const DispatchQueue::Impl* saved;
};

}  // namespace

class DispatchQueue::Impl : public std::enable_shared_from_this<DispatchQueue::Impl> {
 public:
  enum class Kind { Main, Global, Serial };
  Impl(Kind kind, std::string label, size_t priority = 1)
      : kind(kind), label(std::move(label)), priority(priority) {}

  void async(std::function<void()> task) {
    switch (kind) {
      case Kind::Main:
        RunLoop::main().post([this, task = std::move(task)] {
          CurrentQueueScope scope(this);
          task();
        });
        return;
      case Kind::Global:
        WorkerPool::shared().submit(priority, [this, task = std::move(task)] {
          CurrentQueueScope scope(this);
          task();
        });
        return;
      case Kind::Serial: {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(task));
        if (draining) return;
        draining = true;
      }
        WorkerPool::shared().submit(priority, [self = shared_from_this()] { self->drain(); });
        return;
    }
  }

  void drain() {
    CurrentQueueScope scope(this);
    while (true) {
      std::function<void()> task;
      {
        std::lock_guard lock(mutex);
        if (pending.empty()) {
          draining = false;
          return;
        }
        task = std::move(pending.front());
        pending.pop_front();
      }
      task();
    }
  }

  const Kind kind;
  const std::string label;
  const size_t priority;
  std::mutex mutex;
  std::deque<std::function<void()>> pending;
  bool draining = false;
};

DispatchQueue& DispatchQueue::main() {
  static DispatchQueue* q =
      new DispatchQueue(std::make_shared<Impl>(Impl::Kind::Main, "main"));
  return *q;
}

DispatchQueue& DispatchQueue::global(Priority priority) {
  static std::array<DispatchQueue*, 4>* queues = [] {
    const char* labels[] = {"global.high", "global.default", "global.low", "global.background"};
    auto* all = new std::array<DispatchQueue*, 4>();
    for (size_t i = 0; i < 4; ++i)
      (*all)[i] = new DispatchQueue(std::make_shared<Impl>(Impl::Kind::Global, labels[i], i));
    return all;
  }();
  return *(*queues)[static_cast<size_t>(priority)];
}

std::shared_ptr<DispatchQueue> DispatchQueue::serial(const std::string& label) {
  return std::make_shared<DispatchQueue>(std::make_shared<Impl>(Impl::Kind::Serial, label));
}

void DispatchQueue::async(std::function<void()> task) { impl_->async(std::move(task)); }

void DispatchQueue::sync(const std::function<void()>& task) {
  const bool inline_ = impl_->kind == Impl::Kind::Global ||
                       (impl_->kind == Impl::Kind::Main && RunLoop::isMainThread()) ||
                       isCurrent();
  if (inline_) {
    CurrentQueueScope scope(impl_.get());
    task();
    return;
  }
  postAndWait([this](std::function<void()> wrapped) { impl_->async(std::move(wrapped)); }, [&task] { task(); });
}

PerformToken DispatchQueue::asyncAfter(double delaySeconds, std::function<void()> task) {
  return RunLoop::main().performAfter(
      delaySeconds, [impl = impl_, task = std::move(task)]() mutable { impl->async(std::move(task)); });
}

bool DispatchQueue::waitForWorkers(double timeoutSeconds) {
  if (WorkerPool::isWorkerThread()) return false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  const bool onMain = RunLoop::isMainThread();
  // On the main thread in short slices, so that work waiting for the main loop can end.
  const double slice = onMain ? 0.005 : timeoutSeconds;
  while (true) {
    if (onMain) RunLoop::main().runUntilIdle();
    if (WorkerPool::shared().waitForQuiet(slice)) {
      if (!onMain) return true;
      RunLoop::main().runUntilIdle();  // what the last task handed over
      if (WorkerPool::shared().waitForQuiet(0)) return true;
    }
    if (std::chrono::steady_clock::now() >= end) return false;
  }
}

const std::string& DispatchQueue::label() const { return impl_->label; }

bool DispatchQueue::isCurrent() const { return currentQueue == impl_.get(); }

void performOnMain(std::function<void()> task, bool wait) {
  if (wait && RunLoop::isMainThread()) {
    task();
    return;
  }
  if (!wait) {
    RunLoop::main().post(std::move(task));
    return;
  }
  postAndWait([](std::function<void()> wrapped) { RunLoop::main().post(std::move(wrapped)); }, std::move(task));
}

void DispatchSemaphore::signal() {
  // Notified under the lock: a waiter that owns the semaphore on its stack may
  // return and destroy it as soon as it sees the new value.
  std::lock_guard lock(mutex_);
  ++value_;
  changed_.notify_one();
}

bool DispatchSemaphore::wait(double timeoutSeconds) {
  std::unique_lock lock(mutex_);
  auto available = [this] { return value_ > 0; };
  if (timeoutSeconds < 0) {
    changed_.wait(lock, available);
  } else if (!changed_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), available)) {
    return false;
  }
  --value_;
  return true;
}

void DispatchGroup::enter() {
  std::lock_guard lock(mutex_);
  ++count_;
}

void DispatchGroup::leave() {
  std::vector<std::pair<DispatchQueue, std::function<void()>>> ready;
  {
    // Notified under the lock, as the semaphore does: a waiter may destroy the
    // group as soon as it sees the count reach zero.
    std::lock_guard lock(mutex_);
    if (count_ > 0 && --count_ == 0) ready.swap(notifications_);
    empty_.notify_all();
  }
  for (auto& [queue, task] : ready) queue.async(std::move(task));
}

bool DispatchGroup::wait(double timeoutSeconds) {
  std::unique_lock lock(mutex_);
  auto done = [this] { return count_ == 0; };
  if (timeoutSeconds < 0) {
    empty_.wait(lock, done);
    return true;
  }
  return empty_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), done);
}

void DispatchGroup::notify(DispatchQueue& q, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (count_ > 0) {
      notifications_.emplace_back(q, std::move(task));
      return;
    }
  }
  q.async(std::move(task));
}
