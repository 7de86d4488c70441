/*
 * Keeps the process's audio session: the category, the active flag and a bounded log of changes
 * live in memory, while the permission to record is read from the user defaults at every question
 * and not cached here. mutex_ guards the state in memory; permissionMutex_ only makes the read and
 * the grant of a permission request one step. Requests run on a global queue and end in
 * answerRecordPermissionRequest, and interruptions become notifications on the main thread.
 */
#include "platform/media/AVAudioSession.h"

#include <array>

#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/NSUserDefaults.h"

namespace av_audio_session {

// setCategory accepts only these, compared by text, so a new category constant has to be added
// here as well.
constexpr std::array<const char*, 5> kCategories = {
    AVAudioSessionCategoryAmbient, AVAudioSessionCategorySoloAmbient, AVAudioSessionCategoryPlayback,
    AVAudioSessionCategoryRecord, AVAudioSessionCategoryPlayAndRecord};

constexpr const char* kGranted = "granted";
constexpr const char* kDenied = "denied";

}  // namespace av_audio_session

// The session is never deleted, so its mutexes outlive static destruction and a callback may hold
// a plain pointer to it.
AVAudioSession& AVAudioSession::sharedInstance() {
  static AVAudioSession* session = new AVAudioSession();  // used by worker threads until the very end
  return *session;
}

bool AVAudioSession::setCategory(const std::string& category, AVAudioError* error) {
  bool known = false;
  for (const char* c : av_audio_session::kCategories) known = known || category == c;
  if (!known) {
    if (error) *error = AVAudioError{AVAudioErrorCode::UnsupportedFormat, "unknown audio session category " + category};
    return false;
  }
  std::lock_guard lock(mutex_);
  category_ = category;
  // Noted under the same lock as the change, so the log keeps the order in which the values were
  // set. Setting the same category again still adds an entry.
  note("category " + category);
  return true;
}

std::string AVAudioSession::category() const {
  std::lock_guard lock(mutex_);
  return category_;
}

// The options affect only the text logged on deactivation; the error is left untouched because
// this cannot fail.
bool AVAudioSession::setActive(bool active, uint32_t options, AVAudioError*) {
  std::lock_guard lock(mutex_);
  active_ = active;
  if (active) note("active");
  else note((options & AVAudioSessionSetActiveOptionNotifyOthersOnDeactivation) ? "inactive notify-others" : "inactive");
  return true;
}

void AVAudioSession::interrupt(AVAudioSessionInterruptionType type) {
  // No lock is held while the observers run, so an observer may call back into the session.
  auto tell = [this, type] {
    Json info = Json::object();
    info[AVAudioSessionInterruptionTypeKey] = static_cast<int>(type);
    NSNotificationCenter::defaultCenter().postNotificationName(AVAudioSessionInterruptionNotification, this, info);
  };
  if (RunLoop::isMainThread()) {
    tell();
  } else {
    RunLoop::main().post(tell, NSRunLoopCommonModes);
  }
}

bool AVAudioSession::isActive() const {
  std::lock_guard lock(mutex_);
  return active_;
}

AVAudioSessionRecordPermission AVAudioSession::recordPermission() const {
  const std::optional<std::string> value = NSUserDefaults::standardUserDefaults().stringForKey(kRecordPermissionKey);
  // An absent value equals neither word and ends as undetermined, and so does any other text.
  if (value == av_audio_session::kGranted) return AVAudioSessionRecordPermissionGranted;
  if (value == av_audio_session::kDenied) return AVAudioSessionRecordPermissionDenied;
  return AVAudioSessionRecordPermissionUndetermined;
}

void AVAudioSession::setRecordPermission(AVAudioSessionRecordPermission permission) {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  switch (permission) {
    case AVAudioSessionRecordPermissionGranted: defaults.setString(av_audio_session::kGranted, kRecordPermissionKey); break;
    case AVAudioSessionRecordPermissionDenied: defaults.setString(av_audio_session::kDenied, kRecordPermissionKey); break;
    case AVAudioSessionRecordPermissionUndetermined: defaults.removeObjectForKey(kRecordPermissionKey); break;
  }
}

// Without the lock, two first requests could interleave between the read and the grant.
// setRecordPermission is called with it held, so it must not take permissionMutex_ itself:
// std::mutex is not recursive.
bool AVAudioSession::answerRecordPermissionRequest() {
  std::lock_guard lock(permissionMutex_);
  const AVAudioSessionRecordPermission current = recordPermission();
  if (current == AVAudioSessionRecordPermissionUndetermined) setRecordPermission(AVAudioSessionRecordPermissionGranted);
  return current != AVAudioSessionRecordPermissionDenied;
}

void AVAudioSession::requestRecordPermission(std::function<void(bool granted)> response) {
  DispatchQueue::global().async([this, response = std::move(response)] {
    const bool granted = answerRecordPermissionRequest();
    // An empty response is allowed; the permission is settled all the same.
    if (response) response(granted);
  });
}

std::string AVAudioSession::streamRole() const {
  std::lock_guard lock(mutex_);
  const bool records = category_ == AVAudioSessionCategoryPlayAndRecord || category_ == AVAudioSessionCategoryRecord;
  return records ? "phone" : "music";
}

std::vector<std::string> AVAudioSession::history() const {
  std::lock_guard lock(mutex_);
  return {history_.begin(), history_.end()};
}

void AVAudioSession::reset() {
  std::lock_guard lock(mutex_);
  category_ = AVAudioSessionCategorySoloAmbient;
  active_ = false;
  history_.clear();
}

void AVAudioSession::note(std::string change) {
  history_.push_back(std::move(change));
  // The 65th entry pushes out the oldest one.
  if (history_.size() > kHistoryLength) history_.pop_front();
}
