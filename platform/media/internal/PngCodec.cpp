/*
 * Converts between PNG files and the premultiplied 32-bit pixels used in memory. Reading goes
 * through libpng's simplified image API after the size in the header has been accepted; writing
 * uses the row API, whose errors jump back to the encoder and whose output is appended to a
 * vector. PNG stores straight alpha, so colours are premultiplied after reading and divided out
 * again before writing.
 */
#include "platform/media/internal/PngCodec.h"

#include <csetjmp>

#include <png.h>

std::optional<PixelSize> PngCodec::probe(std::span<const uint8_t> d) {
  // Eight signature bytes, the chunk's length and type, then width at 16 and height at 20, both
  // big-endian. The signature itself is not compared.
  if (d.size() < 24) return std::nullopt;
  auto be32 = [&](size_t at) {
    return (int64_t(d[at]) << 24) | (int64_t(d[at + 1]) << 16) | (int64_t(d[at + 2]) << 8) | int64_t(d[at + 3]);
  };
  return PixelSize{be32(16), be32(20)};
}

std::optional<PixelBuffer> PngCodec::decode(std::span<const uint8_t> d) {
  // The header's size is checked before libpng allocates the picture.
  auto size = probe(d);
  if (!size || !ImageLimits::accept(*size)) return std::nullopt;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, d.data(), d.size())) return std::nullopt;
  // The buffer is made only if libpng reports the size that was accepted above.
  auto pixels = PixelSize{image.width, image.height} == *size
                    ? PixelBuffer::createUninitialized(static_cast<int>(image.width), static_cast<int>(image.height))
                    : std::nullopt;
  if (!pixels) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_BGRA;  // B, G, R, A bytes: the native 0xAARRGGBB words
  if (!png_image_finish_read(&image, nullptr, pixels->data(), static_cast<png_int_32>(image.width) * 4, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  uint32_t* p = pixels->data();
  // A successful finish call has already released libpng's state, so no png_image_free is needed
  // from here on.
  for (size_t i = 0, n = static_cast<size_t>(image.width) * image.height; i < n; ++i) {
    p[i] = PixelBuffer::premultiplied(p[i]);
  }
  return pixels;
}

namespace png_codec {

void append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void silent(png_structp, png_const_charp) {}

// libpng requires that an error handler never returns; this one resumes at the setjmp in encode().
[[noreturn]] void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace png_codec

std::vector<uint8_t> PngCodec::encode(PixelView px, bool fast) {
  if (px.width <= 0 || px.height <= 0 || !px.data) return {};
  std::vector<uint8_t> out;
  // Built before setjmp, like the output vector, so an error jump does not pass over their
  // destructors.
  std::vector<uint32_t> row(static_cast<size_t>(px.width));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_codec::fail, png_codec::silent);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, png_codec::append, nullptr);
  if (fast) {
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(px.width), static_cast<png_uint_32>(px.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Must be set before the first row is written, or red and blue would be swapped.
  png_set_bgr(png);  // our words are B, G, R, A in memory
  for (int y = 0; y < px.height; ++y) {
    const uint32_t* src = px.row(y);
    for (int x = 0; x < px.width; ++x) row[x] = PixelBuffer::unpremultiplied(src[x]);
    png_write_row(png, reinterpret_cast<png_const_bytep>(row.data()));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}
