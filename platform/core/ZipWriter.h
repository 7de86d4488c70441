#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes a ZIP archive (minizip, deflate), as the build-time tools ship them and
// tests make them. Entries carry the Unix file type and mode and a fixed date
// (1980-01-01), so the same input gives the same bytes. Names are written as
// given: checking them is the reader's job (ZipArchive), and tests need unsafe
// ones.
class ZipWriter {
 public:
  // Creates (or truncates) the archive file.
  explicit ZipWriter(const std::string& path);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  bool isOpen() const { return file_ != nullptr; }

  bool addFile(std::string_view name, const std::vector<uint8_t>& bytes, uint32_t mode = 0644);
  bool addFile(std::string_view name, std::string_view bytes, uint32_t mode = 0644);
  // A folder entry ("name/").
  bool addDirectory(std::string_view name);
  // A symbolic link whose content is the target path.
  bool addSymbolicLink(std::string_view name, std::string_view target);

  // Writes the central directory. True when every entry and the end were written.
  bool close();

 private:
  bool addEntry(std::string_view name, const void* data, size_t size, uint32_t unixMode, bool compress);

  void* file_ = nullptr;
  bool failed_ = false;
};
