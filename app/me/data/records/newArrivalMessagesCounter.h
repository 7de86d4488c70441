#pragma once

#include <atomic>
#include <cstdint>

// Counts the replies of the feedback conversation that arrived since the user
// last looked. Written on the main thread, read from any.
class newArrivalMessagesCounter {
 public:
  int64_t feedbackCount() const { return feedbackCount_.load(); }
  void setFeedbackCount(int64_t count) { feedbackCount_.store(count); }

 private:
  std::atomic<int64_t> feedbackCount_{0};
};
