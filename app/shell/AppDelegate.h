#pragma once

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
  static void initialize();
  // "<bundle name>/QuillmarStudy_<product>_<version>_ios_phone_<build> (<model>;
  // <system> <system version>; <locale>)"
  static std::string makeUserAgent();

  static constexpr const char* kDefaultNetAgentKey = "DefaultNetAgent";
  static constexpr const char* kUserAgentKey = "UserAgent";
};
