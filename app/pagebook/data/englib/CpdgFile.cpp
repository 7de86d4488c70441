#include "app/pagebook/data/englib/CpdgFile.h"

#include <cstring>
#include <new>

CpdgFile::CpdgFile(CpdgParser* owner) : StreamFileCache(RLFILEINFO::kStateFromMemory), owner_(owner) {}

int64_t CpdgFile::LoadPdgFile(const uint8_t* bytes, int64_t length, int64_t, uint32_t offset,
                              uint32_t requestedLength) {
  if (length < 0 || (length > 0 && !bytes)) return 0;
  purge();
  const int slot = chooseSlot();
  if (slot == 0) return 0;
  // One spare zero byte after the page.
  std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[static_cast<size_t>(length) + 1]);
  if (!data) return 0;
  if (length > 0) std::memcpy(data.get(), bytes, static_cast<size_t>(length));
  data[static_cast<size_t>(length)] = 0;
  RLFILEINFO& b = makeBuffer(slot);
  b.data = std::move(data);
  b.state = RLFILEINFO::kStateFromMemory;
  b.length = b.loaded = length;
  b.offset = offset;
  b.requestedLength = requestedLength;
  b.references = 1;
  const int64_t h = openHandle(slot, false);
  if (h == 0) b.references = 0;
  return h;
}

int64_t CpdgFile::Open(const char*, uint32_t, uint32_t, int64_t) { return 0; }

int64_t CpdgFile::ReOpen(const char* name, uint32_t offset, uint32_t length) {
  ClearBuffer(name);
  return Open(name, offset, length, 1);
}

void CpdgFile::OnBeginTransfer(int64_t, int64_t) {}
void CpdgFile::OnTransfering(int64_t, int64_t) {}
void CpdgFile::OnEndTransfer(int64_t, int64_t) {}
void CpdgFile::OnException(int64_t, int64_t) {}
void CpdgFile::OnProgress(int64_t, int64_t) {}
