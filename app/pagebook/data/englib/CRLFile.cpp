#include "app/pagebook/data/englib/CRLFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

namespace crl_file_detail {

const char* withoutFileScheme(const char* path) {
  static constexpr char kScheme[] = "file://";
  return strncasecmp(path, kScheme, sizeof kScheme - 1) == 0 ? path + sizeof kScheme - 1 : path;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

bool isWholeFile(const RLFILEINFO& b) { return b.offset == 0 && b.requestedLength == 0; }

// The bytes a request stands for in a buffer of the whole file: the range, or from the offset to
// the end; -1 when the buffer does not hold all of them.
int64_t rangeIn(const RLFILEINFO& whole, uint32_t offset, uint32_t requestedLength) {
  if (!isWholeFile(whole) || whole.state != RLFILEINFO::kStateLoaded) return -1;
  const int64_t end = requestedLength != 0 ? int64_t(offset) + requestedLength : whole.loaded;
  if (end > whole.loaded || end <= int64_t(offset)) return -1;
  return end - int64_t(offset);
}

}  // namespace crl_file_detail

CRLFile::CRLFile(CPDFManager* owner) : StreamFileCache(RLFILEINFO::kStateLoaded), owner_(owner) {}

int CRLFile::GetLocalFile(int slot, const char* path) {
  RLFILEINFO* b = buffer(slot);
  if (!b) return 0;
  b->state = RLFILEINFO::kStateNew;
  std::unique_ptr<std::FILE, crl_file_detail::FileCloser> file(std::fopen(path, "rb"));
  struct stat info {};
  if (!file) {
    b->error = RLFILEINFO::kErrorCannotOpen;
    b->state = RLFILEINFO::kStateFailed;
    return 0;
  }
  const int64_t fileSize = fstat(fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : -1;
  const int64_t available = fileSize - static_cast<int64_t>(b->offset);
  const int64_t size = b->requestedLength != 0 ? static_cast<int64_t>(b->requestedLength) : available;
  if (size > available) {
    // Memory is only ever taken for bytes the file holds.
    b->error = RLFILEINFO::kErrorBeyondEnd;
    b->state = RLFILEINFO::kStateFailed;
    return 0;
  }
  if (size <= 0) {
    b->error = RLFILEINFO::kErrorEmpty;
    b->state = RLFILEINFO::kStateFailed;
    return 0;
  }
  b->data.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size) + 16]());
  if (!b->data) {
    b->error = RLFILEINFO::kErrorEmpty;
    b->state = RLFILEINFO::kStateFailed;
    return 0;
  }
  size_t read = 0;
  if (b->offset == 0 || fseeko(file.get(), static_cast<off_t>(b->offset), SEEK_SET) == 0) {
    read = std::fread(b->data.get(), 1, static_cast<size_t>(size), file.get());
  }
  b->length = size;
  b->loaded = static_cast<int64_t>(read);
  b->state = b->loaded == size ? RLFILEINFO::kStateLoaded : RLFILEINFO::kStateShort;
  return 1;
}

int64_t CRLFile::OpenFile(const char* name, int fetch, int check, uint32_t offset, uint32_t requestedLength,
                          int64_t tag) {
  if (!name || std::strlen(name) > RLFILEINFO::kMaxName) return 0;
  purge();
  // A cached buffer serves the same request (the whole file, or the same range); a range is
  // also copied out of a completely loaded whole file. Anything else is read afresh.
  int slot = 0;
  int whole = 0;
  int64_t rangeLength = -1;
  for (int s = 1; s <= kBufferSlots && slot == 0; ++s) {
    const RLFILEINFO* b = buffer(s);
    if (!b || b->error != 0 || std::strcmp(b->name, name) != 0) continue;
    if (b->offset == offset && b->requestedLength == requestedLength) {
      slot = s;
    } else if (whole == 0 && !(offset == 0 && requestedLength == 0)) {
      rangeLength = crl_file_detail::rangeIn(*b, offset, requestedLength);
      if (rangeLength > 0) whole = s;
    }
  }
  if (slot != 0) {
    RLFILEINFO* cached = buffer(slot);
    ++cached->references;
    cached->tag = 1;
  } else if (whole != 0) {
    // A range of a file cached whole: a copy of the range.
    const int source = whole;
    slot = chooseSlot(source);
    if (slot == 0) return 0;
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[static_cast<size_t>(rangeLength) + 16]());
    if (!data) return 0;
    const RLFILEINFO* from = buffer(source);
    std::memcpy(data.get(), from->data.get() + offset, static_cast<size_t>(rangeLength));
    const int32_t error = from->error;
    RLFILEINFO& range = makeBuffer(slot);
    std::strcpy(range.name, name);
    range.data = std::move(data);
    range.state = RLFILEINFO::kStateLoaded;
    range.error = error;
    range.offset = offset;
    range.requestedLength = requestedLength;
    range.length = range.loaded = rangeLength;
    range.references = 1;
    range.tag = tag;
  } else {
    slot = chooseSlot();
    if (slot == 0) return 0;
    RLFILEINFO& fresh = makeBuffer(slot);
    std::strcpy(fresh.name, name);
    fresh.offset = offset;
    fresh.requestedLength = requestedLength;
    fresh.tag = tag;
    fresh.references = 1;
    GetLocalFile(slot, crl_file_detail::withoutFileScheme(name));
  }

  closeFetchHandles();
  FindNULL2();
  const int64_t h = openHandle(slot, fetch != 0);
  RLFILEINFO* opened = buffer(slot);
  if (h == 0) {
    --opened->references;
    return 0;
  }
  if (check != 0 && opened->state == RLFILEINFO::kStateFailed) {
    Close(h);
    return 0;
  }
  return h;
}

int64_t CRLFile::Open(const char* name, uint32_t offset, uint32_t length, int64_t tag) {
  return OpenFile(name, 0, 1, offset, length, tag);
}

int64_t CRLFile::ReOpen(const char* name, uint32_t offset, uint32_t length) {
  ClearBuffer(name);
  return Open(name, offset, length, 1);
}

int CRLFile::GetFileData(const char* name, std::vector<uint8_t>& bytes, int64_t& length, int64_t tag, int check,
                         int wantData) {
  bytes.clear();
  const int64_t h = OpenFile(name, 0, check, 0, 0, tag);
  if (h == 0) return 0;
  if (wantData == 0) {
    Close(h);
    return 1;
  }
  length = GetFileLength(h);
  if (length <= 0) {
    Close(h);
    return 0;
  }
  bytes.resize(static_cast<size_t>(length));
  const int64_t read = Read(bytes.data(), length, h);
  Close(h);
  if (read != length) {
    bytes.clear();
    bytes.shrink_to_fit();
    return 0;
  }
  return 1;
}

void CRLFile::CloseAllFetch() { closeFetchHandles(); }
