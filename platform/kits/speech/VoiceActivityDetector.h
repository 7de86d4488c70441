#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Finds where speech begins and ends in mono 16-bit sound by its energy, in frames
// of 20 ms. A frame is loud when its level (RMS, dB of full scale) is above both
// kMinimumSpeechDb and the noise floor plus kAboveNoiseDb; the noise floor follows
// the quiet frames before speech. Speech begins with kOnsetFrames loud frames in a
// row (at the first of them) and ends when the end silence has passed after the
// last loud frame, or when it has lasted maxSpeechSeconds. No begin within the
// begin silence is no speech.
class VoiceActivityDetector {
 public:
  struct Limits {
    double beginSilenceSeconds = 10;
    double endSilenceSeconds = 1;
    double maxSpeechSeconds = 60;
  };
  enum class Event { BeginOfSpeech, EndOfSpeech, NoSpeech };

  VoiceActivityDetector(int sampleRate, Limits limits);

  // The events the samples bring, in order; none after the end.
  std::vector<Event> add(const int16_t* samples, size_t count);

  bool hasBegun() const { return begun_; }
  bool hasEnded() const { return ended_; }
  // Seconds from the first sample: where speech began, and where the last loud frame ended.
  double speechBegin() const { return speechBegin_; }
  double lastLoudEnd() const { return lastLoud_; }
  double position() const { return static_cast<double>(samplesSeen_) / sampleRate_; }

  // The level of samples in dB of full scale (-160 for silence).
  static double levelDb(const int16_t* samples, size_t count);

  static constexpr double kFrameSeconds = 0.02;
  static constexpr double kMinimumSpeechDb = -45;
  static constexpr double kAboveNoiseDb = 12;
  static constexpr double kQuietestFloorDb = -90;
  static constexpr int kOnsetFrames = 3;

 private:
  void frame(const int16_t* samples, std::vector<Event>& events);

  int sampleRate_;
  Limits limits_;
  size_t frameSize_;
  std::vector<int16_t> pending_;
  uint64_t samplesSeen_ = 0;  // in whole frames judged
  double noiseFloor_ = kQuietestFloorDb;
  int loudRun_ = 0;
  bool begun_ = false;
  bool ended_ = false;
  double speechBegin_ = 0;
  double lastLoud_ = 0;
};
