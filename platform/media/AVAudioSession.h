#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/AVAudioError.h"

// How the application's sound mixes with the rest of the system.
inline constexpr const char* AVAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
inline constexpr const char* AVAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
inline constexpr const char* AVAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
inline constexpr const char* AVAudioSessionCategoryRecord = "AVAudioSessionCategoryRecord";
inline constexpr const char* AVAudioSessionCategoryPlayAndRecord = "AVAudioSessionCategoryPlayAndRecord";

enum AVAudioSessionSetActiveOptions : uint32_t {
  AVAudioSessionSetActiveOptionNotifyOthersOnDeactivation = 1,
};

// Another program took the sound (a call, an alarm) or gave it back. Posted on the
// main thread with the session as object; userInfo holds the type under the key.
inline constexpr const char* AVAudioSessionInterruptionNotification = "AVAudioSessionInterruptionNotification";
inline constexpr const char* AVAudioSessionInterruptionTypeKey = "AVAudioSessionInterruptionTypeKey";
enum AVAudioSessionInterruptionType {
  AVAudioSessionInterruptionTypeEnded = 0,
  AVAudioSessionInterruptionTypeBegan = 1,
};

enum AVAudioSessionRecordPermission {
  AVAudioSessionRecordPermissionUndetermined,
  AVAudioSessionRecordPermissionDenied,
  AVAudioSessionRecordPermissionGranted,
};

// The application's audio session: its category, whether it is active, and the
// permission to record. On the desktop the category becomes the PulseAudio role
// of the streams opened after it ("phone" while it records, so the desktop may
// quieten other programs and pick a headset; "music" otherwise). Tests read what
// was done through history().
//
// The permission to record is the user default kRecordPermissionKey ("granted" or
// "denied"; absent: not yet asked). The first request on a desktop grants it and
// remembers the answer; every answer comes on a worker queue, never on the
// caller's thread, so a caller may wait for it (the main thread too).
class AVAudioSession {
 public:
  static AVAudioSession& sharedInstance();

  // One of the categories above; anything else fails and changes nothing.
  bool setCategory(const std::string& category, AVAudioError* error = nullptr);
  std::string category() const;
  bool setActive(bool active, uint32_t options = 0, AVAudioError* error = nullptr);
  bool isActive() const;

  AVAudioSessionRecordPermission recordPermission() const;
  void requestRecordPermission(std::function<void(bool granted)> response);
  // The user's answer, as the settings screen would change it (tests).
  void setRecordPermission(AVAudioSessionRecordPermission permission);
  // The answer the recorder goes by: a request, answered at once.
  bool answerRecordPermissionRequest();

  // Tells of an interruption (the desktop has none of its own; tests inject them):
  // at once on the main thread, else posted to it.
  void interrupt(AVAudioSessionInterruptionType type);

  // The PulseAudio media role for new streams.
  std::string streamRole() const;

  // The last changes, oldest first: "category <name>", "active", "inactive",
  // "inactive notify-others".
  std::vector<std::string> history() const;
  // Tests: the starting category, inactive, no history.
  void reset();

  static constexpr const char* kRecordPermissionKey = "AVAudioSessionRecordPermission";
  static constexpr size_t kHistoryLength = 64;

 private:
  AVAudioSession() = default;
  void note(std::string change);  // mutex_ held

  mutable std::mutex mutex_;
  std::string category_ = AVAudioSessionCategorySoloAmbient;
  bool active_ = false;
  std::deque<std::string> history_;
  std::mutex permissionMutex_;
};
