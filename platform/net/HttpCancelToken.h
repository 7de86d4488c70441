#pragma once

#include <atomic>
#include <memory>

// Abandons a running request from any thread. Copies share one flag; the
// transfer notices it within a few milliseconds (at the latest at its next
// data event) and ends with NetError::kCancelled.
class HttpCancelToken {
 public:
  HttpCancelToken() : cancelled_(std::make_shared<std::atomic<bool>>(false)) {}

  void cancel() const { cancelled_->store(true); }
  bool isCancelled() const { return cancelled_->load(); }

 private:
  std::shared_ptr<std::atomic<bool>> cancelled_;
};
