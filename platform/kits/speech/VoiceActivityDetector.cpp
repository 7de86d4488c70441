/*
 * Cuts incoming sound into fixed frames and runs each through a small state machine: waiting for
 * speech, in speech, ended. Samples short of a whole frame wait for the next add, so results don't
 * depend on how callers slice the sound. Time is counted in samples judged, not read from a clock.
 */
#include "platform/kits/speech/VoiceActivityDetector.h"

#include <algorithm>
#include <cmath>

// At 16000 Hz a frame is 320 samples. The lower bounds of 1 keep the division by the rate and the
// frame loop valid for a zero or negative rate.
VoiceActivityDetector::VoiceActivityDetector(int sampleRate, Limits limits)
    : sampleRate_(std::max(1, sampleRate)),
      limits_(limits),
      frameSize_(std::max<size_t>(1, static_cast<size_t>(std::lround(sampleRate_ * kFrameSeconds)))) {}

double VoiceActivityDetector::levelDb(const int16_t* samples, size_t count) {
  if (count == 0) return -160;
  double sum = 0;
  for (size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  const double rms = std::sqrt(sum / static_cast<double>(count));
  return rms < 1e-9 ? -160.0 : std::max(-160.0, 20 * std::log10(rms / 32768.0));
}

std::vector<VoiceActivityDetector::Event> VoiceActivityDetector::add(const int16_t* samples, size_t count) {
  std::vector<Event> events;
  pending_.insert(pending_.end(), samples, samples + count);
  size_t used = 0;
  while (!ended_ && pending_.size() - used >= frameSize_) {
    frame(pending_.data() + used, events);
    used += frameSize_;
  }
  // After the end the leftover is dropped too, so later calls leave nothing behind.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(ended_ ? pending_.size() : used));
  return events;
}

void VoiceActivityDetector::frame(const int16_t* samples, std::vector<Event>& events) {
  const double start = static_cast<double>(samplesSeen_) / sampleRate_;
  samplesSeen_ += frameSize_;
  const double end = static_cast<double>(samplesSeen_) / sampleRate_;
  const double db = levelDb(samples, frameSize_);
  // With the floor at -90 dB the sum is -78, so the -45 minimum decides; a floor of -50 raises the
  // threshold to -38.
  const bool loud = db > std::max(kMinimumSpeechDb, noiseFloor_ + kAboveNoiseDb);

  if (!begun_) {
    if (loud) {
      if (++loudRun_ == kOnsetFrames) {
        begun_ = true;
        // Loud frames starting at 1.00, 1.02 and 1.04 s are confirmed at the third, and 1.04 -
        // 0.04 gives 1.00.
        speechBegin_ = start - (kOnsetFrames - 1) * kFrameSeconds;
        lastLoud_ = end;
        events.push_back(Event::BeginOfSpeech);
        return;
      }
    } else {
      loudRun_ = 0;
      // Each quiet frame moves the floor a tenth of the way: from -90, a -60 dB frame gives -87.
      // Loud frames leave it alone, so an onset can't raise its own threshold.
      noiseFloor_ = std::max(kQuietestFloorDb, noiseFloor_ * 0.9 + std::max(db, kQuietestFloorDb) * 0.1);
    }
    if (end >= limits_.beginSilenceSeconds) {
      ended_ = true;
      events.push_back(Event::NoSpeech);
    }
    return;
  }
  if (loud) lastLoud_ = end;
  // The small tolerance keeps rounding in the subtraction from delaying the end by a whole frame.
  if (end - lastLoud_ >= limits_.endSilenceSeconds - 1e-9 || end - speechBegin_ >= limits_.maxSpeechSeconds) {
    ended_ = true;
    events.push_back(Event::EndOfSpeech);
  }
}
