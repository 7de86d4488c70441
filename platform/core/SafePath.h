#pragma once

#include <optional>
#include <string>
#include <string_view>

// Paths built from outside values (server ids, page names, upload names, URL
// paths). One check for single names and one confined resolver, so that no such
// value can reach outside the folder it is meant for.
class SafePath {
 public:
  // The name unchanged when it is usable as one path component; nothing when it is
  // empty, "." or "..", or holds "/", "\" or NUL.
  static std::optional<std::string> component(std::string_view name);

  // `root` joined with the "/"-separated `relative` path, when the result stays
  // inside root: empty and "." parts are skipped, any ".." part or part holding "\"
  // or NUL is refused, and the deepest part that exists is resolved through its
  // symbolic links and must still lie inside the resolved root. The root must
  // exist. An empty relative path gives the root itself.
  static std::optional<std::string> underRoot(const std::string& root, std::string_view relative);

  // Removes the file or folder (recursively, links themselves, never what they
  // point to) that underRoot names; never the root itself. False when refused or
  // when nothing was there to remove.
  static bool removeUnderRoot(const std::string& root, std::string_view relative);
};
