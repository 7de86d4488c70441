#pragma once

#include <optional>
#include <string>

// The outcome of one login request.
class loginResult {
 public:
  bool status = false;  // an HTTP 200 reply with a non-empty body
  int statusCode = 0;   // the HTTP status; -1001 for a time-out, 0 when no reply came
  std::optional<std::string> htmlValue;  // the body when `status` is true
};
