#include "platform/ui/UIBackgroundTaskList.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/core/Clock.h"

UIBackgroundTaskIdentifier UIBackgroundTaskList::begin(std::function<void()> expirationHandler) {
  if (inBackground_ && timeRemaining() <= 0) return UIBackgroundTaskInvalid;
  const UIBackgroundTaskIdentifier id = ++lastId_;
  tasks_.emplace(id, std::move(expirationHandler));
  return id;
}

void UIBackgroundTaskList::end(UIBackgroundTaskIdentifier task) { tasks_.erase(task); }

double UIBackgroundTaskList::timeRemaining() const {
  if (!inBackground_) return std::numeric_limits<double>::max();
  return std::max(0.0, backgroundDeadline_ - Clock::nowSeconds());
}

void UIBackgroundTaskList::didEnterBackground() {
  if (inBackground_) return;
  inBackground_ = true;
  backgroundDeadline_ = Clock::nowSeconds() + kBackgroundAllowanceSeconds;
  expiry_ = RunLoop::main().performAt(backgroundDeadline_, [this] { expire(); });
}

void UIBackgroundTaskList::willEnterForeground() {
  inBackground_ = false;
  expiry_.cancel();
}

void UIBackgroundTaskList::expire() {
  // Handlers may end their own task or begin others (which are refused now), so
  // the list is emptied before any of them runs.
  auto expiring = std::move(tasks_);
  tasks_.clear();
  for (auto& [id, handler] : expiring) {
    if (handler) handler();
  }
}

void UIBackgroundTaskList::reset() {
  tasks_.clear();
  inBackground_ = false;
  expiry_.cancel();
}
