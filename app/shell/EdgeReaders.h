#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// Where JSON reaches the client from the service and which parser reads it: a
// page's command (by its "CLIENT_" name, the home tab's and the web-app host's
// alike) or a push (by its message type, "push 30"), each paired with the parser
// of the request the handler opens. The handlers call the same parsers; the edge
// check runs each one on an empty object (RequestFields::fieldsAskedBy) and holds
// the keys it asks for against the keys the service's pages and pushes send.
struct EdgeReader {
  std::string sender;
  std::string reader;
  std::function<void(const Json&)> read;
};

class EdgeReaders {
 public:
  // A push's sender name: "push <type>".
  static std::string pushSender(int64_t messageType);
  static const std::vector<EdgeReader>& all();
};
