/*
 * Keeps page data in numbered buffer slots and lets callers read it through small numeric handles.
 * A handle stores a slot number and its own position, so several handles can read one buffer
 * independently. The source classes built on this pick a slot, fill it, raise its reference count
 * and then open a handle; Close lowers the count but leaves the buffer cached. Whatever frees a
 * slot must be followed by FindNULL2 before the slot is filled again.
 */
#include "app/pagebook/data/englib/StreamFileCache.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace stream_file_cache_detail {

// Two numbers can only overflow when they share a sign, so the sign of b alone tells which limit
// was passed.
int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace stream_file_cache_detail

RLFILEINFO* StreamFileCache::buffer(int slot) const {
  return slot >= 1 && slot <= kBufferSlots ? buffers_[slot].get() : nullptr;
}

StreamFileCache::Handle* StreamFileCache::handle(int64_t h) {
  if (h <= 0 || h >= kHandleSlots || !handles_[h].taken) return nullptr;
  return &handles_[h];
}

RLFILEINFO* StreamFileCache::bufferOf(int64_t h) {
  const Handle* entry = handle(h);
  return entry ? buffer(entry->buffer) : nullptr;
}

int StreamFileCache::findBuffer(const char* name, bool requireNoError) const {
  for (int slot = 1; slot <= kBufferSlots; ++slot) {
    const RLFILEINFO* b = buffers_[slot].get();
    if (b && std::strcmp(b->name, name) == 0 && (!requireNoError || b->error == 0)) return slot;
  }
  return 0;
}

void StreamFileCache::freeSlot(int slot) { buffers_[slot].reset(); }

// A buffer with open handles is kept whatever its state. One that starts at a nonzero file offset
// goes even if it loaded completely, because it is only part of a file.
void StreamFileCache::purge() {
  for (int slot = 1; slot <= kBufferSlots; ++slot) {
    const RLFILEINFO* b = buffers_[slot].get();
    if (!b || b->references > 0) continue;
    const bool whole = b->state == wholeState_ && b->offset == 0;
    if (!whole) freeSlot(slot);
  }
  FindNULL2();
}

int StreamFileCache::chooseSlot(int spare) {
  for (int slot = 1; slot <= kBufferSlots; ++slot) {
    if (!buffers_[slot]) return slot;
  }
  // Each slot is known to be filled here, since the first loop found no empty one, so the pointer
  // needs no null test.
  for (int slot = 1; slot <= kBufferSlots; ++slot) {
    if (slot != spare && buffers_[slot]->references <= 0) {
      freeSlot(slot);
      FindNULL2();
      return slot;
    }
  }
  return 0;
}

RLFILEINFO& StreamFileCache::makeBuffer(int slot) {
  buffers_[slot] = std::make_unique<RLFILEINFO>();
  return *buffers_[slot];
}

int64_t StreamFileCache::openHandle(int slot, bool fetch) {
  for (int h = 1; h < kHandleSlots; ++h) {
    if (handles_[h].taken) continue;
    handles_[h] = Handle{true, 0, slot, fetch, 0};
    return h;
  }
  return 0;
}

// Handles refer to slots by number. Without this sweep, a handle left from a freed buffer would
// silently read whatever buffer is put into that slot next.
void StreamFileCache::FindNULL2() {
  for (int h = 1; h < kHandleSlots; ++h) {
    if (handles_[h].taken && !buffer(handles_[h].buffer)) handles_[h] = Handle{};
  }
}

void StreamFileCache::closeFetchHandles() {
  for (int h = 1; h < kHandleSlots; ++h) {
    if (handles_[h].taken && handles_[h].fetch) Close(h);
  }
}

void StreamFileCache::Close(int64_t h) {
  Handle* entry = handle(h);
  if (!entry) return;
  if (RLFILEINFO* b = buffer(entry->buffer); b && b->references > 0) --b->references;
  *entry = Handle{};
}

int64_t StreamFileCache::Read(void* destination, int64_t count, int64_t h) {
  Handle* entry = handle(h);
  RLFILEINFO* b = entry ? buffer(entry->buffer) : nullptr;
  if (!b || b->references <= 0 || count <= 0 || b->length < 0 || !destination) return 0;
  // Reads stop at the bytes present: with 100 loaded and the position at 90, a request for 20
  // copies 10, and the next one returns 0.
  const int64_t available = b->loaded - entry->position;
  const int64_t n = std::min(count, available);
  if (n <= 0) return 0;
  std::memcpy(destination, b->data.get() + entry->position, static_cast<size_t>(n));
  entry->position += n;
  return n;
}

int StreamFileCache::Seek(int64_t h, int64_t offset, int64_t origin) {
  using stream_file_cache_detail::saturatingAdd;
  Handle* entry = handle(h);
  RLFILEINFO* b = entry ? buffer(entry->buffer) : nullptr;
  if (!b || b->references <= 0) return 0;
  // The end is the requested range when one was given, which can lie beyond the bytes that were
  // loaded.
  const int64_t base = b->requestedLength != 0 ? static_cast<int64_t>(b->requestedLength) : b->length;
  int64_t target = 0;
  switch (origin) {
    case 0: target = offset; break;
    case -1: target = saturatingAdd(entry->position, offset); break;
    case -2: target = saturatingAdd(base, offset); break;
    default: target = saturatingAdd(origin, offset); break;
  }
  // Out-of-range targets are pulled to the nearest end first, then refused if the data there is
  // absent. With a base of 100 and 60 bytes loaded, seeking to 500 becomes 100 and fails, leaving
  // the position unchanged, while seeking to -10 succeeds at 0.
  target = std::max<int64_t>(std::min(target, base), 0);
  if (target > b->loaded) return 0;
  entry->position = target;
  return 1;
}

int StreamFileCache::SeekToBegin(int64_t h) { return Seek(h, 0, 0); }

int64_t StreamFileCache::GetFileLength(int64_t h) {
  const RLFILEINFO* b = bufferOf(h);
  return b ? b->length : 0;
}

int64_t StreamFileCache::GetPosition(int64_t h) {
  const Handle* entry = handle(h);
  return entry ? entry->position : 0;
}

void StreamFileCache::SetTag(int64_t tag, int64_t h) {
  if (Handle* entry = handle(h)) entry->tag = tag;
}

int64_t StreamFileCache::GetTag(int64_t h) {
  const Handle* entry = handle(h);
  return entry ? entry->tag : 0;
}

// Answers 1 also when no buffer has that name; 0 means a null name or a buffer still in use.
int StreamFileCache::ClearBuffer(const char* name) {
  if (!name) return 0;
  const int slot = findBuffer(name, false);
  if (slot != 0) {
    if (buffers_[slot]->references > 0) return 0;
    freeSlot(slot);
  }
  FindNULL2();
  return 1;
}

int StreamFileCache::BufferCount() const {
  int count = 0;
  for (int slot = 1; slot <= kBufferSlots; ++slot) count += buffers_[slot] ? 1 : 0;
  return count;
}

int64_t StreamFileCache::GetReferences(const char* name) const {
  const int slot = findBuffer(name, false);
  return slot != 0 ? buffers_[slot]->references : -1;
}
