/*
 * Records voice messages, plays them back, reports the proximity sensor and plays alert sounds.
 * Audio and sensor work runs on the main thread, and its tasks hold a shared pointer to Impl, so a
 * queued one stays valid after the manager is gone. A recording goes to a WAV file first and
 * becomes AMR on a global queue after the stop. Starting a recording or a play ends the one before
 * it. Recorder and player fields belong to the main thread, the state flags are atomic, and the
 * mutex covers the folder and the delegate.
 */
#include "platform/kits/chat/EMCDDeviceManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SafePath.h"
#include "platform/kits/chat/EMCDDeviceManagerDelegate.h"
#include "platform/media/AVAudioPlayer.h"
#include "platform/media/AVAudioRecorder.h"
#include "platform/media/AVAudioSession.h"
#include "platform/media/AmrConversion.h"
#include "platform/media/AudioServices.h"
#include "platform/media/WavFile.h"
#include "platform/ui/UIDevice.h"

namespace device_manager_detail {

// Work for the audio layer runs on the main thread.
void onMain(std::function<void()> task) {
  // On the main thread the task has run by the time this returns; from another thread it has only
  // been queued.
  if (RunLoop::isMainThread())
    task();
  else
    DispatchQueue::main().async(std::move(task));
}

// Queues even on the main thread, so a callback passed here never runs inside the call that passes
// it.
void later(std::function<void()> task) { DispatchQueue::main().async(std::move(task)); }

void removeFile(const std::string& path) {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove(path, ignored);
}

class PlayerListener : public AVAudioPlayerDelegate {
 public:
  explicit PlayerListener(std::function<void(bool)> done) : done_(std::move(done)) {}
  void audioPlayerDidFinishPlaying(AVAudioPlayer&, bool successfully) override { finish(successfully); }
  void audioPlayerDecodeErrorDidOccur(AVAudioPlayer&, const AVAudioError&) override { finish(false); }
  // Ends without telling (another play, or stopPlaying).
  void silence() { done_ = nullptr; }

 private:
  void finish(bool successfully) {
    // Emptied before the call, so a second event from the player reports nothing, and the function
    // survives if the completion starts another play, which silences this listener.
    if (auto done = std::exchange(done_, nullptr)) done(successfully);
  }
  std::function<void(bool)> done_;
};

// A short two-note chime for a new message: 8 kHz mono, 16 bits.
std::vector<uint8_t> chime() {
  PcmAudio sound;
  sound.sampleRate = 8000;
  sound.channels = 1;
  const double tau = 6.283185307179586;
  // 1600 samples make 0.2 s, 800 per note. Sample 800 is at 0.1 s, where 1320 Hz has done 132
  // whole cycles, so the second note starts at zero as the first does. The fade falls from 1 to
  // 1/800 within each note, which ends both near silence.
  for (int i = 0; i < 1600; ++i) {
    const double t = i / 8000.0;
    const double frequency = i < 800 ? 880.0 : 1320.0;
    const double fade = 1.0 - (i % 800) / 800.0;
    sound.samples.push_back(static_cast<int16_t>(std::lround(9000.0 * fade * std::sin(tau * frequency * t))));
  }
  return WavFile::encode(sound);
}

EMErrorPtr recordingError(const char* text) { return EMError::make(EMErrorAudioRecordFailure, text); }

}  // namespace device_manager_detail

struct EMCDDeviceManager::Impl {
  mutable std::mutex mutex;
  std::string folder;
  std::weak_ptr<EMCDDeviceManagerDelegate> delegate;
  std::atomic<bool> recording{false};
  std::atomic<bool> playing{false};
  std::atomic<bool> proximityOn{false};

  // Main thread.
  std::shared_ptr<AVAudioRecorder> recorder;
  std::string wavPath;
  std::string amrPath;
  std::shared_ptr<AVAudioPlayer> player;
  std::shared_ptr<device_manager_detail::PlayerListener> listener;
  NSNotificationCenter::ObserverToken proximityToken;
  SystemSoundID messageSound = 0;
  bool messageSoundMade = false;

  // Locks the mutex, which is not recursive, so it must not be called with the mutex held.
  std::string recordingFolder() const {
    std::lock_guard lock(mutex);
    return folder.empty() ? AppHome::libraryPath() + "/ChatKit/recordings" : folder;
  }

  // Throws away a running recording and its WAV file. Once a stop has cleared `recorder` this does
  // nothing, so cancelling then does not halt the conversion to AMR.
  void dropRecording() {
    if (!recorder) return;
    recorder->stop();
    recorder.reset();
    recording = false;
    device_manager_detail::removeFile(wavPath);
  }

