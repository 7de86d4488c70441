/*
 * Checks a relative path as text, then asks the file system where the result really lands.
 * underRoot puts each part through component, has resolvedExistingPart resolve what already
 * exists, and lets inside compare that with the resolved root. removeUnderRoot deletes only what
 * underRoot accepts. No state is kept between calls.
 */
#include "platform/core/SafePath.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Compares whole components, not characters, so /a/bc does not count as inside /a/b. Both paths
// must already be canonical.
bool inside(const fs::path& candidate, const fs::path& root) {
  auto c = candidate.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++c) {
    if (r->empty()) continue;  // a trailing separator
    if (c == candidate.end() || *c != *r) return false;
  }
  return true;
}

// The canonical form of the deepest existing ancestor of `path` (itself included).
std::optional<fs::path> resolvedExistingPart(const fs::path& path) {
  std::error_code ec;
  for (fs::path p = path; !p.empty(); p = p.parent_path()) {
    // symlink_status does not follow links, so a dangling link counts as existing and is refused
    // below instead of being skipped in favour of its parent.
    if (fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec) {
      fs::path resolved = fs::canonical(p, ec);
      if (ec) return std::nullopt;  // a dangling or looping link
      return resolved;
    }
    if (p == p.parent_path()) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SafePath::component(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return std::nullopt;
  return std::string(name);
}

std::optional<std::string> SafePath::underRoot(const std::string& root, std::string_view relative) {
  if (root.empty()) return std::nullopt;
  std::error_code ec;
  const fs::path canonicalRoot = fs::canonical(root, ec);
  if (ec || !fs::is_directory(canonicalRoot, ec)) return std::nullopt;

  // The result keeps the caller's spelling of root; the canonical form serves only for the
  // comparison.
  std::string joined = root;
  while (joined.size() > 1 && joined.back() == '/') joined.pop_back();
  size_t pos = 0;
  while (pos <= relative.size()) {
    const size_t slash = std::min(relative.find('/', pos), relative.size());
    const std::string_view part = relative.substr(pos, slash - pos);
    pos = slash + 1;
    if (part.empty() || part == ".") continue;
    if (!component(part)) return std::nullopt;
    if (joined != "/") joined += '/';
    joined += part;
  }
  const std::optional<fs::path> resolved = resolvedExistingPart(joined);
  if (!resolved || !inside(*resolved, canonicalRoot)) return std::nullopt;
  return joined;
}

bool SafePath::removeUnderRoot(const std::string& root, std::string_view relative) {
  const std::optional<std::string> path = underRoot(root, relative);
  if (!path) return false;
  std::error_code ec;
  // A relative path such as "." names the root itself, which must stay.
  if (fs::equivalent(*path, root, ec)) return false;
  const auto removed = fs::remove_all(*path, ec);
  return !ec && removed > 0 && removed != static_cast<std::uintmax_t>(-1);
}
