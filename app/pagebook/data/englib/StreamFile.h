#pragma once

#include <cstdint>

// The random-access page source every page engine reads through; engines never touch
// the file system themselves. A handle is a small number (1-127) naming one reading
// position in one buffer of the source; 0 is never a valid handle. Failures are
// answered as 0.
class StreamFile {
 public:
  virtual ~StreamFile() = default;

  // Opens `name` (a path, for sources that read files) and answers its handle.
  virtual int64_t Open(const char* name, uint32_t offset, uint32_t length, int64_t tag) = 0;
  // Drops the cached buffer of `name` and opens it again.
  virtual int64_t ReOpen(const char* name, uint32_t offset, uint32_t length) = 0;
  virtual void Close(int64_t handle) = 0;
  // Copies at most `count` bytes from the handle's position and advances it.
  virtual int64_t Read(void* destination, int64_t count, int64_t handle) = 0;
  // Origin 0 counts from the start, -1 from the current position, -2 from the end;
  // any other origin is an absolute base the offset is added to. 1 on success.
  virtual int Seek(int64_t handle, int64_t offset, int64_t origin) = 0;
  virtual int SeekToBegin(int64_t handle) = 0;
  virtual int64_t GetFileLength(int64_t handle) = 0;
  virtual int64_t GetPosition(int64_t handle) = 0;
  // One value the handle's user may park on it.
  virtual void SetTag(int64_t tag, int64_t handle) = 0;
  virtual int64_t GetTag(int64_t handle) = 0;
};
