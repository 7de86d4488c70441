/*
 * Holds decoded sound and derives its length in frames and seconds from the interleaved samples.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Decoded sound: signed 16-bit samples, channels interleaved.
struct PcmAudio {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;

  // An incomplete last frame is not counted: 5 samples in 2 channels give 2 frames.
  size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double duration() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};
