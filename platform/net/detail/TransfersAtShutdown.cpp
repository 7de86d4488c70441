#include "platform/net/detail/TransfersAtShutdown.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/core/Shutdown.h"

namespace net_detail {

namespace {

class RunningTransfers {
 public:
  static RunningTransfers& shared() {
    static RunningTransfers* transfers = new RunningTransfers();  // never destroyed: used at exit
    return *transfers;
  }

  uint64_t add(const HttpCancelToken& cancel) {
    std::lock_guard lock(mutex_);
    if (!shutdown_.isValid()) shutdown_ = Shutdown::add("http transfers", [] { shared().cancelAll(); });
    running_.emplace(++lastId_, cancel);
    // One that starts while the shutdown runs (the next request of work that sends several
    // in a row, a retry) is abandoned at once: the shutdown's cancel has gone by already.
    if (Shutdown::isRunning()) cancel.cancel();
    return lastId_;
  }

  void remove(uint64_t id) {
    std::lock_guard lock(mutex_);
    running_.erase(id);
  }

 private:
  void cancelAll() {
    std::vector<HttpCancelToken> running;
    {
      std::lock_guard lock(mutex_);
      for (const auto& [id, cancel] : running_) running.push_back(cancel);
    }
    // Outside the lock: a transfer that ends at once removes itself.
    for (const HttpCancelToken& cancel : running) cancel.cancel();
  }

  std::mutex mutex_;
  std::map<uint64_t, HttpCancelToken> running_;
  uint64_t lastId_ = 0;
  Shutdown::Registration shutdown_;
};

}  // namespace

TransfersAtShutdown::Running::Running(const HttpCancelToken& cancel) : id_(RunningTransfers::shared().add(cancel)) {}

TransfersAtShutdown::Running::~Running() { RunningTransfers::shared().remove(id_); }

}  // namespace net_detail
