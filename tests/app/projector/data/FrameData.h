// Reading a mirroring frame back in the tests.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The uncompressed data part of a frame.
inline std::vector<uint8_t> frameData(const uint8_t* bytes, size_t length, bool zip) {
  if (!zip) return {bytes, bytes + length};
  std::vector<uint8_t> out(64 << 20);
  uLongf size = out.size();
  if (uncompress(out.data(), &size, bytes, length) != Z_OK) return {};
  out.resize(size);
  return out;
}
