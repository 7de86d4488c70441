/*
 * Walks an archive through minizip's cursor: one entry is current at a time, and its header and
 * data are read through that cursor. currentEntry fetches the header, the callers test it, and
 * only then is the entry opened and handed to readOpenEntry, which inflates it under a byte limit
 * and closes it again. Unpacking sends the chunks to a new file, the in-memory readers to a
 * vector. Each public call that takes a path opens the archive anew and closes it on return, so no
 * position is shared between calls.
 */
#include "platform/core/ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/SafePath.h"

namespace zip_archive_detail {

constexpr uLong kHostUnix = 3;
constexpr uLong kFlagEncrypted = 1;
constexpr size_t kChunkBytes = 64 * 1024;
constexpr uLong kMaxNameBytes = 4096;

// unique_ptr does not run this for a null pointer, so an archive that fails to open simply tests
// false and needs no closing.
struct ArchiveCloser {
  void operator()(void* file) const { unzClose(file); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

Archive open(const std::string& path) { return Archive(unzOpen64(path.c_str())); }

struct EntryInfo {
  std::string name;
  unz_file_info64 info{};
};

// Reads the header twice: first for the length of the name, then again with a buffer of just that
// length. The cursor does not move, so the entry can be opened afterwards.
std::optional<EntryInfo> currentEntry(unzFile archive) {
  EntryInfo entry;
  if (unzGetCurrentFileInfo64(archive, &entry.info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    return std::nullopt;
  }
  // The length comes from the archive, so it is bounded before it sizes the buffer.
  if (entry.info.size_filename > kMaxNameBytes) return std::nullopt;
  entry.name.resize(entry.info.size_filename);
  if (unzGetCurrentFileInfo64(archive, &entry.info, entry.name.data(), entry.info.size_filename, nullptr, 0,
                              nullptr, 0) != UNZ_OK) {
    return std::nullopt;
  }
  return entry;
}

// Links, devices, pipes and sockets of archives made on Unix.
bool isSpecialEntry(const unz_file_info64& info) {
  // The high byte names the system that made the entry and gives the attributes their meaning:
  // 0x0314 >> 8 is 3, Unix. For other systems the upper attribute bits are not read as a file
  // mode.
  if ((info.version >> 8) != kHostUnix) return false;
  // The Unix mode sits in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, a link with mode 0777. A
  // type of 0 means none was recorded and passes as an ordinary entry.
  const mode_t type = static_cast<mode_t>(info.external_fa >> 16) & S_IFMT;
  return type != 0 && type != S_IFREG && type != S_IFDIR;
}

// Reads the open entry in chunks; `sink` takes each and answers false to stop.
// The entry's check value is tested at the end. `limit` counts inflated bytes.
enum class ReadOutcome { Done, Failed, TooLarge };

// The caller must have opened the current entry; it is closed here on every return, so callers
// must not close it again. A size of exactly `limit` passes. The count is tested before the sink
// runs, so the sink never receives a byte beyond the limit.
template <class Sink>
ReadOutcome readOpenEntry(unzFile archive, uint64_t limit, Sink&& sink) {
  std::vector<char> chunk(kChunkBytes);
  uint64_t total = 0;
  for (;;) {
    const int got = unzReadCurrentFile(archive, chunk.data(), static_cast<unsigned>(chunk.size()));
    if (got < 0) {
      unzCloseCurrentFile(archive);
      return ReadOutcome::Failed;
    }
    if (got == 0) break;
    total += static_cast<uint64_t>(got);
    if (total > limit) {
      unzCloseCurrentFile(archive);
      return ReadOutcome::TooLarge;
    }
    if (!sink(chunk.data(), static_cast<size_t>(got))) {
      unzCloseCurrentFile(archive);
      return ReadOutcome::Failed;
    }
  }
  // minizip compares the check value when a fully read entry is closed, so damage may show only
  // here, after the sink has taken all the data.
  return unzCloseCurrentFile(archive) == UNZ_OK ? ReadOutcome::Done : ReadOutcome::Failed;
}

// write may take only part of the data or be interrupted by a signal, so it is repeated from where
// it stopped.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Makes every folder of `relative` ("a/b/") below the root that is missing; each
// step is confined to the root. False when a part is refused or is not a folder.
bool makeFolders(const std::string& root, std::string_view relative, size_t& made) {
  size_t pos = 0;
  // Only parts followed by a slash count: "a/b/" and "a/b/c.txt" both make "a", then "a/b". The
  // file name is left out, so one call serves folder and file entries alike.
  while ((pos = relative.find('/', pos)) != std::string_view::npos) {
    const auto path = SafePath::underRoot(root, relative.substr(0, pos));
    ++pos;
    if (!path) return false;
    struct stat info {};
    if (::lstat(path->c_str(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) {
        // A link inside the root to a folder inside it was accepted by underRoot.
        if (!(S_ISLNK(info.st_mode) && ::stat(path->c_str(), &info) == 0 && S_ISDIR(info.st_mode))) return false;
      }
      continue;
    }
    if (::mkdir(path->c_str(), 0700) != 0 && errno != EEXIST) return false;
    ++made;
  }
  return true;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded, whatever the locale; bytes of non-ASCII names must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Makes the entry named `name` the current one (letter case ignored when asked) and
// answers its header; nothing when there is none.
std::optional<EntryInfo> locate(unzFile archive, std::string_view name, bool ignoreCase) {
  if (name.empty()) return std::nullopt;
  // The walk follows archive order, so the first of several matches wins. It returns without
  // moving on, which lets the caller open the entry found. An entry whose header cannot be read is
  // passed over.
  for (int step = unzGoToFirstFile(archive); step == UNZ_OK; step = unzGoToNextFile(archive)) {
    auto entry = currentEntry(archive);
    if (!entry) continue;
    if (ignoreCase ? equalsIgnoringCase(entry->name, name) : entry->name == name) return entry;
  }
  return std::nullopt;
}

}  // namespace zip_archive_detail

bool ZipArchive::isSafeEntryName(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  // The length 2 is given because the set holds a NUL, at which a plain literal would end.
  if (name.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // "C:..."
  std::string_view rest = name;
  // One trailing slash marks a folder and is dropped, so "a/b/" has no empty last part.
  if (rest.back() == '/') rest.remove_suffix(1);
  size_t pos = 0;
  // The `<=` lets the part after a final slash be seen: "a//" is cut to "a/", gives "a" and then
  // an empty part at position 2, and is refused.
  while (pos <= rest.size()) {
    const size_t slash = std::min(rest.find('/', pos), rest.size());
    const std::string_view part = rest.substr(pos, slash - pos);
    if (part.empty() || part == "." || part == "..") return false;
    pos = slash + 1;
  }
  return true;
}

ZipArchive::Report ZipArchive::unzipToFolder(const std::string& archivePath, const std::string& folder) {
  return unzipToFolder(archivePath, folder, Limits{});
}

ZipArchive::Report ZipArchive::unzipToFolder(const std::string& archivePath, const std::string& folder,
                                             const Limits& limits) {
  namespace detail = zip_archive_detail;
  Report report;
  detail::Archive archive = detail::open(archivePath);
  if (!archive) return report;
  report.opened = true;
  struct stat rootInfo {};
  if (::stat(folder.c_str(), &rootInfo) != 0) {
    // Makes the missing parents first: "/x/y" gives "/x", then "/x/y". Starting at 1 skips a
    // leading slash. Results are ignored because existing parents fail too; the stat below
    // decides.
    for (size_t pos = 1; pos <= folder.size(); ++pos) {
      if (pos == folder.size() || folder[pos] == '/') ::mkdir(folder.substr(0, pos).c_str(), 0700);
    }
  }
  if (::stat(folder.c_str(), &rootInfo) != 0 || !S_ISDIR(rootInfo.st_mode)) {
    report.refused = 1;
    report.refusedNames.push_back(folder);
    return report;
  }

  auto refuse = [&report](const std::string& name) {
    ++report.refused;
    report.refusedNames.push_back(name);
  };

  uint64_t total = 0;
  size_t entries = 0;
  for (int step = unzGoToFirstFile(archive.get()); step == UNZ_OK; step = unzGoToNextFile(archive.get())) {
    // With a cap of 2, a third entry stops the run, while an archive of exactly two completes.
    // Refused and kept entries count as well.
    if (++entries > limits.maxEntries) {
      report.capReached = true;
      break;
    }
    const auto entry = detail::currentEntry(archive.get());
    if (!entry) {
      refuse("");
      continue;
    }
    const std::string& name = entry->name;
    if (!isSafeEntryName(name) || detail::isSpecialEntry(entry->info) ||
        (entry->info.flag & detail::kFlagEncrypted) != 0) {
      refuse(name);
      continue;
    }
    if (name.back() == '/') {
      if (!detail::makeFolders(folder, name, report.folders)) refuse(name);
      continue;
    }
    if (!detail::makeFolders(folder, name, report.folders)) {
      refuse(name);
      continue;
    }
    const auto target = SafePath::underRoot(folder, name);
    if (!target) {
      refuse(name);
      continue;
    }
    struct stat existing {};
    // lstat does not follow links, so even a link that leads nowhere counts as existing and is
    // kept.
    if (::lstat(target->c_str(), &existing) == 0) {
      ++report.kept;
      continue;
    }
    // Opened before the target is made, so an entry that minizip cannot open leaves no empty file
    // behind.
    if (unzOpenCurrentFile(archive.get()) != UNZ_OK) {
      refuse(name);
      continue;
    }
    // O_EXCL makes this fail if something has appeared at the path since the lstat, so such a file
    // is neither truncated here nor unlinked below.
    const int fd = ::open(target->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      unzCloseCurrentFile(archive.get());
      if (errno == EEXIST) {
        ++report.kept;
      } else {
        refuse(name);
      }
      continue;
    }
    // The smaller cap applies: with the default limits and 900 MiB written, 124 MiB remain, less
    // than the 256 MiB for one entry. No entry passes its room, so `total` stays within its cap
    // and the subtraction cannot wrap.
    const uint64_t room = std::min(limits.maxEntryBytes, limits.maxTotalBytes - total);
    uint64_t entryBytes = 0;
    const auto outcome = detail::readOpenEntry(archive.get(), room, [&](const char* data, size_t size) {
      entryBytes += size;
      return detail::writeAll(fd, data, size);
    });
    ::close(fd);
    if (outcome != detail::ReadOutcome::Done) {
      ::unlink(target->c_str());
      // Either cap ends the whole run, the one per entry too; later entries are not tried.
      if (outcome == detail::ReadOutcome::TooLarge) {
        Log::warning("unzip: " + name + " passes the inflate cap; unpacking stopped");
        report.capReached = true;
        break;
      }
      refuse(name);
      continue;
    }
    total += entryBytes;
    ++report.written;
  }
  return report;
}

std::optional<std::vector<uint8_t>> ZipArchive::readEntry(const std::string& archivePath, std::string_view name,
                                                          uint64_t maxBytes) {
  namespace detail = zip_archive_detail;
  detail::Archive archive = detail::open(archivePath);
  if (!archive || name.empty()) return std::nullopt;
  const std::string wanted(name);
  // The 1 asks for a case-sensitive match. minizip needs a zero-terminated name, hence the copy in
  // `wanted`.
  if (unzLocateFile(archive.get(), wanted.c_str(), 1) != UNZ_OK) return std::nullopt;
  const auto entry = detail::currentEntry(archive.get());
  if (!entry || (entry->info.flag & detail::kFlagEncrypted) != 0 || detail::isSpecialEntry(entry->info)) {
    return std::nullopt;
  }
  if (unzOpenCurrentFile(archive.get()) != UNZ_OK) return std::nullopt;
  std::vector<uint8_t> bytes;
  const auto outcome = detail::readOpenEntry(archive.get(), maxBytes, [&](const char* data, size_t size) {
    bytes.insert(bytes.end(), data, data + size);
    return true;
  });
  if (outcome != detail::ReadOutcome::Done) return std::nullopt;
  return bytes;
}

std::optional<std::string> ZipArchive::findEntryIgnoringCase(const std::string& archivePath, std::string_view name) {
  namespace detail = zip_archive_detail;
  detail::Archive archive = detail::open(archivePath);
  if (!archive) return std::nullopt;
  auto entry = detail::locate(archive.get(), name, true);
  if (!entry) return std::nullopt;
  return std::move(entry->name);
}

ZipArchive::WholeEntry ZipArchive::readWholeEntry(const std::string& archivePath, std::string_view name,
                                                  bool ignoreCase, uint64_t maxBytes) {
  namespace detail = zip_archive_detail;
  WholeEntry result;
  detail::Archive archive = detail::open(archivePath);
  if (!archive) return result;
  auto entry = detail::locate(archive.get(), name, ignoreCase);
  if (!entry) return result;
  result.name = std::move(entry->name);
  // Set ahead of the checks: from here an early return means the entry exists but could not be
  // read, while the returns above leave Missing.
  result.status = EntryStatus::Unreadable;
  if ((entry->info.flag & detail::kFlagEncrypted) != 0 || detail::isSpecialEntry(entry->info)) return result;
  const uint64_t stated = entry->info.uncompressed_size;
  if (stated > maxBytes) {
    result.status = EntryStatus::TooLarge;
    return result;
  }
  if (unzOpenCurrentFile(archive.get()) != UNZ_OK) return result;
  std::vector<uint8_t> bytes;
  // `stated` has passed the cap, so a header cannot make this reserve more than `maxBytes`.
  bytes.reserve(static_cast<size_t>(stated));
  // The stated size is the limit, so an entry that states 10 bytes and inflates to 11 ends as
  // TooLarge.
  const auto outcome = detail::readOpenEntry(archive.get(), std::min(stated, maxBytes), [&](const char* data, size_t size) {
    bytes.insert(bytes.end(), data, data + size);
    return true;
  });
  if (outcome == detail::ReadOutcome::TooLarge) {
    result.status = EntryStatus::TooLarge;
  } else if (outcome == detail::ReadOutcome::Done) {
    result.status = EntryStatus::Read;
    result.bytes = std::move(bytes);
  }
  return result;
}

std::optional<std::vector<std::string>> ZipArchive::entryNames(const std::string& archivePath) {
  namespace detail = zip_archive_detail;
  detail::Archive archive = detail::open(archivePath);
  if (!archive) return std::nullopt;
  std::vector<std::string> names;
  for (int step = unzGoToFirstFile(archive.get()); step == UNZ_OK; step = unzGoToNextFile(archive.get())) {
    // Entries with an unreadable header are left out, so positions in the list need not match
    // those in the archive.
    if (const auto entry = detail::currentEntry(archive.get())) names.push_back(entry->name);
  }
  return names;
}
