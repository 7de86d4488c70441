#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"

class AudioCaptureStream;

// Sound for the recogniser: the current AudioDevice's microphone, mono at the rate
// asked for (16 kHz for dictation), taken through the audio layer as the recorder
// takes it. Starting asks for the permission to record and puts the audio session
// in the play-and-record category (stopping puts the earlier one back). Every
// kTickInterval on the main run loop (common modes) the frames the clock says have
// passed go to `frames`, so on the virtual clock a second is exactly a second of
// sound. Main thread only.
class SpeechCapture {
 public:
  using Frames = std::function<void(const int16_t* samples, size_t count)>;

  SpeechCapture() = default;
  ~SpeechCapture();
  SpeechCapture(const SpeechCapture&) = delete;
  SpeechCapture& operator=(const SpeechCapture&) = delete;

  // False (and why) when recording is not permitted or the microphone does not open.
  bool start(int sampleRate, Frames frames, std::string* error);
  // May be called from inside `frames`.
  void stop();
  bool isRunning() const { return stream_ != nullptr; }

  static constexpr double kTickInterval = 0.05;

 private:
  void tick();

  std::unique_ptr<AudioCaptureStream> stream_;
  Frames frames_;
  int sampleRate_ = 16000;
  double startTime_ = 0;
  uint64_t taken_ = 0;
  std::vector<int16_t> buffer_;
  std::string previousCategory_;
  PerformToken tickToken_;
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};
