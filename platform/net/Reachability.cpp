#include "platform/net/Reachability.h"

#include <algorithm>

#include "platform/net/NetworkInterfaces.h"

Reachability& Reachability::shared() {
  static Reachability* shared = new Reachability();  // lives until exit
  return *shared;
}

Reachability::Status Reachability::statusFromInterfaces() {
  for (const auto& i : NetworkInterfaces::list())
    if (i.isUp && !i.isLoopback) return ReachableViaWiFi;
  return NotReachable;
}

Reachability::Status Reachability::currentReachabilityStatus() const {
  Source source;
  {
    std::lock_guard lock(mutex_);
    source = source_;
  }
  return source ? source() : statusFromInterfaces();
}

void Reachability::setSource(Source source) {
  std::lock_guard lock(mutex_);
  source_ = std::move(source);
}

void Reachability::refresh() {
  Status now = currentReachabilityStatus();
  std::vector<Observer> toTell;
  {
    std::lock_guard lock(mutex_);
    bool changed = known_ && now != last_;
    known_ = true;
    last_ = now;
    if (!changed) return;
    for (const auto& [id, observer] : observers_) toTell.push_back(observer);
  }
  auto tell = [toTell = std::move(toTell), now] {
    for (const auto& observer : toTell) observer(now);
  };
  if (RunLoop::isMainThread())
    tell();
  else
    RunLoop::main().post(std::move(tell));
}

void Reachability::startNotifier() {
  {
    std::lock_guard lock(mutex_);
    if (polling_) return;
    polling_ = true;
  }
  refresh();  // remembers the status changes are measured against
  scheduleNextPoll();
}

void Reachability::stopNotifier() {
  std::lock_guard lock(mutex_);
  polling_ = false;
  poll_.cancel();
}

void Reachability::scheduleNextPoll() {
  std::lock_guard lock(mutex_);
  if (!polling_) return;
  poll_ = RunLoop::main().performAfter(kPollInterval, [this] {
    refresh();
    scheduleNextPoll();
  });
}

int Reachability::addObserver(Observer observer) {
  std::lock_guard lock(mutex_);
  observers_.emplace_back(nextId_, std::move(observer));
  return nextId_++;
}

void Reachability::removeObserver(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}
