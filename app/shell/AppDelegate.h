#pragma once

#include <atomic>
#include <string>

#include "app/foundation/AppState.h"

// The application's delegate. The process-wide state it hands out is the
// foundation's `AppState`, so the foundation reads it without depending on the
// shell; the delegate sets it up at start.
class AppDelegate {
 public:
  static AppState& sharedDelegate() { return AppState::shared(); }

  // Class initialisation, before any request is sent: builds the process-wide
  // User-Agent, makes it the HTTP client's default, stores it in the user
  // defaults under "DefaultNetAgent" and registers it as the "UserAgent" default.
  // It also installs the services the widgets ask of the delegate
  // (setAudioSession for the voice recorder).
  static void initialize();
  // "<bundle name>/QuillmarStudy_<product>_<version>_ios_phone_<build> (<model>;
  // <system> <system version>; <locale>)"
  static std::string makeUserAgent();

  // The application's audio category becomes playback. Start-up sets it, and the
  // voice recorder asks for it again when its screen has gone (initialize hands
  // it to RecordVoiceVC, which sees no shell).
  static void setAudioSession();

  // Brings the process-wide flower configuration up to date: the stored one is
  // installed at once (main thread), then, on a high-priority global queue, the
  // server's version is asked and, when the stored one is older or of an older
  // format, the configuration is fetched and stored; back on the main queue a
  // fetched one is installed and LocalFlowerConfigInfoChanged posted. One
  // refresh at a time: a call while one runs is dropped.
  static void updateFlowerConfigIfNeed();
  static bool isUpdatingFlowerConfig() { return updatingFlowerConfig_.load(); }
  // Runs updateFlowerConfigIfNeed whenever UpdateLocalFlowerConfigInfoIfNeed is
  // posted (once per process).
  static void observeFlowerConfigRequests();

  static constexpr const char* kDefaultNetAgentKey = "DefaultNetAgent";
  static constexpr const char* kUserAgentKey = "UserAgent";

 private:
  static std::atomic<bool> updatingFlowerConfig_;
};
