/*
 * Reads and writes JPEG through libjpeg-turbo, and finds the EXIF orientation with a parser of its
 * own that does not use the library. Library errors do not return normally: they jump to the
 * setjmp branch of the calling method, which destroys the codec object and returns an empty
 * result. Decoding produces native 32-bit pixels at a chosen scale, one row at a time; encoding
 * turns such pixels into RGB rows and collects the output in memory.
 */
#include "platform/media/internal/JpegCodec.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/media/internal/JpegGuard.h"

std::optional<PixelSize> JpegCodec::probe(std::span<const uint8_t> d) {
  jpeg_decompress_struct info;
  JpegGuard guard;
  guard.attach(reinterpret_cast<jpeg_common_struct*>(&info));
  if (setjmp(guard.jump)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, d.data(), static_cast<unsigned long>(d.size()));
  jpeg_read_header(&info, TRUE);
  // Reading the header is enough for the size; no pixels are decoded.
  PixelSize size{info.image_width, info.image_height};
  jpeg_destroy_decompress(&info);
  return size;
}

// A truncated stream decodes as far as it goes (libjpeg fills the rest); a corrupt one
// ends in the guard, and the pixels made so far are freed.
std::optional<PixelBuffer> JpegCodec::decode(std::span<const uint8_t> d, int scaleNum) {
  jpeg_decompress_struct info;
  JpegGuard guard;
  // Both containers are built before setjmp, so a jump back does not leave their scope and bypass
  // their destructors.
  PixelBuffer pixels;
  std::vector<uint8_t> cmykRow;
  guard.attach(reinterpret_cast<jpeg_common_struct*>(&info));
  if (setjmp(guard.jump)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, d.data(), static_cast<unsigned long>(d.size()));
  jpeg_read_header(&info, TRUE);
  // Tested on the full size, before scaling and before the output buffer exists.
  if (!ImageLimits::accept({info.image_width, info.image_height})) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  // libjpeg can turn YCCK into CMYK but neither into RGB, so both are read as CMYK and converted
  // below.
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  // libjpeg-turbo writes B, G, R, 255 straight into the 32-bit pixels.
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  // The result is rounded up: 1001 pixels at scale 4 become 501. output_width and output_height
  // are final only after jpeg_start_decompress, so the buffer is created after it.
  info.scale_num = static_cast<unsigned>(std::clamp(scaleNum, 1, 8));
  info.scale_denom = 8;
  jpeg_start_decompress(&info);
  {  // scoped: no object with a destructor may be live when the guard jumps
    auto buffer = PixelBuffer::createUninitialized(static_cast<int>(info.output_width),
                                                   static_cast<int>(info.output_height));
    if (!buffer) {
      jpeg_destroy_decompress(&info);
      return std::nullopt;
    }
    pixels = std::move(*buffer);
  }
  if (cmyk) cmykRow.resize(static_cast<size_t>(pixels.width()) * 4);
  while (info.output_scanline < info.output_height) {
    uint32_t* out = pixels.row(static_cast<int>(info.output_scanline));
    // Ordinary pictures decode straight into the pixel row; CMYK needs the side buffer first.
    JSAMPROW rows[1] = {cmyk ? cmykRow.data() : reinterpret_cast<JSAMPROW>(out)};
    jpeg_read_scanlines(&info, rows, 1);
    if (!cmyk) continue;
    for (int x = 0; x < pixels.width(); ++x) {  // Adobe writes inverted CMYK
      const uint8_t* p = &cmykRow[static_cast<size_t>(x) * 4];
      // Inverted means 255 is no ink, so multiplying by the black channel darkens: 200 with black
      // 128 gives 200 * 128 / 255 = 100.
      uint32_t r = p[0] * p[3] / 255, g = p[1] * p[3] / 255, b = p[2] * p[3] / 255;
      out[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixels;
}

namespace jpeg_codec {

// Offsets inside the EXIF segment [begin, end); reads past its end give 0.
struct ExifReader {
  std::span<const uint8_t> d;
  size_t end;
  bool little;
  size_t u16(size_t at) const {
    if (at + 2 > end) return 0;
    return little ? d[at] | (size_t(d[at + 1]) << 8) : (size_t(d[at]) << 8) | d[at + 1];
  }
  size_t u32(size_t at) const {
    // Zero for a read outside the segment makes a bad offset look like an empty directory, which
    // ends the search without a special case.
    if (at + 4 > end) return 0;
    return little ? u16(at) | (u16(at + 2) << 16) : (u16(at) << 16) | u16(at + 2);
  }
};

}  // namespace jpeg_codec

ImageOrientation JpegCodec::orientation(std::span<const uint8_t> d) {
  // Skips the two-byte start-of-image marker; segments follow from there.
  size_t pos = 2;
  while (pos + 4 <= d.size() && d[pos] == 0xFF) {
    const uint8_t marker = d[pos + 1];
    // The length counts its own two bytes but not the marker's two, so the segment ends at pos + 2
    // + length. A value under 2 is therefore malformed.
    const size_t length = (size_t(d[pos + 2]) << 8) | d[pos + 3];
    if (marker == 0xDA || length < 2 || pos + 2 + length > d.size()) break;  // image data follows
    const size_t body = pos + 4, end = pos + 2 + length;
    // Fourteen bytes are the six of the identifier plus the eight-byte TIFF header read below.
    if (marker == 0xE1 && end - body >= 14 && std::memcmp(&d[body], "Exif\0\0", 6) == 0) {
      const size_t tiff = body + 6;
      jpeg_codec::ExifReader r{d, end, d[tiff] == 'I'};
      // Offsets in the EXIF data count from the TIFF header, not from the start of the file.
      const size_t ifd = tiff + r.u32(tiff + 4);
      const size_t count = r.u16(ifd);
      // Each entry is 12 bytes after the two-byte count, and it must lie wholly inside the
      // segment: the first one ends at ifd + 14.
      for (size_t i = 0; i < count && ifd + 2 + (i + 1) * 12 <= end; ++i) {
        const size_t entry = ifd + 2 + i * 12;
        if (r.u16(entry) != 0x0112) continue;
        // A 16-bit value sits in the first two bytes of the entry's value field in either byte
        // order, so u16 is right for both.
        const size_t value = r.u16(entry + 8);
        return value >= 1 && value <= 8 ? static_cast<ImageOrientation>(value) : ImageOrientation::Up;
      }
    }
    pos = end;
  }
  return ImageOrientation::Up;
}

std::vector<uint8_t> JpegCodec::encode(PixelView px, double quality) {
  if (px.width <= 0 || px.height <= 0 || !px.data) return {};
  jpeg_compress_struct info;
  JpegGuard guard;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> row(static_cast<size_t>(px.width) * 3);
  guard.attach(reinterpret_cast<jpeg_common_struct*>(&info));
  if (setjmp(guard.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(px.width);
  info.image_height = static_cast<JDIMENSION>(px.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set before this call; the quality comes after,
  // or the defaults would replace it.
  jpeg_set_defaults(&info);
  // Rounds to libjpeg's 0 to 100 scale: 0.85 gives 85. TRUE keeps the quantization tables within
  // baseline limits.
  jpeg_set_quality(&info, static_cast<int>(std::clamp(quality, 0.0, 1.0) * 100 + 0.5), TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Premultiplied pixels: colour over black.
    const uint32_t* p = px.row(static_cast<int>(info.next_scanline));
    for (int x = 0; x < px.width; ++x) {
      // Dropping alpha is all that black needs: half-transparent red 0x80400000 is written as 64,
      // 0, 0.
      row[x * 3] = (p[x] >> 16) & 0xFF;
      row[x * 3 + 1] = (p[x] >> 8) & 0xFF;
      row[x * 3 + 2] = p[x] & 0xFF;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The finish call set the final pointer and size. The memory was allocated by libjpeg and is the
  // caller's to free, so it is copied out first.
  std::vector<uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}
