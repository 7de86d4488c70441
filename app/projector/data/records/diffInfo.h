#pragma once

#include <cstdint>
#include <vector>

// One mirroring frame: the data part (one JPEG of the whole screen, or the changed
// tiles' JPEGs one after another, zlib-compressed when `zip`) and the tile table.
// Overwritten in place by every frame the builder makes.
struct diffInfo {
  bool zip = false;
  int32_t indexLength = 0;   // bytes of diffData
  int32_t symbolLength = 0;  // bytes of symbolData; 0 for a full frame
  std::vector<uint8_t> diffData;
  std::vector<uint8_t> symbolData;

  // The 9-byte header that precedes the frame on the link: symbolLength, indexLength
  // (signed 32-bit, little-endian) and the zip byte.
  std::vector<uint8_t> header() const {
    std::vector<uint8_t> bytes(9);
    const auto put = [&bytes](size_t at, int32_t value) {
      const auto u = static_cast<uint32_t>(value);
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(u >> (8 * i));
    };
    put(0, symbolLength);
    put(4, indexLength);
    bytes[8] = zip ? 1 : 0;
    return bytes;
  }
};
