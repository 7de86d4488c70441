/*
 * Builds two kinds of binary file in memory, each a fixed header followed by one zlib stream, with
 * integers stored low byte first. The rule file's body is put together uncompressed, because its
 * page entries point at file records by position, and is deflated only at the end. Those positions
 * count the header and the uncompressed body as one run, so they are not offsets into the returned
 * bytes.
 */
#include "tools/pagefile/InfoRuleWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace info_rule_writer_detail {

// Overwrites four bytes that must already exist: 0x01020304 is stored as 04 03 02 01.
void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void append32(std::vector<uint8_t>& out, uint32_t v) {
  out.resize(out.size() + 4);
  put32(out, out.size() - 4, v);
}
void put64(std::vector<uint8_t>& out, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& body, int level) {
  // compressBound gives the largest size the result can take; compress2 then sets `size` to the
  // bytes really written, and the buffer is cut to that.
  uLongf size = compressBound(static_cast<uLong>(body.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, body.data(), static_cast<uLong>(body.size()), level) != Z_OK) return {};
  out.resize(size);
  return out;
}

}  // namespace info_rule_writer_detail

std::vector<uint8_t> InfoRuleWriter::write(const std::vector<RuleFileRecord>& files, const Options& options) {
  using namespace info_rule_writer_detail;
  constexpr uint32_t kHeader = 68, kCounts = 40, kRecord = 32;
  // An entry holds two four-byte fields, so a smaller option is raised to 8; with 12, the last
  // four bytes stay zero.
  const int32_t entrySize = std::max(options.entrySize, 8);
  int64_t counts[10] = {};
  for (const RuleFileRecord& file : files) {
    // A file of a type outside 1 to 10 adds no pages to the counts and gets no page entries, but
    // still has its record in the file table.
    if (file.type >= 1 && file.type <= 10) counts[file.type - 1] += file.pageCount;
  }
  int64_t pageCount = 0;
  for (int64_t c : counts) pageCount += c;
  const uint32_t entriesPosition = kHeader + kCounts;
  const uint32_t entriesLength = static_cast<uint32_t>(pageCount * entrySize);
  // With three pages of 8 bytes the entries start at 68 + 40 = 108 and the table at 108 + 24 =
  // 132.
  const uint32_t tablePosition = entriesPosition + entriesLength;

  std::vector<uint8_t> body;
  for (int64_t c : counts) append32(body, static_cast<uint32_t>(c));
  for (int32_t type = 1; type <= 10; ++type) {
    std::vector<size_t> ofType;
    for (size_t f = 0; f < files.size(); ++f) {
      if (files[f].type == type) ofType.push_back(f);
    }
    // Sorts indexes, not records: the table keeps the caller's order, and an entry finds its
    // record by the original index. Files with equal first pages stay in the caller's order.
    std::stable_sort(ofType.begin(), ofType.end(),
                     [&files](size_t a, size_t b) { return files[a].firstPage < files[b].firstPage; });
    for (size_t f : ofType) {
      for (int32_t page = 1; page <= files[f].pageCount; ++page) {
        const size_t at = body.size();
        body.resize(at + static_cast<size_t>(entrySize), 0);
        put32(body, at, static_cast<uint32_t>(page));
        // With the table at 132, the entries of file 1 point to 132 + 32 = 164.
        put32(body, at + 4, tablePosition + static_cast<uint32_t>(f) * kRecord);
      }
    }
  }
  for (const RuleFileRecord& file : files) {
    const size_t at = body.size();
    body.resize(at + kRecord, 0);
    put32(body, at, static_cast<uint32_t>(file.type));
    put32(body, at + 4, static_cast<uint32_t>(file.firstPage));
    put32(body, at + 8, static_cast<uint32_t>(file.pageCount));
    // The name starts at byte 12 of a 32-byte record, so at most 19 bytes leave the last one zero
    // as its end.
    std::memcpy(body.data() + at + 12, file.name.data(), std::min<size_t>(file.name.size(), 19));
  }
  std::vector<uint8_t> out(kHeader, 0);
  std::memcpy(out.data(), options.magic.data(), std::min<size_t>(options.magic.size(), 4));
  put32(out, 8, static_cast<uint32_t>(entrySize));
  put32(out, 20, static_cast<uint32_t>(pageCount));
  put32(out, 24, static_cast<uint32_t>(files.size()));
  put32(out, 28, kHeader);
  put32(out, 32, kCounts);
  put32(out, 36, entriesPosition);
  put32(out, 40, entriesLength);
  put32(out, 44, tablePosition);
  put32(out, 48, static_cast<uint32_t>(files.size() * kRecord));
  const std::vector<uint8_t> packed = deflated(body, options.level);
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

std::vector<uint8_t> CatalogWriter::write(const std::string& text) {
  using namespace info_rule_writer_detail;
  constexpr size_t kHeader = 48;
  const std::vector<uint8_t> packed = deflated(std::vector<uint8_t>(text.begin(), text.end()), 9);
  std::vector<uint8_t> out(kHeader, 0);
  put64(out, 0, 0x2020);
  put64(out, 8, 1);
  put64(out, 16, 1);
  put64(out, 32, kHeader);
  // The length of the compressed block, not of the text.
  put64(out, 40, packed.size());
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}
