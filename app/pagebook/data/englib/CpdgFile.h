#pragma once

#include <cstdint>

#include "app/pagebook/data/englib/StreamFileCache.h"

class CpdgParser;

// The memory page source: page bytes the caller already holds (a page file read by
// the app, a page taken out of a container) are copied into a buffer and read
// through a handle. It cannot open anything by name.
class CpdgFile : public StreamFileCache {
 public:
  explicit CpdgFile(CpdgParser* owner = nullptr);

  // Copies `length` bytes into a new buffer and answers a handle on it (0 on failure).
  // Callers pass 0 for the last three arguments.
  int64_t LoadPdgFile(const uint8_t* bytes, int64_t length, int64_t reserved, uint32_t offset,
                      uint32_t requestedLength);

  int64_t Open(const char* name, uint32_t offset, uint32_t length, int64_t tag) override;
  int64_t ReOpen(const char* name, uint32_t offset, uint32_t length) override;

  // Transfer callbacks of the owning parser; they do nothing here.
  virtual void OnBeginTransfer(int64_t handle, int64_t value);
  virtual void OnTransfering(int64_t handle, int64_t value);
  virtual void OnEndTransfer(int64_t handle, int64_t value);
  virtual void OnException(int64_t handle, int64_t value);
  virtual void OnProgress(int64_t handle, int64_t value);

  CpdgParser* owner() const { return owner_; }

 private:
  CpdgParser* owner_;
};
