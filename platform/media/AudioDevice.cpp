/*
 * Holds the process's one shared audio device under a mutex, creating a PulseAudio device when
 * none is set.
 */
#include "platform/media/AudioDevice.h"

#include <mutex>

#include "platform/media/internal/PulseAudioDevice.h"

namespace audio_device {

std::mutex& mutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<AudioDevice>& installed() {
  static std::shared_ptr<AudioDevice> device;
  return device;
}

}  // namespace audio_device

std::shared_ptr<AudioDevice> AudioDevice::current() {
  std::lock_guard lock(audio_device::mutex());
  std::shared_ptr<AudioDevice>& device = audio_device::installed();
  if (!device) device = std::make_shared<PulseAudioDevice>();
  // The caller gets its own share, so a device in use stays alive when setCurrent replaces it.
  return device;
}

void AudioDevice::setCurrent(std::shared_ptr<AudioDevice> device) {
  std::lock_guard lock(audio_device::mutex());
  audio_device::installed() = std::move(device);
}
