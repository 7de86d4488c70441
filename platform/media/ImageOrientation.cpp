/*
 * Turns stored pixels upright by walking the target and fetching, for each target pixel, the
 * stored pixel that belongs there.
 */
#include "platform/media/ImageOrientation.h"

bool orientationSwapsSides(ImageOrientation o) {
  return o == ImageOrientation::LeftMirrored || o == ImageOrientation::Right ||
         o == ImageOrientation::RightMirrored || o == ImageOrientation::Left;
}

std::optional<PixelBuffer> uprightPixels(PixelBuffer pixels, ImageOrientation o) {
  if (o == ImageOrientation::Up) return pixels;
  const int w = pixels.width(), h = pixels.height();
  const bool swap = orientationSwapsSides(o);
  auto out = PixelBuffer::createUninitialized(swap ? h : w, swap ? w : h);
  if (!out) return std::nullopt;
  for (int dy = 0; dy < out->height(); ++dy) {
    uint32_t* dst = out->row(dy);
    for (int dx = 0; dx < out->width(); ++dx) {
      // dx and dy are upright coordinates, sx and sy stored ones. With Right and a stored picture
      // 3 wide and 2 high, the target is 2 by 3, and its pixel (0, 0) comes from stored (0, 1):
      // the bottom left corner moves to the top left.
      int sx = dx, sy = dy;
      switch (o) {
        case ImageOrientation::Up: break;
        case ImageOrientation::UpMirrored: sx = w - 1 - dx; break;
        case ImageOrientation::Down: sx = w - 1 - dx; sy = h - 1 - dy; break;
        case ImageOrientation::DownMirrored: sy = h - 1 - dy; break;
        case ImageOrientation::LeftMirrored: sx = dy; sy = dx; break;
        case ImageOrientation::Right: sx = dy; sy = h - 1 - dx; break;
        case ImageOrientation::RightMirrored: sx = w - 1 - dy; sy = h - 1 - dx; break;
        case ImageOrientation::Left: sx = w - 1 - dy; sy = dx; break;
      }
      dst[dx] = pixels.row(sy)[sx];
    }
  }
  return out;
}
