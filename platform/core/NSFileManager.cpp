#include "platform/core/NSFileManager.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace file_manager {

using ItemType = NSFileManager::ItemType;

ItemType typeOf(mode_t mode) {
  if (S_ISREG(mode)) return ItemType::kRegular;
  if (S_ISDIR(mode)) return ItemType::kDirectory;
  if (S_ISLNK(mode)) return ItemType::kSymbolicLink;
  return ItemType::kOther;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The entries directly in `folder` (hidden ones only when asked), sorted by name;
// false with `error` set when the folder cannot be read. Types are the entries' own
// (a link is a link) as the listing gives them; only where it does not say is the
// entry looked at.
bool readFolder(const std::string& folder, bool includeHidden, std::vector<NSFileManager::Entry>& out,
                int& error) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    error = errno;
    return false;
  }
  std::vector<NSFileManager::Entry> entries;
  errno = 0;
  while (const dirent* item = ::readdir(dir)) {
    const std::string_view name(item->d_name);
    if (name == "." || name == ".." || (!includeHidden && name.front() == '.')) continue;
    ItemType type = ItemType::kOther;
    switch (item->d_type) {
      case DT_REG: type = ItemType::kRegular; break;
      case DT_DIR: type = ItemType::kDirectory; break;
      case DT_LNK: type = ItemType::kSymbolicLink; break;
      case DT_UNKNOWN: {
        struct stat st {};
        if (::fstatat(::dirfd(dir), item->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) type = typeOf(st.st_mode);
        break;
      }
      default: break;
    }
    entries.push_back({std::string(name), type});
    errno = 0;
  }
  const int readError = errno;
  ::closedir(dir);
  if (readError != 0) {
    error = readError;
    return false;
  }
  std::sort(entries.begin(), entries.end(),
            [](const NSFileManager::Entry& a, const NSFileManager::Entry& b) { return a.path < b.path; });
  out = std::move(entries);
  return true;
}

// Depth-first walk below `folder`: entries get paths relative to the walk's root.
void walk(const std::string& folder, const std::string& relative, bool includeHidden,
          NSFileManager::Listing& listing) {
  std::vector<NSFileManager::Entry> entries;
  int error = 0;
  if (!readFolder(folder, includeHidden, entries, error)) {
    listing.errors.push_back({folder, error});
    return;
  }
  for (NSFileManager::Entry& entry : entries) {
    const std::string full = joined(folder, entry.path);
    entry.path = relative.empty() ? entry.path : relative + "/" + entry.path;
    const bool descend = entry.type == ItemType::kDirectory;
    const std::string below = entry.path;
    listing.entries.push_back(std::move(entry));
    if (descend) walk(full, below, includeHidden, listing);
  }
}

// Whether `path` lies in (or is) `folder`, after resolving both.
bool isInside(const std::string& path, const std::string& folder) {
  std::error_code ec;
  const fs::path resolvedPath = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path resolvedFolder = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  auto p = resolvedPath.begin();
  for (auto f = resolvedFolder.begin(); f != resolvedFolder.end(); ++f, ++p) {
    if (f->empty()) continue;
    if (p == resolvedPath.end() || *p != *f) return false;
  }
  return true;
}

bool copyTree(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(from, ec);
  if (ec) return false;
  switch (status.type()) {
    case fs::file_type::symlink:
      fs::copy_symlink(from, to, ec);
      return !ec;
    case fs::file_type::regular:
      return fs::copy_file(from, to, fs::copy_options::none, ec) && !ec;
    case fs::file_type::directory: {
      if (!fs::create_directory(to, from, ec) || ec) return false;
      fs::directory_iterator it(from, ec);
      for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!copyTree(it->path(), to / it->path().filename())) return false;
      }
      return !ec;
    }
    default:
      return false;  // devices, sockets, pipes are not copied
  }
}

}  // namespace file_manager

NSFileManager& NSFileManager::defaultManager() {
  static NSFileManager manager;
  return manager;
}

