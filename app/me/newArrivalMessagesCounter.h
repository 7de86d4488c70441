#pragma once

#include <atomic>
#include <cstdint>

// Number of newly arrived feedback replies; written by background work, read on main.
class newArrivalMessagesCounter {
 public:
  std::atomic<int64_t> feedbackCount{0};
};
