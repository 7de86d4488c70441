#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A 16-bit WAV file written as the sound comes: the header first (with the sizes
// of an empty file), the samples appended, and the sizes fixed at the end. The
// writer holds an exclusive lock on the file from opening to finishing, so two
// writers (recorders of this or another process) never write one file: the second
// open fails before it touches the file.
class WavFileWriter {
 public:
  enum class OpenFailure { None, InUse, CannotOpen };

  // Creates the file (0600) or empties it once the lock is held. The folder must
  // exist.
  static std::unique_ptr<WavFileWriter> open(const std::string& path, int sampleRate, int channels,
                                             OpenFailure* failure = nullptr);
  ~WavFileWriter();  // finishes the file when finish() has not run
  WavFileWriter(const WavFileWriter&) = delete;
  WavFileWriter& operator=(const WavFileWriter&) = delete;

  bool append(const int16_t* samples, size_t frames);
  // Fixes the header's sizes, closes the file and lets it go. False when a write
  // failed on the way.
  bool finish();

  uint64_t framesWritten() const { return frames_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::string& path() const { return path_; }

  // The largest data chunk a WAV header can announce (whole frames are kept).
  static constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

 private:
  WavFileWriter(int fd, std::string path, int sampleRate, int channels);
  bool writeAll(const void* data, size_t size);

  int fd_ = -1;
  std::string path_;
  int sampleRate_ = 0;
  int channels_ = 0;
  uint64_t frames_ = 0;
  bool failed_ = false;
};
