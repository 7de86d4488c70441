#pragma once

#include <string>

// The "do not back up" mark of files and folders under the app home (book
// folders, databases, caches), kept as a user extended attribute so that backup
// tools can skip them.
class BackupExclusion {
 public:
  // Sets (or clears) the mark. True when done, and also when the file system keeps
  // no user attributes (the mark then simply is not there); false when the file
  // does not exist or the attribute cannot be written for another reason.
  static bool setExcluded(const std::string& path, bool excluded = true);
  static bool isExcluded(const std::string& path);

  static constexpr const char* kAttributeName = "user.learning-client.exclude-from-backup";
};
