#pragma once

#include <atomic>
#include <string>

#include "app/account/loginResult.h"

// The login requests of the single-sign-on service. Each blocks the calling
// thread (never the main one) for up to 10 seconds of silence; replies' cookies go
// to the process-wide cookie store and later requests carry them. One instance
// per login attempt, used by one thread.
class UserAuthorityActions {
 public:
  static constexpr double kTimeoutSeconds = 10.0;
  // The re-validation path of the single-sign-on host (no parameters: the stored
  // login cookie identifies the user).
  static constexpr const char* kUserLoginPath = "/apis/login/userLogin.do";

  // Sends a complete login address unchanged.
  loginResult loginWithUrl(const std::string& url);

  // No effect: a running request always runs to its end.
  void cancelAction() {}
  // Cleared when a request starts; nothing sets it.
  bool userInterrupt() const { return userInterrupt_.load(); }

 private:
  std::atomic<bool> userInterrupt_{false};
};
