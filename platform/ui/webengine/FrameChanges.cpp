/*
 * Compares two pixel buffers row by row and reduces their differences to a short list of
 * rectangles ordered top to bottom. Touching rows that differ grow one rectangle; surplus
 * rectangles are then merged with a neighbour, which may also cover unchanged pixels.
 */
#include "platform/ui/webengine/FrameChanges.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace frame_changes {

namespace {

uint32_t pixelAt(const unsigned char* row, int x) {
  uint32_t pixel;
  std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, sizeof pixel);
  return pixel;
}

PixelRect joined(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

std::vector<PixelRect> between(const unsigned char* before, const unsigned char* after, int width, int height,
                               int stride, size_t most) {
  std::vector<PixelRect> bands;
  if (!before || !after || width <= 0 || height <= 0 || stride < width * 4) return bands;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const unsigned char* a = before + static_cast<size_t>(y) * stride;
    const unsigned char* b = after + static_cast<size_t>(y) * stride;
    // Only the visible pixels count, not the stride's padding. A mismatch here guarantees a
    // differing pixel, which is what stops the two unbounded scans below.
    if (std::memcmp(a, b, rowBytes) == 0) continue;
    int first = 0, last = width - 1;
    while (pixelAt(a, first) == pixelAt(b, first)) ++first;
    while (pixelAt(a, last) == pixelAt(b, last)) --last;
    const PixelRect row{first, y, last - first + 1, 1};
    // A band covering rows 3 and 4 ends at 5, so row 5 extends it and row 6 would start a new one.
    if (!bands.empty() && bands.back().y + bands.back().height == y) bands.back() = joined(bands.back(), row);
    else bands.push_back(row);
  }
  // With 0 the loop would go on to join a lone band with a neighbour it lacks.
  most = std::max<size_t>(1, most);
  while (bands.size() > most) {
    // The bands lie top to bottom: the nearest two are neighbours.
    size_t nearest = 0;
    int smallestGap = height;
    // Bands at rows 0-1, 5 and 7 have gaps 3 and 1, so the last two become rows 5-7. On a tie the
    // upper pair wins.
    for (size_t i = 0; i + 1 < bands.size(); ++i) {
      const int gap = bands[i + 1].y - (bands[i].y + bands[i].height);
      if (gap < smallestGap) {
        smallestGap = gap;
        nearest = i;
      }
    }
    bands[nearest] = joined(bands[nearest], bands[nearest + 1]);
    bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(nearest) + 1);
  }
  return bands;
}

}  // namespace frame_changes
