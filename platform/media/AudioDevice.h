#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/PcmAudio.h"

// The shape of a stream to or from a device: signed 16-bit samples, interleaved.
struct AudioStreamFormat {
  int sampleRate = 44100;
  int channels = 2;
};

// Sound coming in from a microphone.
class AudioCaptureStream {
 public:
  virtual ~AudioCaptureStream() = default;
  // Copies up to `maxFrames` captured frames into `out`; fewer when fewer are ready.
  virtual size_t read(int16_t* out, size_t maxFrames) = 0;
};

// Sound going out to a loudspeaker. What was written plays out after the stream
// is gone, unless it was discarded.
class AudioOutputStream {
 public:
  virtual ~AudioOutputStream() = default;
  virtual bool write(const int16_t* frames, size_t frameCount) = 0;
  // Drops what was written and has not been heard yet (pause, stop).
  virtual void discardQueued() = 0;
};

// Where sound comes from and goes to. The recorder asks its capture stream for the
// frames that the clock says have passed, and the player writes the frames the
// clock says are due, so the file device of the tests runs on the virtual clock.
// On the desktop the device is PulseAudio; tests install a FileAudioDevice.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual std::unique_ptr<AudioCaptureStream> openCapture(const AudioStreamFormat& format, std::string* error) = 0;
  virtual std::unique_ptr<AudioOutputStream> openOutput(const AudioStreamFormat& format, std::string* error) = 0;
  // A short sound played on its own, without a player (system sounds).
  virtual void playSystemSound(const std::string& path, const PcmAudio& sound) = 0;
  virtual void vibrate() = 0;

  // The process's device: the one set, else PulseAudio (made on first use).
  static std::shared_ptr<AudioDevice> current();
  // Nothing puts the desktop's device back.
  static void setCurrent(std::shared_ptr<AudioDevice> device);
};
