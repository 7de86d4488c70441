/*
 * Keeps decoded sounds in one process-wide table under numeric ids. Creating decodes a file and
 * enters it, playing looks the id up and hands the sound to the current device, disposing erases
 * the entry. One mutex guards the table and the id counter, and it is held neither while decoding
 * nor while playing.
 */
#include "platform/media/AudioServices.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/media/AudioDevice.h"
#include "platform/media/AudioFileReader.h"

namespace audio_services {

struct SystemSound {
  std::string path;
  // Shared, so a sound being played outlives its disposal from the table.
  std::shared_ptr<const PcmAudio> sound;
};

struct Registry {
  std::mutex mutex;
  std::map<SystemSoundID, SystemSound> sounds;
  // Starts just above the vibration's id, which playing handles before it looks at the table.
  SystemSoundID nextID = kSystemSoundID_Vibrate + 1;
};

Registry& registry() {
  static Registry* r = new Registry();  // sounds may be played until the very end
  return *r;
}

}  // namespace audio_services

OSStatus AudioServicesCreateSystemSoundID(const std::string& path, SystemSoundID* outSystemSoundID) {
  if (!outSystemSoundID) return kAudioServicesBadSpecifierError;
  // Decoded before the lock is taken, so a slow file does not hold up other sounds.
  std::optional<PcmAudio> sound = AudioFileReader::decodeFile(path);
  if (!sound) return kAudioServicesBadSpecifierError;
  audio_services::Registry& r = audio_services::registry();
  std::lock_guard lock(r.mutex);
  const SystemSoundID id = r.nextID++;
  r.sounds[id] = audio_services::SystemSound{path, std::make_shared<const PcmAudio>(std::move(*sound))};
  *outSystemSoundID = id;
  return kAudioServicesNoError;
}

OSStatus AudioServicesDisposeSystemSoundID(SystemSoundID soundID) {
  audio_services::Registry& r = audio_services::registry();
  std::lock_guard lock(r.mutex);
  return r.sounds.erase(soundID) ? kAudioServicesNoError : kAudioServicesBadSoundIDError;
}

void AudioServicesPlaySystemSound(SystemSoundID soundID) {
  if (soundID == kSystemSoundID_Vibrate) {
    AudioDevice::current()->vibrate();
    return;
  }
  // Copied out under the lock; the device is then called without it.
  audio_services::SystemSound found;
  {
    audio_services::Registry& r = audio_services::registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.sounds.find(soundID);
    if (it == r.sounds.end()) return;
    found = it->second;
  }
  AudioDevice::current()->playSystemSound(found.path, *found.sound);
}
