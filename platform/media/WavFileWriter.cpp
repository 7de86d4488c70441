/*
 * Streams 16-bit samples into a WAV file under an exclusive flock. open() takes the lock, empties
 * the file and writes a header for no data; append() adds frames behind it; finish() rewrites the
 * header in place with the real size and closes the descriptor. A failed write is remembered in
 * failed_: later appends are refused, and finish() still writes a header for the frames counted so
 * far but answers false.
 */
#include "platform/media/WavFileWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/media/WavFile.h"

std::unique_ptr<WavFileWriter> WavFileWriter::open(const std::string& path, int sampleRate, int channels,
                                                   OpenFailure* failure) {
  auto failWith = [&](OpenFailure why) -> std::unique_ptr<WavFileWriter> {
    if (failure) *failure = why;
    return nullptr;
  };
  // Not truncated on opening: the file may be another writer's until the lock says otherwise.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return failWith(OpenFailure::CannotOpen);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Read before close(), which may overwrite errno.
    const bool inUse = errno == EWOULDBLOCK;
    ::close(fd);
    return failWith(inUse ? OpenFailure::InUse : OpenFailure::CannotOpen);
  }
  if (::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return failWith(OpenFailure::CannotOpen);
  }
  std::unique_ptr<WavFileWriter> writer(new WavFileWriter(fd, path, sampleRate, channels));
  const std::vector<uint8_t> header = WavFile::header(sampleRate, channels, 16, 0);
  // The writer owns the descriptor by now, so on failure its destructor closes it.
  if (!writer->writeAll(header.data(), header.size())) return failWith(OpenFailure::CannotOpen);
  if (failure) *failure = OpenFailure::None;
  return writer;
}

WavFileWriter::WavFileWriter(int fd, std::string path, int sampleRate, int channels)
    : fd_(fd), path_(std::move(path)), sampleRate_(sampleRate), channels_(channels) {}

WavFileWriter::~WavFileWriter() { finish(); }

bool WavFileWriter::writeAll(const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd_, bytes, size);
    // Interrupted before writing anything: try again. A short write goes round the loop with the
    // remaining bytes.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool WavFileWriter::append(const int16_t* samples, size_t frames) {
  if (fd_ < 0 || failed_) return false;
  const uint64_t frameBytes = static_cast<uint64_t>(channels_) * 2;
  // Checked before writing, so a block that does not fit is refused whole and the size in finish()
  // fits 32 bits.
  if ((frames_ + frames) * frameBytes > kMaxDataBytes) {
    failed_ = true;
    return false;
  }
  // Samples are stored little-endian, as this machine holds them.
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
  if (!writeAll(samples, frames * frameBytes)) return false;
  // Counted only after the full write, so a partly written block stays out of the header's size.
  frames_ += frames;
  return true;
}

bool WavFileWriter::finish() {
  // A repeated call, such as the destructor's after an explicit finish(), gives the result without
  // touching the file.
  if (fd_ < 0) return !failed_;
  const auto dataBytes = static_cast<uint32_t>(frames_ * static_cast<uint64_t>(channels_) * 2);
  const std::vector<uint8_t> header = WavFile::header(sampleRate_, channels_, 16, dataBytes);
  const bool fixed = ::pwrite(fd_, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size());
  if (!fixed) failed_ = true;
  ::close(fd_);  // also lets the lock go
  fd_ = -1;
  return !failed_;
}
