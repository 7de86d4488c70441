#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

// A process-wide record that any thread may read while another replaces it. A
// reader takes the current record and keeps it as long as it needs; a writer
// builds a new record and publishes it in one step, so nobody ever sees one half
// filled.
template <class T>
class SharedRecord {
 public:
  SharedRecord() : record_(std::make_shared<const T>()) {}

  std::shared_ptr<const T> get() const {
    std::lock_guard lock(mutex_);
    return record_;
  }

  // Publishes `record`; nothing publishes a fresh default record.
  void set(std::shared_ptr<const T> record) {
    if (!record) record = std::make_shared<const T>();
    std::lock_guard lock(mutex_);
    record_ = std::move(record);
  }

  // Publishes a changed copy of the current record.
  void update(const std::function<void(T&)>& change) {
    std::lock_guard lock(mutex_);
    auto copy = std::make_shared<T>(*record_);
    change(*copy);
    record_ = std::move(copy);
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const T> record_;
};
