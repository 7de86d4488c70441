#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// The events waiting to be sent: one JSON object per line in a file of its own
// (mode 0600); a line cut off by an ended process is left out. The file never grows past kMaxFileBytes: when an event would take it
// past, the oldest events are dropped until it fills at most three quarters of the
// limit with the new one. Not thread-safe: the analytics kit uses it on one queue.
class AnalyticsEventLog {
 public:
  explicit AnalyticsEventLog(std::string path);

  // False when the event could not be written.
  bool append(const Json& event);
  // The oldest events, at most `maxCount` of them and at most `maxBytes` of lines.
  std::vector<Json> oldest(size_t maxCount, size_t maxBytes) const;
  // Removes the `count` oldest events (those `oldest` gave, once they were sent).
  bool removeOldest(size_t count);
  size_t count() const;
  size_t fileSize() const;
  const std::string& path() const { return path_; }

  static constexpr size_t kMaxFileBytes = 1u << 20;

 private:
  std::vector<std::string> lines() const;
  bool rewrite(const std::vector<std::string>& lines, size_t from);

  std::string path_;
};
