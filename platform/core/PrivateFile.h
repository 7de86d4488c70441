#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Files that only this user may read: settings, defaults, databases, logins.
class PrivateFile {
 public:
  // Writes `bytes` to `path` with mode 0600 through a temporary file in the same
  // folder, flushed and renamed over the target, so readers see the old or the
  // new content, never a part. The folder must exist. False on any failure (the
  // old file is then left as it was).
  // The first write to a path in this process first removes its stale temporaries.
  static bool writeAtomically(const std::string& path, std::string_view bytes);

  // Removes the temporary files that writes to `path` left behind in earlier
  // processes (a crash between creating and renaming one): "<name>.tmp.XXXXXX"
  // beside it, last changed before this process started. Owners call it when
  // they open their file.
  static void removeStaleTemporaries(const std::string& path);

  // The whole file, or nothing when it cannot be read or is larger than maxBytes.
  static std::optional<std::string> read(const std::string& path, size_t maxBytes = kDefaultMaxBytes);

  static constexpr size_t kDefaultMaxBytes = 64u << 20;
};
