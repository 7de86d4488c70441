#pragma once

#include <cstdint>
#include <deque>
#include <optional>

// The speed a download cell shows: the average of the last ten one-second byte
// counts in thousands of bytes per second. The first sample after a reset covers a
// span of unknown length and is dropped. Main thread.
class downloadRate {
 public:
  static constexpr size_t kMaxSamples = 10;

  void addNewRate(int32_t bytes);
  float getAverageRate() const;
  void resetArray();

  bool m_bIgnoreFirst() const { return ignoreFirst_; }
  void setM_bIgnoreFirst(bool ignore) { ignoreFirst_ = ignore; }
  size_t sampleCount() const { return rates_ ? rates_->size() : 0; }

 private:
  std::optional<std::deque<int32_t>> rates_;  // made on first use
  bool ignoreFirst_ = false;
};
