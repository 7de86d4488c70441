#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Encodes a 24-bit R, G, B bitmap whose rows are (width × 3) rounded up to 4 bytes into
// a baseline JPEG of the given quality. With flip the bitmap is stored bottom-up (its
// last row is the picture's top row). The JPEG's buffer grows in 4096-byte steps.
// Empty when the size is 0 or the bitmap is shorter than its rows.
std::vector<uint8_t> bmpToJpg(const uint8_t* bitmap, size_t bitmapSize, uint32_t width, uint32_t height,
                              int quality, bool flip);

// The same JPEG from top-down R, G, B, X pixels (4 bytes a pixel, rows width × 4), as
// the capture hands them over.
std::vector<uint8_t> rgbxToJpg(const uint8_t* pixels, size_t pixelsSize, uint32_t width, uint32_t height,
                               int quality);
// The same of a region of such pixels: `width` × `height` pixels from `pixels` on, its
// rows `stride` bytes apart (a tile of a screen, encoded where it lies).
std::vector<uint8_t> rgbxRegionToJpg(const uint8_t* pixels, size_t stride, uint32_t width, uint32_t height,
                                     int quality);

// The row stride of such a bitmap.
inline size_t bmpRowStride(uint32_t width) { return (static_cast<size_t>(width) * 3 + 3) / 4 * 4; }
