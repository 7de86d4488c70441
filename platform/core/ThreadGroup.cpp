#include "platform/core/ThreadGroup.h"

#include <chrono>
#include <system_error>
#include <thread>

bool ThreadGroup::start(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    ++running_;
  }
  try {
    std::thread([this, task = std::move(task)]() mutable {
      task();
      task = nullptr;  // what it captured goes before the group may
      finished();
    }).detach();
  } catch (const std::system_error&) {
    finished();
    return false;
  }
  return true;
}

size_t ThreadGroup::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

void ThreadGroup::waitAll() {
  std::unique_lock lock(mutex_);
  ended_.wait(lock, [this] { return running_ == 0; });
}

bool ThreadGroup::waitAll(double timeoutSeconds) {
  std::unique_lock lock(mutex_);
  return ended_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [this] { return running_ == 0; });
}

void ThreadGroup::finished() {
  // Notified under the lock: once it is released the group may be destroyed, and the
  // ending thread touches nothing of it after that.
  std::lock_guard lock(mutex_);
  --running_;
  ended_.notify_all();
}