  void endPlayer() {
    // Silenced before the stop, so a play that is ended this way never calls its completion.
    if (listener) listener->silence();
    if (player) player->stop();
    player.reset();
    listener.reset();
    playing = false;
  }
};

EMCDDeviceManager& EMCDDeviceManager::sharedInstance() {
  // Never destroyed: at exit the notification centre and the run loop it would
  // let go of may be gone already.
  static EMCDDeviceManager* manager = new EMCDDeviceManager();
  return *manager;
}

EMCDDeviceManager::EMCDDeviceManager() : impl_(std::make_shared<Impl>()) {}

EMCDDeviceManager::~EMCDDeviceManager() {
  if (!RunLoop::isMainThread()) return;
  impl_->dropRecording();
  impl_->endPlayer();
  if (impl_->proximityOn) disableProximitySensor();
  if (impl_->messageSoundMade) AudioServicesDisposeSystemSoundID(impl_->messageSound);
}

void EMCDDeviceManager::setDelegate(std::weak_ptr<EMCDDeviceManagerDelegate> delegate) {
  std::lock_guard lock(impl_->mutex);
  impl_->delegate = std::move(delegate);
}

void EMCDDeviceManager::setRecordingFolder(std::string folder) {
  std::lock_guard lock(impl_->mutex);
  impl_->folder = std::move(folder);
}

std::string EMCDDeviceManager::recordingFolder() const { return impl_->recordingFolder(); }

bool EMCDDeviceManager::isRecording() const { return impl_->recording; }

bool EMCDDeviceManager::isPlaying() const { return impl_->playing; }

bool EMCDDeviceManager::isProximitySensorEnabled() const { return impl_->proximityOn; }

void EMCDDeviceManager::asyncStartRecordingWithFileName(const std::string& fileName, RecordingStarted completion) {
  namespace detail = device_manager_detail;
  detail::onMain([impl = impl_, fileName, completion = std::move(completion)] {
    // Captures by reference, which holds because it is called only within this task; the queued
    // part takes copies.
    auto answer = [&](EMErrorPtr error) {
      if (completion) detail::later([completion, error] { completion(error); });
    };
    // Comes before the name is checked, so even a refused name ends the recording in progress and
    // deletes its file.
    impl->dropRecording();
    const auto name = SafePath::component(fileName);
    if (!name) return answer(detail::recordingError("not a file name"));
    const std::string folder = impl->recordingFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ::chmod(folder.c_str(), 0700);
    AVAudioSession& session = AVAudioSession::sharedInstance();
    session.setCategory(AVAudioSessionCategoryPlayAndRecord);
    session.setActive(true);
    AVAudioRecorderSettings settings;
    settings.sampleRate = kRecordingSampleRate;
    settings.numberOfChannels = 1;
    auto recorder = AVAudioRecorder::create(folder + "/" + *name + ".wav", settings);
    // State is stored only after record() succeeds, so a failure leaves isRecording false and no
    // recorder to stop.
    if (!recorder || !recorder->record()) return answer(detail::recordingError("the microphone cannot record"));
    recorder->setMeteringEnabled(true);
    impl->recorder = std::move(recorder);
    // Kept for the stop, because setRecordingFolder may change the folder in between.
    impl->wavPath = folder + "/" + *name + ".wav";
    impl->amrPath = folder + "/" + *name + ".amr";
    impl->recording = true;
    answer(nullptr);
  });
}

void EMCDDeviceManager::asyncStopRecordingWithCompletion(RecordingStopped completion) {
  namespace detail = device_manager_detail;
  detail::onMain([impl = impl_, completion = std::move(completion)] {
    // Holds its own copy of the completion, as it is also called from the global queue after this
    // task has returned.
    auto fail = [completion](const char* text) {
      if (completion)
        detail::later([completion, error = detail::recordingError(text)] { completion({}, 0, error); });
    };
    if (!impl->recorder) return fail("nothing is recording");
    impl->recorder->stop();
    impl->recorder.reset();
    impl->recording = false;
    // The paths are copied, since a new recording may overwrite the ones in Impl while this
    // conversion runs.
    DispatchQueue::global().async([wav = impl->wavPath, amr = impl->amrPath, completion, fail] {
      const AmrConversionResult converted = AmrConversion::wavToAmr(wav, amr);
      detail::removeFile(wav);
      if (!converted.succeeded) return fail("the recording cannot be written");
      if (converted.duration < kMinimumRecordingSeconds) {
        detail::removeFile(amr);
        return fail("the recording is too short");
      }
      if (completion)
        detail::later([completion, amr, seconds = converted.durationSeconds] { completion(amr, seconds, nullptr); });
    });
  });
}

void EMCDDeviceManager::cancelCurrentRecording() {
  device_manager_detail::onMain([impl = impl_] { impl->dropRecording(); });
}

