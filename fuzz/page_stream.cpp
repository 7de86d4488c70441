// Drives the page sources with any bytes as a script of operations: the memory source
// over slices of the input, the file source over the input written to a file (whole
// and in ranges), and the container check value. Positions must stay within the
// loaded bytes and reads within what was asked for.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/pagebook/data/englib/CCrc32.h"
#include "app/pagebook/data/englib/CRLFile.h"
#include "app/pagebook/data/englib/CpdgFile.h"

namespace {

struct Script {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool done() const { return at >= size; }
  // Builds the value with the first byte highest, and bytes past the end count as zero. With 01 02
  // left, next(2) gives 258; with just 01 left it gives 256.
  uint32_t next(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | (at < size ? data[at++] : 0);
    return v;
  }
};

void check(StreamFileCache& source, int64_t h, Script& script) {
  std::vector<uint8_t> out(4096);
  const uint32_t op = script.next(1) % 6;
  const int64_t before = source.GetPosition(h), length = source.GetFileLength(h);
  switch (op) {
    case 0: {
      // The count runs from -100 to 4899, so negative and zero requests occur too. The call caps
      // it at 4096, the size of the buffer.
      const int64_t count = static_cast<int64_t>(script.next(2) % 5000) - 100;
      const int64_t n = source.Read(out.data(), std::min<int64_t>(count, 4096), h);
      if (n < 0 || n > std::max<int64_t>(count, 0)) std::abort();
      if (n > 0 && source.GetPosition(h) != before + n) std::abort();
      break;
    }
    case 1: {
      // The cast turns the upper half of the range into backward offsets: FF FF FF FF becomes -1.
      const int64_t offset = static_cast<int32_t>(script.next(4));
      // The two bytes for the last origin are used up even when another origin is picked.
      const int64_t origins[] = {0, -1, -2, static_cast<int64_t>(script.next(2))};
      if (source.Seek(h, offset, origins[script.next(1) % 4]) &&
          (source.GetPosition(h) < 0 || (length >= 0 && source.GetPosition(h) > length))) {
        std::abort();
      }
      break;
    }
    case 2: source.SetTag(script.next(4), h); break;
    // The handle stays in the caller's list, so later steps may use it after it was closed.
    case 3: source.Close(h); break;
    case 4: source.SeekToBegin(h); break;
    default: source.GetTag(h); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Script script{data, size};
  CpdgFile memory;
  std::vector<int64_t> handles;
  for (int step = 0; step < 200 && !script.done(); ++step) {
    if (handles.empty() || script.next(1) % 4 == 0) {
      // The slice cannot leave the input: with size 10 and from 7, length is at most 3; from 10
      // leaves an empty slice.
      const uint32_t from = script.next(2) % (size + 1);
      const uint32_t length = script.next(2) % (size - from + 1);
      const int64_t h = memory.LoadPdgFile(data + from, length, 0, 0, 0);
      if (h != 0) handles.push_back(h);
      continue;
    }
    check(memory, handles[script.next(1) % handles.size()], script);
  }

  char path[] = "/tmp/qm-fuzz-stream-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return 0;
  if (write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
  close(fd);
  // The same script is replayed from its start against the file source.
  script.at = 0;
  CRLFile files;
  // These handles came from the memory source and mean nothing to the file source.
  handles.clear();
  for (int step = 0; step < 100 && !script.done(); ++step) {
    if (handles.empty() || script.next(1) % 3 == 0) {
      // Unlike the slices above, the range is not fitted to the input, so it may start or end past
      // the file's end.
      const uint32_t offset = script.next(2), length = script.next(2) % 3 == 0 ? 0 : script.next(2);
      const int64_t h = files.OpenFile(path, script.next(1) % 2, script.next(1) % 2, offset, length, 0);
      if (h != 0) handles.push_back(h);
      continue;
    }
    // Handles opened earlier stay in the list and are used again after the buffer is cleared.
    if (script.next(1) % 8 == 0) files.ClearBuffer(path);
    check(files, handles[script.next(1) % handles.size()], script);
  }
  if (std::FILE* f = std::fopen(path, "rb")) {
    CCrc32().Get_CRC_Back(f, script.next(2));
    std::fclose(f);
  }
  unlink(path);
  return 0;
}
