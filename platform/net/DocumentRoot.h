#pragma once

#include <optional>
#include <string>
#include <string_view>

// The files a server hands out below one folder. A request target's path (the
// query cut off) is decoded once; "/" and other paths ending in "/" name their
// folder's "index.html". Nothing comes back for a path holding an encoded
// separator ("%2F", "%5C"), a ".." part, "\" or NUL, for one that leads through a
// link out of the folder, and for anything but a regular file.
class DocumentRoot {
 public:
  static std::optional<std::string> fileForTarget(const std::string& root, std::string_view target);
};
