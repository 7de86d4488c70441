/*
 * Scales a pixel view into a new buffer by letting pixman composite the source through a scaling
 * transform and a filter chosen by the reduction.
 */
#include "platform/media/ImageResampler.h"

#include <algorithm>
#include <cstdlib>

#include <pixman.h>

std::optional<PixelBuffer> ImageResampler::resample(PixelView source, int width, int height) {
  if (!source.data || source.width <= 0 || source.height <= 0) return std::nullopt;
  auto out = PixelBuffer::createUninitialized(width, height);
  if (!out) return std::nullopt;
  // pixman only reads the source.
  pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, source.width, source.height,
                                                 const_cast<uint32_t*>(source.data),
                                                 static_cast<int>(source.stride * sizeof(uint32_t)));
  pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, out->data(),
                                                 static_cast<int>(width * sizeof(uint32_t)));
  // Either creation may have failed alone, so the one that succeeded is released before leaving.
  if (!src || !dst) {
    if (src) pixman_image_unref(src);
    if (dst) pixman_image_unref(dst);
    return std::nullopt;
  }
  // pixman's transform maps target coordinates back to the source, hence source over target: 400
  // pixels shrunk to 100 give 4.
  const double sx = double(source.width) / width, sy = double(source.height) / height;
  pixman_transform_t transform;
  pixman_transform_init_scale(&transform, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
  pixman_image_set_transform(src, &transform);
  // Samples that fall beyond the border repeat the edge pixel; without this they would be
  // transparent and the edges would fade.
  pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
  if (sx <= 2 && sy <= 2) {
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  } else {
    int count = 0;
    // One side may be enlarged while the other shrinks, so each factor is held at 1 or more.
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &count, pixman_double_to_fixed(std::max(sx, 1.0)), pixman_double_to_fixed(std::max(sy, 1.0)),
        PIXMAN_KERNEL_LINEAR, PIXMAN_KERNEL_LINEAR, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 1, 1);
    pixman_image_set_filter(src, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, count);
    // pixman keeps its own copy of the parameters, so the array is released here.
    std::free(params);
  }
  pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, width, height);
  pixman_image_unref(src);
  pixman_image_unref(dst);
  return out;
}
