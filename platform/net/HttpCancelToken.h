#pragma once

#include <functional>
#include <memory>

// Abandons a running request from any thread. Copies share one flag; the
// transfer notices it at once (it waits on its sockets and on this token
// together) and ends with NetError::kCancelled.
class HttpCancelToken {
 public:
  HttpCancelToken();

  void cancel() const;
  bool isCancelled() const;

  // What a transfer waiting on this token runs when it is cancelled (on the
  // cancelling thread), until it removes it again with the number returned.
  unsigned addWake(std::function<void()> wake) const;
  void removeWake(unsigned id) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};
