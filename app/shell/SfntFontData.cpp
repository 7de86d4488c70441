/*
 * Builds a font file in memory from a list of tables. assemble writes the header with the search
 * values from directoryFields, then one record per table with its checksum and offset, then the
 * table bytes. The offsets are worked out before any table is written, so the record loop and the
 * byte loop must keep the same order and the same padding.
 */
#include "app/shell/SfntFontData.h"

#include <bit>
#include <cstring>

namespace sfnt_font_data_detail {

void put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
  put16(out, value >> 16);
  put16(out, value & 0xffff);
}

// Adds 3 and clears the two low bits: 5 becomes 8, 8 stays 8, 0 stays 0.
size_t padded(size_t size) { return (size + 3) & ~size_t(3); }

}  // namespace sfnt_font_data_detail

SfntFontData::DirectoryFields SfntFontData::directoryFields(uint16_t tableCount) {
  DirectoryFields fields;
  uint16_t power = 1;
  uint16_t log2 = 0;
  // For 10 tables the loop stops at power 8 and log2 3, which gives searchRange 128, entrySelector
  // 3 and rangeShift 160 − 128 = 32. The product is computed as an int, so doubling 32768 does not
  // wrap.
  while (tableCount > 0 && power * 2 <= tableCount) {
    power *= 2;
    ++log2;
  }
  if (tableCount == 0) power = 0;
  fields.searchRange = static_cast<uint16_t>(16 * power);
  fields.entrySelector = log2;
  fields.rangeShift = static_cast<uint16_t>(16 * tableCount - fields.searchRange);
  return fields;
}

uint32_t SfntFontData::checksum(const uint8_t* bytes, size_t size) {
  uint32_t sum = 0;
  size_t i = 0;
  // A word read whole (one load, not four: a system face is megabytes, summed at a
  // client's first start in a home), its bytes turned big-endian first.
  for (; i + 4 <= size; i += 4) {
    uint32_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
    sum += word;
  }
  // A last partial word counts as if padded with zeros.
  uint32_t word = 0;
  // Trailing bytes 01 02 03 give 0x01020300. The bound check keeps the read inside the buffer,
  // also when no bytes are left.
  for (size_t j = 0; j < 4; ++j) word = word << 8 | (i + j < size ? bytes[i + j] : 0);
  return i < size ? sum + word : sum;
}

std::vector<uint8_t> SfntFontData::assemble(const std::vector<Table>& tables) {
  namespace detail = sfnt_font_data_detail;
  const auto count = static_cast<uint16_t>(tables.size());
  bool cff = false;
  size_t total = kHeaderBytes + kRecordBytes * count;
  for (const auto& table : tables) {
    cff = cff || table.tag == kCffTag;
    total += detail::padded(table.bytes.size());
  }
  std::vector<uint8_t> out;
  out.reserve(total);
  detail::put32(out, cff ? kOpenTypeCffVersion : kTrueTypeVersion);
  const DirectoryFields fields = directoryFields(count);
  detail::put16(out, count);
  detail::put16(out, fields.searchRange);
  detail::put16(out, fields.entrySelector);
  detail::put16(out, fields.rangeShift);
  size_t offset = kHeaderBytes + kRecordBytes * count;
  for (const auto& table : tables) {
    detail::put32(out, table.tag);
    detail::put32(out, checksum(table.bytes.data(), table.bytes.size()));
    detail::put32(out, static_cast<uint32_t>(offset));
    detail::put32(out, static_cast<uint32_t>(table.bytes.size()));
    offset += detail::padded(table.bytes.size());
  }
  for (const auto& table : tables) {
    out.insert(out.end(), table.bytes.begin(), table.bytes.end());
    // Padding the whole output aligns the table just added, because the header and the records (12
    // + 16 × count) already end on a multiple of 4.
    out.resize(detail::padded(out.size()), 0);
  }
  return out;
}
