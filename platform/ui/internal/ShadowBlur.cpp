/*
 * Turns the alpha of an image surface into a blurred mask and paints a colour through it as a
 * shadow. The painting function takes the surface out of a pattern and asks for the blurred copy,
 * whose box widths are worked out from the radius. That copy is cropped, so its device offset
 * carries its place, and whoever asks for it has to destroy it.
 */
#include "platform/ui/internal/ShadowBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ui_internal {

namespace shadow_blur_detail {

struct Boxes {
  int radii[3] = {0, 0, 0};
  int spread() const { return radii[0] + radii[1] + radii[2]; }
};

// Three boxes whose widths (two odd sizes) add up to the Gaussian's variance.
Boxes boxesFor(double radius) {
  const double sigma = radius / 2;
  const int passes = 3;
  // For radius 10, sigma is 5 and the ideal width sqrt(4 * 25 + 1) is about 10.05. Its floor, 10,
  // is even, so lower becomes 9 and upper 11; odd widths keep a box centred on its pixel.
  int lower = static_cast<int>(std::floor(std::sqrt(12 * sigma * sigma / passes + 1)));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double narrow = (12 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes) /
                        (-4.0 * lower - 4);
  // With 9 and 11, narrow is 1.5 and rounds to two passes of width 9 and one of 11: radii 4, 4 and
  // 5, a spread of 13. Radius 0 gives three radii of 0, so nothing is blurred.
  const int lowerPasses = std::clamp(static_cast<int>(std::lround(narrow)), 0, passes);
  Boxes boxes;
  for (int k = 0; k < passes; ++k) boxes.radii[k] = std::max(0, ((k < lowerPasses ? lower : upper) - 1) / 2);
  return boxes;
}

}  // namespace shadow_blur_detail

// Box passes approximate a Gaussian of sigma = radius / 2 (pixels). Only the part
// that can become non-zero is worked on: the box around the source's non-zero alpha,
// widened by the passes' spread (a group as large as the screen around a small
// layer costs the layer's size).
cairo_surface_t* blurredAlpha(cairo_surface_t* source, double radius) {
  // Pending drawing has to reach the pixels before they are read directly.
  cairo_surface_flush(source);
  const int sw = cairo_image_surface_get_width(source), sh = cairo_image_surface_get_height(source);
  cairo_format_t format = cairo_image_surface_get_format(source);
  int sstride = cairo_image_surface_get_stride(source);
  const unsigned char* sdata = cairo_image_surface_get_data(source);
  auto alphaAt = [&](int x, int y) -> unsigned {
    const unsigned char* row = sdata + static_cast<size_t>(y) * sstride;
    return format == CAIRO_FORMAT_A8 ? row[x] : reinterpret_cast<const uint32_t*>(row)[x] >> 24;
  };
  // maxX and maxY stay -1 when no pixel has alpha; the result is then a single transparent pixel.
  int minX = sw, minY = sh, maxX = -1, maxY = -1;
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) {
      if (!alphaAt(x, y)) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  const shadow_blur_detail::Boxes boxes = shadow_blur_detail::boxesFor(radius);
  const int spread = boxes.spread() + 1;
  const int x0 = maxX < 0 ? 0 : std::max(0, minX - spread), y0 = maxY < 0 ? 0 : std::max(0, minY - spread);
  // With columns 40 to 59 set in a source 100 wide and a spread of 14, x0 is 26 and w is 74 - 26 =
  // 48. Blur beyond the source's edges is cut off.
  const int w = maxX < 0 ? 1 : std::min(sw, maxX + spread + 1) - x0;
  const int h = maxY < 0 ? 1 : std::min(sh, maxY + spread + 1) - y0;
  std::vector<float> a(static_cast<size_t>(w) * h), tmp(a.size());
  if (maxX >= 0) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) a[static_cast<size_t>(y) * w + x] = static_cast<float>(alphaAt(x0 + x, y0 + y));
    }
  }
  int r = 0;
  auto pass = [&](std::vector<float>& in, std::vector<float>& out, bool horizontal) {
    int len = horizontal ? w : h, lines = horizontal ? h : w;
    float norm = 1.0f / (2 * r + 1);
    for (int l = 0; l < lines; ++l) {
      auto at = [&](int i) -> float& {
        return horizontal ? in[static_cast<size_t>(l) * w + i] : in[static_cast<size_t>(i) * w + l];
      };
      auto put = [&](int i) -> float& {
        return horizontal ? out[static_cast<size_t>(l) * w + i] : out[static_cast<size_t>(i) * w + l];
      };
      float sum = 0;
      for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < len) ? at(i) : 0;
      for (int i = 0; i < len; ++i) {
        put(i) = sum * norm;
        int add = i + r + 1, drop = i - r;
        if (add < len) sum += at(add);
        if (drop >= 0) sum -= at(drop);
      }
    }
  };
  // The vertical pass writes back into a, so a holds the result after any number of rounds, even
  // when they are all skipped.
  for (int radiusOfPass : boxes.radii) {
    r = radiusOfPass;
    if (r == 0) continue;
    pass(a, tmp, true);
    pass(tmp, a, false);
  }
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  unsigned char* odata = cairo_image_surface_get_data(out);
  int ostride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Rounding in the running sums can leave a value slightly out of range, hence the clamp
      // before the narrowing cast.
      odata[static_cast<size_t>(y) * ostride + x] =
          static_cast<unsigned char>(std::clamp(a[static_cast<size_t>(y) * w + x], 0.0f, 255.0f));
    }
  }
  cairo_surface_mark_dirty(out);
  double ox, oy;
  cairo_surface_get_device_offset(source, &ox, &oy);
  // Pixel (0, 0) of the copy is pixel (x0, y0) of the source, so the offset shrinks by as much to
  // keep both in the same place.
  cairo_surface_set_device_offset(out, ox - x0, oy - y0);
  return out;
}

void paintBlurredShadow(cairo_t* cr, cairo_pattern_t* shape, const UIColor& color, double alpha, double radiusPixels,
                        double dx, double dy) {
  cairo_surface_t* surface = nullptr;
  // The surface still belongs to the pattern and is not destroyed here.
  if (cairo_pattern_get_surface(shape, &surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
    return;
  }
  cairo_surface_t* blurred = blurredAlpha(surface, std::max(0.0, radiusPixels));
  cairo_save(cr);
  // dx and dy are device pixels, so the user's matrix must not scale or turn them.
  cairo_identity_matrix(cr);
  cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha() * alpha);
  cairo_mask_surface(cr, blurred, dx, dy);
  cairo_restore(cr);
  cairo_surface_destroy(blurred);
}

}  // namespace ui_internal
