#pragma once

#include <functional>
#include <string>

#include "platform/core/Json.h"

// The invitation-code verification of the apps service, shared by the code entry,
// the one-field edit and the unit switch: a signed GET of
// "/apis/right/verifyIncode.jspx" with "version" and the caller's parameters,
// 15 seconds of time-out. `get` is the same signed GET for the other code
// requests of the apps service (the list of a user's codes, their removal).
class InviteCodeVerifier {
 public:
  static constexpr const char* kPath = "/apis/right/verifyIncode.jspx";
  static constexpr double kTimeoutSeconds = 15;

  struct Reply {
    bool reached = false;      // status 200 with a body
    Json object;               // the body as a JSON object with members, else null
  };

  // Blocks the calling thread.
  static Reply verify(const Json& params);
  // A signed GET of `path` on the apps host; blocks the calling thread.
  static Reply get(const std::string& path, const Json& query, double timeoutSeconds);
  // On the default global queue; `done` runs on the main queue.
  static void verifyInBackground(const Json& params, std::function<void(const Reply&)> done);
};
