#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An open file read or written piece by piece (uploads streamed to disk, page
// files read in parts). The file must exist; opening never creates or truncates
// it. Failures are return values; the handle closes its file when it ends.
class NSFileHandle {
 public:
  static std::unique_ptr<NSFileHandle> fileHandleForReadingAtPath(const std::string& path);
  static std::unique_ptr<NSFileHandle> fileHandleForWritingAtPath(const std::string& path);
  static std::unique_ptr<NSFileHandle> fileHandleForUpdatingAtPath(const std::string& path);

  ~NSFileHandle();
  NSFileHandle(const NSFileHandle&) = delete;
  NSFileHandle& operator=(const NSFileHandle&) = delete;

  // Up to `length` bytes from the current position (fewer at the end, none past it).
  std::optional<std::vector<uint8_t>> readDataOfLength(size_t length);
  // The rest of the file; nothing when it is longer than `maxBytes`.
  std::optional<std::vector<uint8_t>> readDataToEndOfFile(size_t maxBytes = kDefaultMaxReadBytes);

  // Writes all bytes at the current position.
  bool writeData(std::string_view bytes);
  bool writeData(const std::vector<uint8_t>& bytes) {
    return writeData(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // Writes at the end of the file, wherever the position was.
  bool appendData(std::string_view bytes);

  std::optional<uint64_t> offsetInFile() const;
  bool seekToFileOffset(uint64_t offset);
  // The new position: the file's length.
  std::optional<uint64_t> seekToEndOfFile();
  // Cuts or extends the file to `offset` bytes and moves the position there.
  bool truncateFileAtOffset(uint64_t offset);
  bool synchronizeFile();
  // Later operations fail.
  void closeFile();

  static constexpr size_t kDefaultMaxReadBytes = 64u << 20;

 private:
  explicit NSFileHandle(int fd) : fd_(fd) {}
  static std::unique_ptr<NSFileHandle> open(const std::string& path, int flags);

  int fd_;
};
