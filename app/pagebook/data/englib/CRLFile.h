#pragma once

#include <cstdint>
#include <vector>

#include "app/pagebook/data/englib/StreamFileCache.h"

class CPDFManager;

// The file page source: reads files (or ranges of them) by path into buffers and
// keeps whole files cached, so that the neighbours of a page read ahead are found
// in memory when the reader turns to them.
class CRLFile : public StreamFileCache {
 public:
  explicit CRLFile(CPDFManager* owner = nullptr);

  // Opens `name` (a path; a leading "file://" is dropped), `requestedLength` bytes
  // from `offset` (0: to the end). Handles opened with `fetch` are closed together by
  // the next open or CloseAllFetch. With `check`, a file that cannot be loaded
  // answers 0, and so does a range that runs past the file's end. Every handle reads exactly its
  // file or its range: a cached buffer serves only the same request, or a range it holds whole.
  // Answers the handle or 0.
  int64_t OpenFile(const char* name, int fetch, int check, uint32_t offset, uint32_t requestedLength,
                   int64_t tag);
  int64_t Open(const char* name, uint32_t offset, uint32_t length, int64_t tag) override;
  int64_t ReOpen(const char* name, uint32_t offset, uint32_t length) override;

  // The whole file into `bytes` (1), or with `wantData` 0 only into the cache.
  int GetFileData(const char* name, std::vector<uint8_t>& bytes, int64_t& length, int64_t tag, int check,
                  int wantData);
  void CloseAllFetch();
  // Loads buffer `slot` from `path`: 1 when the file could be read (perhaps short).
  int GetLocalFile(int slot, const char* path);

  CPDFManager* owner() const { return owner_; }

 private:
  CPDFManager* owner_;
};