double EMCDDeviceManager::emPeekRecorderVoiceMeter() {
  // 0 is also the answer off the main thread, since `recorder` may be touched only there.
  if (!impl_->recording || !RunLoop::isMainThread()) return 0;
  const auto recorder = impl_->recorder;
  if (!recorder) return 0;
  recorder->updateMeters();
  const double decibels = recorder->averagePowerForChannel(0);
  // Decibels become a linear amplitude: 0 dB gives 1, -20 dB gives 0.1, -40 dB gives 0.01;
  // readings above 0 dB are held at 1.
  return std::clamp(std::pow(10.0, decibels / 20.0), 0.0, 1.0);
}

void EMCDDeviceManager::asyncPlayingWithPath(const std::string& path, PlayingDone completion) {
  namespace detail = device_manager_detail;
  detail::onMain([impl = impl_, path, completion = std::move(completion)] {
    impl->endPlayer();
    auto player = AVAudioPlayer::create(path);
    if (!player) {
      if (completion)
        detail::later([completion] {
          completion(EMError::make(EMErrorAudioPlayFailure, "the recording cannot be played"));
        });
      return;
    }
    // Impl owns the listener, so a strong pointer inside the listener's function would keep both
    // alive until it fires or is silenced.
    std::weak_ptr<Impl> weak = impl;
    auto listener = std::make_shared<detail::PlayerListener>([weak, completion](bool successfully) {
      if (const auto alive = weak.lock()) {
        // Cleared before the completion, which therefore sees isPlaying false and can start the
        // next play.
        alive->playing = false;
        alive->player.reset();
      }
      if (completion)
        completion(successfully ? nullptr : EMError::make(EMErrorAudioPlayFailure, "the recording could not be played"));
    });
    player->setDelegate(listener);
    AVAudioSession::sharedInstance().setActive(true);
    if (!player->play()) {
      // Keeps the player from also reporting, so the completion hears of the failure once.
      listener->silence();
      if (completion)
        detail::later([completion] { completion(EMError::make(EMErrorAudioPlayFailure, "the sound output cannot open")); });
      return;
    }
    impl->player = std::move(player);
    impl->listener = std::move(listener);
    impl->playing = true;
  });
}

void EMCDDeviceManager::stopPlaying() {
  device_manager_detail::onMain([impl = impl_] { impl->endPlayer(); });
}

bool EMCDDeviceManager::enableProximitySensor() {
  device_manager_detail::onMain([impl = impl_] {
    // A second enable would overwrite the token and leave the first observer impossible to remove.
    if (impl->proximityOn) return;
    impl->proximityOn = true;
    std::weak_ptr<Impl> weak = impl;
    impl->proximityToken = NSNotificationCenter::defaultCenter().addObserverForName(
        UIDevice::kProximityStateDidChangeNotification, nullptr, [weak](const NSNotification&) {
          const auto alive = weak.lock();
          if (!alive) return;
          std::shared_ptr<EMCDDeviceManagerDelegate> delegate;
          {
            // The lock is let go before the delegate is called, so the delegate may call
            // setDelegate without a deadlock.
            std::lock_guard lock(alive->mutex);
            delegate = alive->delegate.lock();
          }
          if (delegate) delegate->proximitySensorChanged(UIDevice::currentDevice().proximityState());
        });
    UIDevice::currentDevice().setProximityMonitoringEnabled(true);
  });
  // True says only that the request was taken; off the main thread the work may still be queued.
  return true;
}

bool EMCDDeviceManager::disableProximitySensor() {
  device_manager_detail::onMain([impl = impl_] {
    if (!impl->proximityOn) return;
    impl->proximityOn = false;
    NSNotificationCenter::defaultCenter().removeObserver(impl->proximityToken);
    UIDevice::currentDevice().setProximityMonitoringEnabled(false);
  });
  return true;
}

void EMCDDeviceManager::playNewMessageSound() {
  device_manager_detail::onMain([impl = impl_] {
    // The sound is written and registered on the first call, then reused. If either step fails the
    // flag stays false and the next call tries again.
    if (!impl->messageSoundMade) {
      const std::string folder = AppHome::cachesPath() + "/ChatKit";
      std::error_code error;
      std::filesystem::create_directories(folder, error);
      const std::string path = folder + "/new-message.wav";
      const auto bytes = device_manager_detail::chime();
      if (!PrivateFile::writeAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) ||
          AudioServicesCreateSystemSoundID(path, &impl->messageSound) != kAudioServicesNoError)
        return;
      impl->messageSoundMade = true;
    }
    AudioServicesPlaySystemSound(impl->messageSound);
  });
}

void EMCDDeviceManager::playVibration() {
  device_manager_detail::onMain([] { AudioServicesPlaySystemSound(kSystemSoundID_Vibrate); });
}
