/*
 * Measures average and peak level per channel over the interval between two updates. add gathers
 * sums and peaks, update turns them into decibels and starts a new interval, and the getters
 * return the last update's values.
 */
#include "platform/media/AudioLevelMeter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace audio_level_meter {

float decibels(double amplitude) {
  // The logarithm of 0 is minus infinity. An amplitude of 0.5 gives about -6.02, full scale 0.
  if (amplitude <= 0) return AudioLevelMeter::kSilence;
  return std::clamp(static_cast<float>(20.0 * std::log10(amplitude)), AudioLevelMeter::kSilence, 0.0f);
}

}  // namespace audio_level_meter

AudioLevelMeter::AudioLevelMeter(int channels) : channels_(static_cast<size_t>(std::max(channels, 1))) {}

void AudioLevelMeter::add(const int16_t* frames, size_t frameCount) {
  const size_t n = channels_.size();
  for (size_t f = 0; f < frameCount; ++f) {
    for (size_t c = 0; c < n; ++c) {
      // Widened to int because the magnitude of -32768 does not fit in 16 bits.
      const int s = frames[f * n + c];
      channels_[c].sumOfSquares += static_cast<double>(s) * s;
      channels_[c].peak = std::max(channels_[c].peak, std::abs(s));
    }
  }
  pendingFrames_ += frameCount;
}

void AudioLevelMeter::update() {
  // With no new frames the last readings stay, and the division by zero below is avoided.
  if (pendingFrames_ == 0) return;
  for (Channel& c : channels_) {
    c.average = audio_level_meter::decibels(std::sqrt(c.sumOfSquares / static_cast<double>(pendingFrames_)) / 32768.0);
    c.peakPower = audio_level_meter::decibels(c.peak / 32768.0);
    c.sumOfSquares = 0;
    c.peak = 0;
  }
  pendingFrames_ = 0;
}

void AudioLevelMeter::reset() {
  for (Channel& c : channels_) c = Channel{};
  pendingFrames_ = 0;
}

float AudioLevelMeter::averagePower(int channel) const {
  // A channel that does not exist reads as silence.
  if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return kSilence;
  return channels_[static_cast<size_t>(channel)].average;
}

float AudioLevelMeter::peakPower(int channel) const {
  if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return kSilence;
  return channels_[static_cast<size_t>(channel)].peakPower;
}
