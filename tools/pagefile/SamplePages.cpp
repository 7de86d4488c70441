/*
 * Generates repeatable test pictures from a seed: bilevel text pages, a roughened variant, and
 * colour and grey images. Each generator starts its own Random, and the picture depends on the
 * order of draws, so adding or moving a draw changes everything after it. scannedTextPage works on
 * textPage's result, and greyPicture on colourPicture's.
 */
#include "tools/pagefile/SamplePages.h"

#include <algorithm>
#include <cmath>

namespace sample_pages_detail {

struct Random {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so they are dropped before
    // callers take remainders.
    return state >> 8;
  }
  // Both ends are included: between(2, 4) takes a remainder of 3 and gives 2, 3 or 4. high must
  // not be below low.
  int between(int low, int high) { return low + static_cast<int>(next() % static_cast<uint32_t>(high - low + 1)); }
};

// One glyph in a cell of `size` pixels: a few strokes, as the letters of a scan are.
void glyph(BilevelPicture& page, int x, int y, int size, Random& random) {
  const int stroke = std::max(1, size / 9);
  const int strokes = random.between(2, 4);
  for (int s = 0; s < strokes; ++s) {
    switch (random.next() % 4) {
      case 0: page.fill(x + random.between(0, size - stroke), y, stroke, size); break;              // upright
      case 1: page.fill(x, y + random.between(0, size - stroke), size, stroke); break;              // across
      case 2: page.fill(x + random.between(0, size / 2), y + size / 2, size / 2, stroke); break;     // half
      default:
        for (int k = 0; k < size; ++k) page.fill(x + k, y + k, stroke, stroke);  // slanting
        break;
    }
  }
}

}  // namespace sample_pages_detail

namespace SamplePages {

BilevelPicture textPage(int width, int height, uint32_t seed) {
  using namespace sample_pages_detail;
  BilevelPicture page(width, height);
  Random random{seed ? seed : 1};
  const int margin = std::max(width / 12, 2);
  // At width 600 the margin is 50, a cell 10, the advance 12 and the line pitch 20; the minimums
  // keep tiny pages from getting empty cells.
  const int size = std::max(width / 60, 3);  // glyph cell
  const int advance = size + size / 4;
  const int lineHeight = size * 2;
  for (int y = margin; y + size < height - margin; y += lineHeight) {
    if (random.next() % 9 == 0) continue;  // a paragraph break
    int x = margin + (random.next() % 5 == 0 ? 2 * advance : 0);
    const int lineEnd = width - margin - (random.next() % 4 == 0 ? random.between(0, width / 3) : 0);
    while (x + size < lineEnd) {
      const int letters = random.between(1, 7);
      for (int l = 0; l < letters && x + size < lineEnd; ++l, x += advance) glyph(page, x, y, size, random);
      // The letter loop has already moved past the last letter, so this leaves one whole cell
      // blank.
      x += advance;  // space between words
    }
  }
  return page;
}

BilevelPicture scannedTextPage(int width, int height, uint32_t seed) {
  using namespace sample_pages_detail;
  const BilevelPicture clean = textPage(width, height, seed);
  BilevelPicture page = clean;
  Random random{seed * 7 + 1};
  for (int y = 1; y + 1 < height; ++y) {
    for (int x = 1; x + 1 < width; ++x) {
      // Edges are read from the untouched copy, so a flipped pixel can't create new edges. The
      // outermost pixels are skipped because they lack a neighbour.
      const bool black = clean.black(x, y);
      const bool edge = clean.black(x - 1, y) != black || clean.black(x + 1, y) != black ||
                        clean.black(x, y - 1) != black || clean.black(x, y + 1) != black;
      if (edge && random.next() % 3 == 0) page.setBlack(x, y, !black);
    }
  }
  return page;
}

std::vector<uint8_t> colourPicture(int width, int height, uint32_t seed) {
  using namespace sample_pages_detail;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  Random random{seed ? seed : 1};
  const int cx = random.between(0, std::max(width - 1, 0)), cy = random.between(0, std::max(height - 1, 0));
  // At least 1, since the green channel divides by it.
  const int radius = std::max(std::min(width, height) / 3, 1);
  const uint8_t tint = static_cast<uint8_t>(random.between(40, 200));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      const double d = std::hypot(x - cx, y - cy);
      const bool inside = d < radius;
      p[0] = static_cast<uint8_t>(inside ? 230 : 255 * x / std::max(width, 1));
      // Green rises from 120 at the disc's centre to just under 220 at its rim.
      p[1] = static_cast<uint8_t>(inside ? 120 + 100 * (d / radius) : tint);
      p[2] = static_cast<uint8_t>(255 * y / std::max(height, 1));
    }
  }
  return rgb;
}

std::vector<uint8_t> greyPicture(int width, int height, uint32_t seed) {
  const std::vector<uint8_t> rgb = colourPicture(width, height, seed);
  std::vector<uint8_t> grey(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < grey.size(); ++i) {
    // The weights add up to 100, so white stays 255 and the result fits a byte.
    grey[i] = static_cast<uint8_t>((rgb[3 * i] * 30 + rgb[3 * i + 1] * 59 + rgb[3 * i + 2] * 11) / 100);
  }
  return grey;
}

}  // namespace SamplePages
