#pragma once

#include <memory>
#include <mutex>
#include <utility>

// The one `T` of the process, made on its first use from any thread; `take` hands
// it over and leaves none, so that the next use makes a fresh one (a test's start).
template <class T>
class SharedOne {
 public:
  std::shared_ptr<T> get() {
    std::lock_guard lock(mutex_);
    if (!one_) one_ = std::make_shared<T>();
    return one_;
  }
  std::shared_ptr<T> take() {
    std::lock_guard lock(mutex_);
    return std::exchange(one_, nullptr);
  }

 private:
  std::mutex mutex_;
  std::shared_ptr<T> one_;
};
