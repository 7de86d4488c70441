#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file facade of the client: existence, folders, copies and moves that never
// replace what is there, tree removal that never follows links, listings that go
// on past unreadable entries, item facts, folder sizes and file-system space.
// Paths are plain file-system paths; a name that comes from outside (a server id,
// an upload name) must pass SafePath before it becomes part of one. Failures are
// return values; nothing throws. Thread-safe.
class NSFileManager {
 public:
  enum class ItemType { kRegular, kDirectory, kSymbolicLink, kOther };

  // Facts of one item (a link itself, never what it points to).
  struct ItemAttributes {
    ItemType type = ItemType::kOther;
    uint64_t size = 0;  // bytes of a regular file (of a link: its target text)
    double modificationDate = 0;  // seconds since 1970
    uint32_t permissions = 0;     // 0700-style mode bits
  };

  struct Entry {
    std::string path;  // the name, or the path below the listed folder
    ItemType type = ItemType::kOther;
    bool operator==(const Entry&) const = default;
  };
  struct ListingError {
    std::string path;  // full path of the entry that could not be read
    int error = 0;     // errno value
  };
  // A listing carries the entries it could read and one error per entry it could
  // not; an unreadable folder below the listed one is skipped, not fatal.
  struct Listing {
    std::vector<Entry> entries;
    std::vector<ListingError> errors;
  };

  struct SpaceInfo {
    uint64_t freeBytes = 0;   // available to the client (not the blocks kept for root)
    uint64_t totalBytes = 0;
  };
  using SpaceSource = std::function<std::optional<SpaceInfo>(const std::string& path)>;

  static NSFileManager& defaultManager();

  bool fileExistsAtPath(const std::string& path) const;  // follows links
  bool fileExistsAtPath(const std::string& path, bool& isDirectory) const;
  bool isDirectoryAtPath(const std::string& path) const;

  // Creates the folder with mode 0700 (and its missing parents when asked, also
  // 0700). True when it exists as a folder afterwards.
  bool createDirectoryAtPath(const std::string& path, bool withIntermediateDirectories) const;

  // Copies a file, link or folder tree (links as links) to `to`, which must not
  // exist: an existing target is kept and the copy fails. A copy that fails half
  // way is removed again.
  bool copyItemAtPath(const std::string& from, const std::string& to) const;
  // Moves (renames, or copies and removes across file systems) to `to`, which must
  // not exist.
  bool moveItemAtPath(const std::string& from, const std::string& to) const;
  // Removes a file, a link (not its target) or a whole folder tree, never following
  // the links inside it. False when nothing was there or something stayed.
  bool removeItemAtPath(const std::string& path) const;
  // Removes every entry directly in `folder` whose name contains `part` (ignoring
  // ASCII case when asked); the number removed.
  size_t removeItemsWithNameContaining(const std::string& folder, std::string_view part,
                                       bool ignoringCase) const;

  // The names in a folder, sorted, without hidden names (starting with ".").
  // When the folder itself cannot be read, no entries and one error.
  Listing contentsOfDirectoryAtPath(const std::string& path) const;
  // Every entry below a folder as a path relative to it ("a", "a/b.pdg"), depth
  // first in sorted order, without hidden names and what lies below them; folders
  // reached through links are not entered.
  Listing subpathsOfDirectoryAtPath(const std::string& path) const;

  std::optional<ItemAttributes> attributesOfItemAtPath(const std::string& path) const;
  // The bytes of every regular file in the tree (links not followed, hidden names
  // included); unreadable parts count nothing.
  uint64_t sizeOfItemTreeAtPath(const std::string& path) const;

  // Free and total space of the file system holding `path`, in 64 bits.
  std::optional<SpaceInfo> attributesOfFileSystemForPath(const std::string& path) const;
  // Tests: replaces the file-system query (nullptr restores statvfs).
  void setSpaceSource(SpaceSource source);

 private:
  mutable std::mutex mutex_;
  SpaceSource spaceSource_;
};
