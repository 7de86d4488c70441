#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading ZIP archives (minizip): unpacking a whole archive into a folder, and
// reading one entry into memory. Archives come from outside (shipped bundles,
// downloaded books), so every entry is checked before anything is written:
//
// - its name must be relative and stay inside the target: no leading "/", no "."
//   or ".." part, no "\" (another system's separator), no drive letter; parts of
//   the target that exist are resolved through their links and must still lie
//   inside it (SafePath::underRoot);
// - links, devices and other special entries of Unix archives, and encrypted
//   entries, are refused;
// - nothing is overwritten: an entry whose target exists is left alone;
// - inflated bytes are counted as they come, never taken from the archive's
//   headers, against a cap per entry and one for the whole archive; a file cut
//   by a cap or failing its check value is removed again.
//
// Files are made 0600 and folders 0700 (the app home is private). Refused entries
// do not stop the others.
class ZipArchive {
 public:
  static constexpr uint64_t kDefaultMaxTotalBytes = uint64_t(1) << 30;  // inflated bytes of one unpacking
  static constexpr uint64_t kDefaultMaxEntryBytes = uint64_t(256) << 20;
  static constexpr size_t kDefaultMaxEntries = 65536;

  struct Limits {
    uint64_t maxTotalBytes = kDefaultMaxTotalBytes;
    uint64_t maxEntryBytes = kDefaultMaxEntryBytes;
    size_t maxEntries = kDefaultMaxEntries;
  };

  struct Report {
    bool opened = false;      // the file is a ZIP archive
    size_t written = 0;       // files made
    size_t folders = 0;       // folders made
    size_t kept = 0;          // entries whose target existed and was left alone
    size_t refused = 0;       // unsafe names, links, encrypted or broken entries
    bool capReached = false;  // a cap stopped the unpacking
    std::vector<std::string> refusedNames;

    // Every entry was unpacked or kept.
    bool complete() const { return opened && refused == 0 && !capReached; }
  };

  // Unpacks every entry into `folder` (made when missing).
  static Report unzipToFolder(const std::string& archivePath, const std::string& folder);
  static Report unzipToFolder(const std::string& archivePath, const std::string& folder, const Limits& limits);

  // The bytes of the entry named exactly `name`; nothing when the archive or the
  // entry is missing, encrypted, broken or inflates to more than `maxBytes`.
  static std::optional<std::vector<uint8_t>> readEntry(const std::string& archivePath, std::string_view name,
                                                       uint64_t maxBytes = kDefaultMaxEntryBytes);

  // Reading whole entries into memory (a book's documents and pictures).
  static constexpr uint64_t kMaxWholeEntryBytes = uint64_t(64) << 20;

  enum class EntryStatus {
    Read,
    Missing,     // no archive, or no entry of that name
    Unreadable,  // encrypted, a link or another special entry, broken, or failing its check value
    TooLarge,    // its size passes the cap
  };
  struct WholeEntry {
    EntryStatus status = EntryStatus::Missing;
    std::string name;  // as the archive spells it
    std::vector<uint8_t> bytes;
  };

  // The name, as the archive spells it, of the first entry whose name equals `name`
  // when ASCII letter case is ignored; nothing when the archive or the entry is
  // missing.
  static std::optional<std::string> findEntryIgnoringCase(const std::string& archivePath, std::string_view name);

  // Reads one entry whole into memory, found by its exact name or, with
  // `ignoreCase`, as findEntryIgnoringCase finds it. An entry whose stored size
  // passes `maxBytes` is refused before anything is allocated; inflated bytes are
  // counted as well, so one whose header understates its size stops at the cap (or
  // at its stated size) too.
  static WholeEntry readWholeEntry(const std::string& archivePath, std::string_view name, bool ignoreCase,
                                   uint64_t maxBytes = kMaxWholeEntryBytes);

  // The entry names in archive order; nothing when the file is no archive.
  static std::optional<std::vector<std::string>> entryNames(const std::string& archivePath);

  // Whether an entry of that name may be unpacked below a folder (the name rules
  // above; a trailing "/" marks a folder).
  static bool isSafeEntryName(std::string_view name);
};