bool NSFileManager::fileExistsAtPath(const std::string& path) const {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool NSFileManager::fileExistsAtPath(const std::string& path, bool& isDirectory) const {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
  isDirectory = S_ISDIR(st.st_mode);
  return true;
}

bool NSFileManager::isDirectoryAtPath(const std::string& path) const {
  bool isDirectory = false;
  return fileExistsAtPath(path, isDirectory) && isDirectory;
}

bool NSFileManager::createDirectoryAtPath(const std::string& path, bool withIntermediateDirectories) const {
  if (path.empty()) return false;
  if (withIntermediateDirectories) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
      const std::string parent = path.substr(0, slash);
      if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return isDirectoryAtPath(path);
}

bool NSFileManager::copyItemAtPath(const std::string& from, const std::string& to) const {
  if (from.empty() || to.empty() || file_manager::exists(to) || !file_manager::exists(from)) return false;
  if (file_manager::isInside(to, from)) return false;  // a folder into itself never ends
  if (file_manager::copyTree(from, to)) return true;
  std::error_code ec;
  fs::remove_all(to, ec);  // only what this copy made: the target did not exist
  return false;
}

bool NSFileManager::moveItemAtPath(const std::string& from, const std::string& to) const {
  if (from.empty() || to.empty() || !file_manager::exists(from)) return false;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EINVAL && !file_manager::exists(to)) {
    // A file system without "no replace" renames: test, then rename.
    return ::rename(from.c_str(), to.c_str()) == 0;
  }
  if (errno != EXDEV) return false;
  return copyItemAtPath(from, to) && removeItemAtPath(from);
}

bool NSFileManager::removeItemAtPath(const std::string& path) const {
  if (path.empty() || !file_manager::exists(path)) return false;
  std::error_code ec;
  fs::remove_all(path, ec);
  return !ec && !file_manager::exists(path);
}

size_t NSFileManager::removeItemsWithNameContaining(const std::string& folder, std::string_view part,
                                                    bool ignoringCase) const {
  if (part.empty()) return 0;
  std::vector<Entry> entries;
  int error = 0;
  if (!file_manager::readFolder(folder, /*includeHidden=*/true, entries, error)) return 0;
  const auto lower = [](std::string text) {
    for (char& c : text) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
  };
  const std::string wanted = ignoringCase ? lower(std::string(part)) : std::string(part);
  size_t removed = 0;
  for (const Entry& entry : entries) {
    const std::string name = ignoringCase ? lower(entry.path) : entry.path;
    if (name.find(wanted) == std::string::npos) continue;
    if (removeItemAtPath(file_manager::joined(folder, entry.path))) ++removed;
  }
  return removed;
}

NSFileManager::Listing NSFileManager::contentsOfDirectoryAtPath(const std::string& path) const {
  Listing listing;
  int error = 0;
  if (!file_manager::readFolder(path, /*includeHidden=*/false, listing.entries, error)) {
    listing.errors.push_back({path, error});
  }
  return listing;
}

NSFileManager::Listing NSFileManager::subpathsOfDirectoryAtPath(const std::string& path) const {
  Listing listing;
  file_manager::walk(path, "", /*includeHidden=*/false, listing);
  return listing;
}

std::optional<NSFileManager::ItemAttributes> NSFileManager::attributesOfItemAtPath(
    const std::string& path) const {
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0) return std::nullopt;
  ItemAttributes attributes;
  attributes.type = file_manager::typeOf(st.st_mode);
  attributes.size = static_cast<uint64_t>(st.st_size);
  attributes.modificationDate =
      static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
  attributes.permissions = static_cast<uint32_t>(st.st_mode & 07777);
  return attributes;
}

uint64_t NSFileManager::sizeOfItemTreeAtPath(const std::string& path) const {
  const std::optional<ItemAttributes> item = attributesOfItemAtPath(path);
  if (!item) return 0;
  if (item->type == ItemType::kRegular) return item->size;
  if (item->type != ItemType::kDirectory) return 0;
  Listing listing;
  file_manager::walk(path, "", /*includeHidden=*/true, listing);
  uint64_t total = 0;
  for (const Entry& entry : listing.entries) {
    if (entry.type != ItemType::kRegular) continue;
    if (const auto attributes = attributesOfItemAtPath(file_manager::joined(path, entry.path))) {
      total += attributes->size;
    }
  }
  return total;
}

std::optional<NSFileManager::SpaceInfo> NSFileManager::attributesOfFileSystemForPath(
    const std::string& path) const {
  SpaceSource source;
  {
    std::lock_guard lock(mutex_);
    source = spaceSource_;
  }
  if (source) return source(path);
  struct statvfs st {};
  if (path.empty() || ::statvfs(path.c_str(), &st) != 0) return std::nullopt;
  const auto blockSize = static_cast<uint64_t>(st.f_frsize);
  return SpaceInfo{static_cast<uint64_t>(st.f_bavail) * blockSize,
                   static_cast<uint64_t>(st.f_blocks) * blockSize};
}

void NSFileManager::setSpaceSource(SpaceSource source) {
  std::lock_guard lock(mutex_);
  spaceSource_ = std::move(source);
}
