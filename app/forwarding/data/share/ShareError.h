#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// A failure of a share client or request: the platform's domain, the service's
// (or the transport's) code and text, and what came with it under "error" (the
// reply, or the parser's message).
struct ShareError {
  std::string domain;
  int64_t code = 0;
  std::string description;
  Json userInfo = Json::object();
};
