/*
 * Lets one FileClaim at a time hold a given path: the constructor blocks until the path is free,
 * and the destructor frees it and wakes the waiters.
 */
#include "platform/net/detail/FileClaim.h"

#include <condition_variable>
#include <mutex>
#include <set>

namespace net_detail {

namespace file_claim {

struct Registry {
  std::mutex mutex;
  std::condition_variable released;
  std::set<std::string> held;

  static Registry& instance() {
    static auto* registry = new Registry();  // until exit: claims may outlive statics
    return *registry;
  }
};

}  // namespace file_claim

FileClaim::FileClaim(std::string path) : path_(std::move(path)) {
  auto& registry = file_claim::Registry::instance();
  std::unique_lock lock(registry.mutex);
  registry.released.wait(lock, [&] { return !registry.held.contains(path_); });
  registry.held.insert(path_);
}

FileClaim::~FileClaim() {
  auto& registry = file_claim::Registry::instance();
  {
    std::lock_guard lock(registry.mutex);
    registry.held.erase(path_);
  }
  // All are woken because they may wait for different paths; each rechecks its own.
  registry.released.notify_all();
}

}  // namespace net_detail
