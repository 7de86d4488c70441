#include "platform/core/NSFileHandle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

std::unique_ptr<NSFileHandle> NSFileHandle::open(const std::string& path, int flags) {
  if (path.empty()) return nullptr;
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<NSFileHandle>(new NSFileHandle(fd));
}

std::unique_ptr<NSFileHandle> NSFileHandle::fileHandleForReadingAtPath(const std::string& path) {
  return open(path, O_RDONLY);
}

std::unique_ptr<NSFileHandle> NSFileHandle::fileHandleForWritingAtPath(const std::string& path) {
  return open(path, O_WRONLY);
}

std::unique_ptr<NSFileHandle> NSFileHandle::fileHandleForUpdatingAtPath(const std::string& path) {
  return open(path, O_RDWR);
}

NSFileHandle::~NSFileHandle() { closeFile(); }

void NSFileHandle::closeFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::optional<std::vector<uint8_t>> NSFileHandle::readDataOfLength(size_t length) {
  if (fd_ < 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  constexpr size_t kChunk = 64u << 10;
  while (bytes.size() < length) {
    const size_t want = std::min(kChunk, length - bytes.size());
    const size_t start = bytes.size();
    bytes.resize(start + want);
    const ssize_t n = ::read(fd_, bytes.data() + start, want);
    if (n < 0 && errno == EINTR) {
      bytes.resize(start);
      continue;
    }
    if (n < 0) return std::nullopt;
    bytes.resize(start + static_cast<size_t>(n));
    if (n == 0) break;
  }
  return bytes;
}

std::optional<std::vector<uint8_t>> NSFileHandle::readDataToEndOfFile(size_t maxBytes) {
  const size_t limit = maxBytes == std::numeric_limits<size_t>::max() ? maxBytes : maxBytes + 1;
  std::optional<std::vector<uint8_t>> bytes = readDataOfLength(limit);
  if (!bytes || bytes->size() > maxBytes) return std::nullopt;
  return bytes;
}

bool NSFileHandle::writeData(std::string_view bytes) {
  if (fd_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool NSFileHandle::appendData(std::string_view bytes) {
  return seekToEndOfFile().has_value() && writeData(bytes);
}

std::optional<uint64_t> NSFileHandle::offsetInFile() const {
  if (fd_ < 0) return std::nullopt;
  const off_t offset = ::lseek(fd_, 0, SEEK_CUR);
  if (offset < 0) return std::nullopt;
  return static_cast<uint64_t>(offset);
}

bool NSFileHandle::seekToFileOffset(uint64_t offset) {
  if (fd_ < 0 || offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
  return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

std::optional<uint64_t> NSFileHandle::seekToEndOfFile() {
  if (fd_ < 0) return std::nullopt;
  const off_t offset = ::lseek(fd_, 0, SEEK_END);
  if (offset < 0) return std::nullopt;
  return static_cast<uint64_t>(offset);
}

bool NSFileHandle::truncateFileAtOffset(uint64_t offset) {
  if (fd_ < 0 || offset > static_cast<uint64_t>(std::numeric_limits<off_t>::max())) return false;
  int result = 0;
  do {
    result = ::ftruncate(fd_, static_cast<off_t>(offset));
  } while (result != 0 && errno == EINTR);
  return result == 0 && seekToFileOffset(offset);
}

bool NSFileHandle::synchronizeFile() { return fd_ >= 0 && ::fsync(fd_) == 0; }
