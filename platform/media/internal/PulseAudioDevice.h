#pragma once

#include "platform/media/AudioDevice.h"

// The desktop's device: PulseAudio through its simple API. Each stream runs on a
// thread of its own (the simple API blocks): capture fills a buffer that read()
// empties, output plays what write() queued. New streams take the audio session's
// role ("music" or "phone"), system sounds the role "event".
class PulseAudioDevice : public AudioDevice {
 public:
  std::unique_ptr<AudioCaptureStream> openCapture(const AudioStreamFormat& format, std::string* error) override;
  std::unique_ptr<AudioOutputStream> openOutput(const AudioStreamFormat& format, std::string* error) override;
  void playSystemSound(const std::string& path, const PcmAudio& sound) override;
  void vibrate() override;
};
