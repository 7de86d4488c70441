/*
 * Averages a sliding window of byte counts, where a full window drops its oldest sample for each
 * new one.
 */
#include "app/shelf/data/download/downloadRate.h"

void downloadRate::addNewRate(int32_t bytes) {
  if (!rates_) rates_.emplace();
  if (rates_->empty() && ignoreFirst_) {
    ignoreFirst_ = false;
    return;
  }
  if (rates_->size() >= kMaxSamples) rates_->pop_front();
  rates_->push_back(bytes);
}

float downloadRate::getAverageRate() const {
  if (!rates_ || rates_->empty()) return 0.0f;
  double sum = 0;
  for (int32_t rate : *rates_) sum += rate;
  // Samples of 300000 and 500000 give 800000 / 2000 = 400.0.
  return static_cast<float>(sum / (static_cast<double>(rates_->size()) * 1000.0));
}

void downloadRate::resetArray() {
  if (rates_) rates_->clear();
  ignoreFirst_ = true;
}
