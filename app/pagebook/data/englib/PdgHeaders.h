#pragma once

#include <cstdint>
#include <cstring>

// The fixed parts of a page file. Multi-byte numbers are little-endian.
namespace pdg_format {

constexpr uint16_t kMagicJpeg = 0xD8FF;    // FF D8: a bare JPEG stream
constexpr uint16_t kMagicPage = 0x4848;    // "HH"
constexpr uint16_t kVersionJpeg = 0x4A02;  // 02 "J": a JPEG page behind the page header
constexpr uint8_t kPageKindJpeg = 16;
constexpr int kFileHeaderSize = 12;
constexpr int kInfoHeaderSize = 128;
constexpr int kHeaderSize = kFileHeaderSize + kInfoHeaderSize;  // image records start here
constexpr int kImageRecordSize = 20;
constexpr int kV1HeaderBlock = 72;  // read from byte 1
constexpr int kV1DataOffset = 56;

inline uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace pdg_format

// Bytes 0-11 of a version 2 or JPEG page file: "HH" and the version word.
struct tagPDGFileHeader {
  uint8_t bytes[pdg_format::kFileHeaderSize] = {};
  uint16_t magic() const { return pdg_format::u16(bytes); }
  uint16_t version() const { return pdg_format::u16(bytes + 2); }
};

// Bytes 12-139: the page's information header (only these fields are read).
struct tagPDGInfoHeader {
  uint8_t bytes[pdg_format::kInfoHeaderSize] = {};
  uint8_t pageKind() const { return bytes[3]; }
  uint16_t width() const { return pdg_format::u16(bytes + 4); }
  uint16_t height() const { return pdg_format::u16(bytes + 6); }
  uint8_t imageCount() const { return bytes[9]; }
  uint8_t layoutVariant() const { return bytes[10]; }
  uint32_t dataOffset() const { return pdg_format::u32(bytes + 12); }
};

// One embedded picture of a version 2 page: itself a whole page file stored inside
// this one, drawn over the page at (x, y) from the top left.
struct tagPDGImageHeaderShort {
  uint16_t x = 0;
  uint16_t y = 0;
  uint32_t offset = 0;  // absolute position of the embedded page file
  uint32_t length = 0;

  static tagPDGImageHeaderShort fromBytes(const uint8_t* record) {
    tagPDGImageHeaderShort h;
    h.x = pdg_format::u16(record + 4);
    h.y = pdg_format::u16(record + 6);
    h.offset = pdg_format::u32(record + 12);
    h.length = pdg_format::u32(record + 16);
    return h;
  }
};
