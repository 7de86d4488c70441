#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Levels of captured sound per channel, in decibels relative to full scale: the
// average (RMS) and the peak of the samples added since the last update. Silence,
// and a channel never measured, read -160.
class AudioLevelMeter {
 public:
  static constexpr float kSilence = -160.0f;

  explicit AudioLevelMeter(int channels = 1);

  void add(const int16_t* frames, size_t frameCount);
  // Takes the levels of the samples added since the previous update; with none
  // added, the levels stay.
  void update();
  void reset();

  float averagePower(int channel) const;
  float peakPower(int channel) const;

 private:
  struct Channel {
    double sumOfSquares = 0;
    int peak = 0;
    float average = kSilence;
    float peakPower = kSilence;
  };
  std::vector<Channel> channels_;
  size_t pendingFrames_ = 0;
};
