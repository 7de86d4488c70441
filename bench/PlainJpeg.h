/*
 * Passes pictures between its functions as packed 8-bit RGB, three bytes a pixel and no padding
 * between rows, so the result of decode can go into scale and on into encode. The sizes travel
 * beside the bytes and must match them. Errors go to libjpeg's standard handler, which ends the
 * process, so no call's result is checked.
 */
#pragma once
// Plain libjpeg for the reference twins of the picture benchmarks: decoding to RGB,
// a bilinear scale and encoding at a quality, without any of the client's code.
#include <jpeglib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace plain_jpeg {

inline std::vector<uint8_t> encode(const std::vector<uint8_t>& rgb, int width, int height, int quality) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  // Set before the create call, which can already report an error through it.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  // Null and zero make libjpeg allocate the output itself and enlarge it as needed; the caller
  // then owns it, hence the free after the copy.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; quality comes after, or
  // the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Widened before multiplying so that large pictures do not overflow int. The cast only
    // satisfies the interface, as libjpeg reads the row.
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<size_t>(info.next_scanline) * width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

inline std::vector<uint8_t> decode(const std::vector<uint8_t>& bytes, int& width, int& height) {
  jpeg_decompress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Reading the header picks a default output colour space, so this must follow it and precede the
  // start. A grey picture then also yields three bytes a pixel.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // The output size is settled by jpeg_start_decompress, so it is read only now.
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &rgb[static_cast<size_t>(info.output_scanline) * width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return rgb;
}

inline std::vector<uint8_t> scale(const std::vector<uint8_t>& rgb, int width, int height, int toWidth,
                                      int toHeight) {
  std::vector<uint8_t> out(static_cast<size_t>(toWidth) * toHeight * 3);
  const double sx = static_cast<double>(width) / toWidth, sy = static_cast<double>(height) / toHeight;
  for (int y = 0; y < toHeight; ++y) {
    // Maps pixel centres, not corners: from 4 rows to 2, row 0 lands at 0.5 and mixes source rows
    // 0 and 1 equally, row 1 at 2.5. The upper bound keeps the last rows inside the picture.
    const double fy = std::min((y + 0.5) * sy - 0.5, height - 1.0);
    const int y0 = std::max(0, static_cast<int>(fy)), y1 = std::min(height - 1, y0 + 1);
    // When enlarging, the first position can be negative, such as -0.25 from 2 rows to 4; the
    // weight is then held at zero and row 0 is used alone.
    const double wy = std::max(0.0, fy - y0);
    for (int x = 0; x < toWidth; ++x) {
      const double fx = std::min((x + 0.5) * sx - 0.5, width - 1.0);
      const int x0 = std::max(0, static_cast<int>(fx)), x1 = std::min(width - 1, x0 + 1);
      const double wx = std::max(0.0, fx - x0);
      for (int c = 0; c < 3; ++c) {
        const auto at = [&](int px, int py) { return rgb[(static_cast<size_t>(py) * width + px) * 3 + c]; };
        const double top = at(x0, y0) * (1 - wx) + at(x1, y0) * wx;
        const double bottom = at(x0, y1) * (1 - wx) + at(x1, y1) * wx;
        // The weights add up to one, so the sum stays within a byte; the added half turns
        // truncation into rounding, 15.5 becoming 16.
        out[(static_cast<size_t>(y) * toWidth + x) * 3 + c] = static_cast<uint8_t>(top * (1 - wy) + bottom * wy + 0.5);
      }
    }
  }
  return out;
}

}  // namespace plain_jpeg
