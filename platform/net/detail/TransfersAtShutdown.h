#pragma once

#include <cstdint>

#include "platform/net/HttpCancelToken.h"

namespace net_detail {

// The transfers under way, which the shutdown abandons (they end with
// NetError::kCancelled): a peer that stops answering never holds the exit up, and no
// thread stays blocked on one. Transfers that start while the shutdown runs end the same
// way at once; those that start after it run as usual.
class TransfersAtShutdown {
 public:
  // Counts the transfer that waits on `cancel` as under way while it lives.
  class Running {
   public:
    explicit Running(const HttpCancelToken& cancel);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    uint64_t id_;
  };
};

}  // namespace net_detail
