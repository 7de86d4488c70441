#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/ZipArchive.h"

// The archive of an open EPUB book. Every read goes through ZipArchive, which opens
// the file for that read alone, so the drawing and the pagination openers may share
// one holder from two threads without a lock. Entries are only ever read into
// memory, never written out, so names with "../" reach nothing; their inflated size
// is capped.
class EpubArchive {
 public:
  // An EPUB's documents and pictures are read whole: at most this many bytes each.
  static constexpr uint64_t kMaxEntryBytes = ZipArchive::kMaxWholeEntryBytes;

  // Nothing when the file is no ZIP archive.
  static std::shared_ptr<EpubArchive> Open(const std::string& path);

  const std::string& path() const { return m_path; }

  // The entry whose name equals `name` ignoring letter case, read whole.
  ZipArchive::WholeEntry ReadEntry(std::string_view name) const;

 private:
  explicit EpubArchive(std::string path) : m_path(std::move(path)) {}

  std::string m_path;
};
