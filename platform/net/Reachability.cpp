/*
 * Reads a status from the monitor's own source, else from the shared monitor, else from the
 * machine's interfaces, and turns a difference between two reads into a notification. The status
 * is compared under the mutex, but the notification is posted after the lock is released. While
 * polling is on, each poll refreshes and then schedules the next one.
 */
#include "platform/net/Reachability.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "platform/core/NSNotificationCenter.h"
#include "platform/net/NetworkInterfaces.h"

Reachability& Reachability::shared() {
  static Reachability* shared = new Reachability();  // lives until exit
  return *shared;
}

Reachability& Reachability::forHost(const std::string& hostName) {
  static std::mutex mutex;
  static auto* monitors = new std::map<std::string, std::unique_ptr<Reachability>>();  // until exit
  std::string key = hostName;
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::lock_guard lock(mutex);
  auto& monitor = (*monitors)[key];
  if (!monitor) monitor.reset(new Reachability(key));
  return *monitor;
}

Reachability::Status Reachability::statusFromInterfaces() {
  for (const auto& i : NetworkInterfaces::list())
    if (i.isUp && !i.isLoopback) return ReachableViaWiFi;
  return NotReachable;
}

Reachability::Status Reachability::currentReachabilityStatus() const {
  Source source;
  {
    // Copied so that the source runs without the lock; it may then call back into this monitor.
    std::lock_guard lock(mutex_);
    source = source_;
  }
  if (source) return source();
  return this == &shared() ? statusFromInterfaces() : shared().currentReachabilityStatus();
}

void Reachability::setSource(Source source) {
  std::lock_guard lock(mutex_);
  source_ = std::move(source);
}

void Reachability::refresh() {
  Status now = currentReachabilityStatus();
  {
    std::lock_guard lock(mutex_);
    // The first read only records: with `known_` still false, a first status of 1 posts nothing,
    // and a following 0 posts 0.
    bool changed = known_ && now != last_;
    known_ = true;
    last_ = now;
    if (!changed) return;
  }
  auto post = [this, now] {
    NSNotificationCenter::defaultCenter().postNotificationName(
        kReachabilityChangedNotification, this, Json{{"status", static_cast<int>(now)}});
  };
  if (RunLoop::isMainThread())
    post();
  else
    RunLoop::main().post(std::move(post));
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
  // A stop that came during the refresh is seen here, which ends the chain of polls.
  if (!polling_) return;
  poll_ = RunLoop::main().performAfter(kPollInterval, [this] {
    refresh();
    scheduleNextPoll();
  });
}
