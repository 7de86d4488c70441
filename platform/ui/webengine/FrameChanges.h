#pragma once

#include <cstddef>
#include <vector>

// Where two pictures of one size differ, as a few rectangles of pixels that cover
// every differing pixel: the page host tells the client which part of the page a
// new frame changed, so that only that part of the screen is drawn again.
namespace frame_changes {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The default number of rectangles a frame's changes are told in.
inline constexpr size_t kMostRectangles = 8;

// `before` and `after` hold 32-bit pixels, `height` rows of `width`, each row
// `stride` bytes after the one above. Each band of rows in a row that differ
// becomes one rectangle from its leftmost to its rightmost differing pixel; when
// there are more than `most` bands, the two with the smallest gap between them are
// joined until `most` remain. Empty when every pixel is the same.
std::vector<PixelRect> between(const unsigned char* before, const unsigned char* after, int width, int height,
                               int stride, size_t most = kMostRectangles);

}  // namespace frame_changes
