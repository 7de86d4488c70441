#pragma once

#include <cstdint>
#include <string>
#include <utility>

// The pixel size (width, height) a JPEG's frame header gives; 0 × 0 for anything
// else. Reads only the markers, never the picture.
inline std::pair<int64_t, int64_t> jpegPixelSize(const std::string& bytes) {
  const auto at = [&](size_t n) { return static_cast<unsigned char>(bytes[n]); };
  if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return {0, 0};
  size_t n = 2;
  while (n + 9 < bytes.size()) {
    if (at(n) != 0xFF) return {0, 0};
    const unsigned marker = at(n + 1);
    const size_t length = (static_cast<size_t>(at(n + 2)) << 8) | at(n + 3);
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      return {(static_cast<int64_t>(at(n + 7)) << 8) | at(n + 8), (static_cast<int64_t>(at(n + 5)) << 8) | at(n + 6)};
    if (length < 2) return {0, 0};
    n += 2 + length;
  }
  return {0, 0};
}
