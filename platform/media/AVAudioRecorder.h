#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/media/AVAudioError.h"
#include "platform/media/AudioLevelMeter.h"

class AudioCaptureStream;
class WavFileWriter;

using AudioFormatID = uint32_t;
inline constexpr AudioFormatID kAudioFormatLinearPCM = 0x6C70636D;  // "lpcm"

enum AVAudioQuality {
  AVAudioQualityMin = 0,
  AVAudioQualityLow = 0x20,
  AVAudioQualityMedium = 0x40,
  AVAudioQualityHigh = 0x60,
  AVAudioQualityMax = 0x7F,
};

// What a recorder writes. Linear PCM of 16 bits, one or two channels, 8,000 to
// 48,000 frames a second; the quality is kept but means nothing for PCM.
struct AVAudioRecorderSettings {
  AudioFormatID formatID = kAudioFormatLinearPCM;
  double sampleRate = 44100;
  int numberOfChannels = 2;
  int linearPCMBitDepth = 16;
  AVAudioQuality encoderAudioQuality = AVAudioQualityHigh;
};

class AVAudioRecorder;

// Told on the main thread.
class AVAudioRecorderDelegate {
 public:
  virtual ~AVAudioRecorderDelegate() = default;
  // After stop (in a later turn of the main run loop), at the time limit, and
  // after an encode error (then not successfully). The file is complete by then.
  virtual void audioRecorderDidFinishRecording(AVAudioRecorder&, bool successfully) { (void)successfully; }
  // A write to the file failed; the recording has stopped.
  virtual void audioRecorderEncodeErrorDidOccur(AVAudioRecorder&, const AVAudioError&) {}
};

// Records the current AudioDevice's microphone into a WAV file, written as the
// sound comes and its header fixed when the recording ends. Every
// kTickInterval (on the main run loop, in the common modes, so a finger on the
// screen does not hold it up) it takes the frames the clock says have passed; on
// the virtual clock a second recorded is exactly a second of frames.
//
// A recorder holds its file from prepareToRecord to the end of the recording: a
// recorder that would write a file another one writes fails to prepare, and
// leaves that file alone. With the permission to record denied, nothing
// prepares and nothing is written.
class AVAudioRecorder : public std::enable_shared_from_this<AVAudioRecorder> {
 public:
  // Nothing (and the error) when the settings cannot be recorded.
  static std::shared_ptr<AVAudioRecorder> create(const std::string& path, const AVAudioRecorderSettings& settings,
                                                 AVAudioError* error = nullptr);
  ~AVAudioRecorder();
  AVAudioRecorder(const AVAudioRecorder&) = delete;
  AVAudioRecorder& operator=(const AVAudioRecorder&) = delete;

  // Creates (or empties) the file. False when recording is not permitted, the
  // file cannot be made, or another recorder writes it.
  bool prepareToRecord();
  // Prepares when needed and starts taking sound; false when the microphone does
  // not open. While recording already, true.
  bool record();
  // Records and stops by itself after `duration` seconds, telling did-finish.
  bool recordForDuration(double duration);
  void stop();

  bool isRecording() const;
  // Seconds since the recording started; 0 when not recording.
  double currentTime() const;
  const std::string& url() const { return path_; }
  const AVAudioRecorderSettings& settings() const { return settings_; }

  void setDelegate(std::weak_ptr<AVAudioRecorderDelegate> delegate);

  // Off at creation; while off, the powers read -160.
  bool meteringEnabled() const;
  void setMeteringEnabled(bool enabled);
  // Takes the levels of the sound recorded since the previous call.
  void updateMeters();
  // Decibels from -160 to 0 (full scale).
  float averagePowerForChannel(int channel) const;
  float peakPowerForChannel(int channel) const;

  static constexpr double kTickInterval = 0.05;

  AVAudioRecorder(std::string path, const AVAudioRecorderSettings& settings);  // use create

 private:
  bool start(std::optional<double> limit);
  bool prepareLocked();
  // Takes the frames due at `now` (the limit counts); false when the file write failed.
  bool captureUntilLocked(double now);
  // Ends the recording and closes the file; false when anything failed.
  bool finishLocked(bool captured);
  void scheduleTick();
  void tick();
  void reachLimit();
  void failed();
  std::shared_ptr<AVAudioRecorderDelegate> delegateNow() const;

  const std::string path_;
  const AVAudioRecorderSettings settings_;
  const int sampleRate_;
  const int channels_;
  mutable std::mutex mutex_;
  std::weak_ptr<AVAudioRecorderDelegate> delegate_;
  std::unique_ptr<WavFileWriter> writer_;
  std::unique_ptr<AudioCaptureStream> capture_;
  bool recording_ = false;
  double startTime_ = 0;
  std::optional<double> limit_;
  uint64_t captured_ = 0;
  bool metering_ = false;
  AudioLevelMeter meter_;
  std::vector<int16_t> buffer_;
  PerformToken tickToken_;
  PerformToken limitToken_;
};
