#pragma once

#include <cstdint>

// The latest request wins: every request a list starts takes a new ticket, and an
// answer is applied only while its ticket is still the latest, so the answer of an
// older word or page that arrives late is dropped. Main thread only.
class LatestRequest {
 public:
  uint64_t next() { return ++latest_; }
  bool isLatest(uint64_t ticket) const { return ticket == latest_; }
  // Whatever is on its way is no longer wanted.
  void invalidate() { ++latest_; }
  uint64_t latest() const { return latest_; }

 private:
  uint64_t latest_ = 0;
};
