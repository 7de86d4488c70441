#pragma once

#include <functional>
#include <string>

#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpResponse.h"

// The GET of one picture of the friend-activity row, at its escaped address.
// `done` gets the answer on the main queue only when it is a 200 for that very
// address; a cancelled, failed or refused request, or an answer for another
// address, tells nothing.
class FocusPictureFetch {
 public:
  using Done = std::function<void(HttpResponse)>;
  static HttpCancelToken fetch(const std::string& requested, double timeoutSeconds, Done done);
};
