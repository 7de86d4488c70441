#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An sfnt font file (TrueType or OpenType) assembled from a face's tables, as the
// text-book engine reads fonts from files: the 12-byte header, one 16-byte record
// per table in the order given, then the tables, each padded with zeros to a
// multiple of 4. Every number is big-endian.
class SfntFontData {
 public:
  struct Table {
    uint32_t tag = 0;
    std::vector<uint8_t> bytes;  // empty for a table that could not be read
  };
  struct DirectoryFields {
    uint16_t searchRange = 0;    // 16 × the largest power of two not above the count
    uint16_t entrySelector = 0;  // log2 of that power
    uint16_t rangeShift = 0;     // 16 × count − searchRange
  };

  static constexpr uint32_t kTrueTypeVersion = 0x00010000;
  static constexpr uint32_t kOpenTypeCffVersion = 0x4F54544F;  // "OTTO"
  static constexpr uint32_t kCffTag = 0x43464620;               // "CFF "
  static constexpr size_t kHeaderBytes = 12;
  static constexpr size_t kRecordBytes = 16;

  // "OTTO" when one of the tables is "CFF ", else 00 01 00 00.
  static std::vector<uint8_t> assemble(const std::vector<Table>& tables);
  static DirectoryFields directoryFields(uint16_t tableCount);
  // The wrapping sum of the big-endian 32-bit words over the bytes padded to 4.
  static uint32_t checksum(const uint8_t* bytes, size_t size);
};
