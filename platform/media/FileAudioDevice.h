#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/media/AudioDevice.h"

// The device of the tests. Its microphone plays a sound file (WAV, AIFF or AMR,
// converted to the format asked for; silence after its end); without one set,
// opening a capture stream fails as a missing microphone does. Every output
// stream is written to a WAV file of its own in a folder, as it is played, so a
// test reads what was heard. System sounds and vibrations are only noted.
class FileAudioDevice : public AudioDevice {
 public:
  explicit FileAudioDevice(std::string outputFolder);

  // "" (the default): no microphone. A silent microphone is a file of silence.
  void setMicrophoneFile(const std::string& path);
  // Each output stream's file, in the order they were opened:
  // <folder>/output-<n>.wav.
  std::vector<std::string> outputFiles() const;
  std::vector<std::string> systemSoundsPlayed() const;
  int vibrations() const;

  std::unique_ptr<AudioCaptureStream> openCapture(const AudioStreamFormat& format, std::string* error) override;
  std::unique_ptr<AudioOutputStream> openOutput(const AudioStreamFormat& format, std::string* error) override;
  void playSystemSound(const std::string& path, const PcmAudio& sound) override;
  void vibrate() override;

 private:
  const std::string folder_;
  mutable std::mutex mutex_;
  std::string microphone_;
  std::vector<std::string> outputs_;
  std::vector<std::string> sounds_;
  int vibrations_ = 0;
};
