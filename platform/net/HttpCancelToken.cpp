#include "platform/net/HttpCancelToken.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

struct HttpCancelToken::State {
  std::atomic<bool> cancelled{false};
  std::mutex mutex;
  unsigned lastId = 0;
  std::vector<std::pair<unsigned, std::function<void()>>> wakes;
};

HttpCancelToken::HttpCancelToken() : state_(std::make_shared<State>()) {}

void HttpCancelToken::cancel() const {
  state_->cancelled.store(true);
  std::lock_guard lock(state_->mutex);
  for (const auto& entry : state_->wakes) entry.second();
}

bool HttpCancelToken::isCancelled() const { return state_->cancelled.load(); }

unsigned HttpCancelToken::addWake(std::function<void()> wake) const {
  std::lock_guard lock(state_->mutex);
  state_->wakes.emplace_back(++state_->lastId, std::move(wake));
  return state_->lastId;
}

void HttpCancelToken::removeWake(unsigned id) const {
  std::lock_guard lock(state_->mutex);
  std::erase_if(state_->wakes, [id](const auto& entry) { return entry.first == id; });
}
