#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "app/pagebook/data/englib/StreamFile.h"

// One in-memory buffer of a page source: a whole file, a range of one, or bytes
// handed over in memory.
struct RLFILEINFO {
  static constexpr size_t kMaxName = 255;
  // States.
  static constexpr int32_t kStateNew = 0;
  static constexpr int32_t kStateLoaded = 7;      // read from a file
  static constexpr int32_t kStateFailed = 8;      // CRLFile: the file could not be loaded
  static constexpr int32_t kStateFromMemory = 8;  // CpdgFile: bytes handed over in memory
  static constexpr int32_t kStateShort = 9;       // fewer bytes read than asked for
  // Errors.
  static constexpr int32_t kErrorEmpty = 21;       // opened, but its size was 0 or unknown
  static constexpr int32_t kErrorCannotOpen = 22;  // could not be opened
  static constexpr int32_t kErrorBeyondEnd = 23;   // the range asked for runs past the file's end

  char name[kMaxName + 1] = {};
  std::unique_ptr<uint8_t[]> data;
  int64_t length = -1;  // bytes the buffer stands for; -1 when unknown
  int64_t loaded = 0;   // bytes actually present
  int32_t state = kStateNew;
  int32_t error = 0;
  int64_t references = 0;    // open handles on the buffer
  uint32_t offset = 0;       // file offset the buffer starts at
  uint32_t requestedLength = 0;  // 0: the whole file from the offset
  int64_t tag = 0;
};

// The buffer and handle tables both page sources share: 64 buffer slots (1-64) and
// handles 1-127. A buffer outlives its handles; unreferenced buffers that hold a
// whole, completely loaded file stay cached until a purge or a slot choice needs
// room, every other unreferenced buffer goes at the next purge.
class StreamFileCache : public StreamFile {
 public:
  static constexpr int kBufferSlots = 64;
  static constexpr int kHandleSlots = 128;  // handle 0 is never given out

  void Close(int64_t handle) override;
  int64_t Read(void* destination, int64_t count, int64_t handle) override;
  int Seek(int64_t handle, int64_t offset, int64_t origin) override;
  int SeekToBegin(int64_t handle) override;
  int64_t GetFileLength(int64_t handle) override;
  int64_t GetPosition(int64_t handle) override;
  void SetTag(int64_t tag, int64_t handle) override;
  int64_t GetTag(int64_t handle) override;

  // Frees the first buffer named exactly `name` unless handles still use it (then 0).
  int ClearBuffer(const char* name);

  // What the cache holds, for callers that look before they open.
  int BufferCount() const;
  // References of the first buffer named `name`; -1 when none is cached.
  int64_t GetReferences(const char* name) const;

 protected:
  // `wholeState`: the state of a whole, completely loaded buffer of this source.
  explicit StreamFileCache(int32_t wholeState) : wholeState_(wholeState) {}

  struct Handle {
    bool taken = false;
    int64_t position = 0;
    int buffer = 0;  // 1-64
    bool fetch = false;
    int64_t tag = 0;
  };

  // Frees every unreferenced buffer that is not a whole, completely loaded file.
  void purge();
  // A free slot for a new buffer (1-64), freeing an unreferenced one when none is
  // empty; `spare` is never chosen as the victim. 0 when every slot is in use.
  int chooseSlot(int spare = 0);
  // Puts a fresh buffer into `slot` and answers it.
  RLFILEINFO& makeBuffer(int slot);
  // A new handle on buffer `slot` (whose references the caller has raised); 0 when
  // no handle slot is free.
  int64_t openHandle(int slot, bool fetch);
  // Drops handles whose buffer is gone.
  void FindNULL2();
  void closeFetchHandles();

  RLFILEINFO* buffer(int slot) const;
  Handle* handle(int64_t h);
  // The buffer behind a handle; nullptr for an invalid handle or a lost buffer.
  RLFILEINFO* bufferOf(int64_t h);
  // The first buffer named `name` (slot number), 0 when none.
  int findBuffer(const char* name, bool requireNoError) const;

 private:
  void freeSlot(int slot);

  int32_t wholeState_;
  std::array<std::unique_ptr<RLFILEINFO>, kBufferSlots + 1> buffers_;  // [0] unused
  std::array<Handle, kHandleSlots> handles_;                           // [0] unused
};
