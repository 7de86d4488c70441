/*
 * Converts between BMP files and KitImage. probe() and decode() both start from readHeader(),
 * which checks the length before it reads each part of the headers. decode() then checks the size
 * limits, the pixel format and that all rows are present before it collects the palette and builds
 * the image. encode() writes an uncompressed file with a 40-byte header and copies the stored rows
 * as they are.
 */
#include "platform/media/internal/BmpCodec.h"

#include <algorithm>
#include <cstring>

namespace bmp_codec {

constexpr size_t kFileHeader = 14;

// These readers do not check bounds; callers compare the length first.
uint32_t u16(std::span<const uint8_t> d, size_t at) { return d[at] | (uint32_t(d[at + 1]) << 8); }
uint32_t u32(std::span<const uint8_t> d, size_t at) { return u16(d, at) | (u16(d, at + 2) << 16); }
int32_t i32(std::span<const uint8_t> d, size_t at) { return static_cast<int32_t>(u32(d, at)); }

void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// What the headers say, checked against the file's length.
struct Header {
  // Held in 64 bits so that negating the lowest 32-bit height, -2147483648, does not overflow.
  int64_t width = 0, height = 0;  // height negative: rows top-down
  int bitsPerPixel = 0;
  uint32_t compression = 0;
  size_t headerSize = 0, pixelOffset = 0, paletteOffset = 0, paletteCount = 0, paletteEntrySize = 4;
  uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha for bit fields
};

std::optional<Header> readHeader(std::span<const uint8_t> d) {
  // 26 bytes hold the file header and the smallest info header, enough for the two reads that
  // follow.
  if (d.size() < kFileHeader + 12 || d[0] != 'B' || d[1] != 'M') return std::nullopt;
  Header h;
  h.pixelOffset = u32(d, 10);
  h.headerSize = u32(d, kFileHeader);
  if (h.headerSize != 12 && (h.headerSize < 40 || h.headerSize > 124)) return std::nullopt;
  // Has to precede the field reads below, which rely on the full header being present.
  if (d.size() < kFileHeader + h.headerSize) return std::nullopt;
  const size_t at = kFileHeader;
  if (h.headerSize == 12) {  // the old OS/2 core header: 16-bit sizes, 3-byte palette entries
    h.width = u16(d, at + 4);
    // Sign-extended from 16 bits: 0xFFFE becomes -2, two rows stored top-down.
    h.height = static_cast<int16_t>(u16(d, at + 6));
    h.bitsPerPixel = static_cast<int>(u16(d, at + 10));
    h.paletteEntrySize = 3;
  } else {
    h.width = i32(d, at + 4);
    h.height = i32(d, at + 8);
    h.bitsPerPixel = static_cast<int>(u16(d, at + 14));
    h.compression = u32(d, at + 16);
    h.paletteCount = u32(d, at + 32);
  }
  h.paletteOffset = kFileHeader + h.headerSize;
  if (h.compression == 3) {  // bit fields: in the header from 52 bytes on, else after it
    // Three masks follow a 40-byte header and push the palette back by 12 bytes, from offset 54 to
    // 66.
    if (h.headerSize == 40) {
      if (d.size() < h.paletteOffset + 12) return std::nullopt;
      for (int i = 0; i < 3; ++i) h.masks[i] = u32(d, h.paletteOffset + 4 * i);
      h.paletteOffset += 12;
    } else {
      // A 52-byte header has room for three masks (40 + 4 * 2 + 4 = 52) and a 56-byte one for
      // alpha too; a mask without room stays 0.
      for (int i = 0; i < 4 && size_t(40 + 4 * i + 4) <= h.headerSize; ++i) h.masks[i] = u32(d, at + 40 + 4 * i);
    }
  }
  return h;
}

}  // namespace bmp_codec

std::optional<PixelSize> BmpCodec::probe(std::span<const uint8_t> d) {
  auto h = bmp_codec::readHeader(d);
  if (!h) return std::nullopt;
  // The size as the header claims it; the limits and the pixel data are checked only in decode().
  return PixelSize{h->width, h->height < 0 ? -h->height : h->height};
}

KitImage BmpCodec::decode(std::span<const uint8_t> d) {
  using namespace bmp_codec;
  auto h = readHeader(d);
  if (!h) return {};
  const int64_t height = h->height < 0 ? -h->height : h->height;
  if (!ImageLimits::accept({h->width, height})) return {};
  const int bpp = h->bitsPerPixel;
  const bool plain = h->compression == 0;
  // Bit fields pass only with blue in the lowest byte, then green and red, so the pixels can be
  // taken over without moving channels. An alpha mask of 0 is accepted as well.
  const bool fields = h->compression == 3 && bpp == 32 && h->masks[0] == 0x00FF0000 && h->masks[1] == 0x0000FF00 &&
                      h->masks[2] == 0x000000FF && (h->masks[3] == 0xFF000000 || h->masks[3] == 0);
  if (!(plain && (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32)) && !fields) return {};

  const int width = static_cast<int>(h->width), rows = static_cast<int>(height);
  const size_t rowLength = KitImage::rowLengthFor(width, bpp);
  const size_t size = rowLength * static_cast<size_t>(rows);
  // The offset is tested first so that the subtraction cannot wrap; bytes behind the last row are
  // ignored.
  if (h->pixelOffset > d.size() || d.size() - h->pixelOffset < size) return {};  // cut short

  std::vector<KitImage::PaletteEntry> palette;
  if (bpp <= 8) {
    const size_t most = size_t(1) << bpp;
    // A count of 0 stands for the full palette, 256 entries at 8 bits; a larger claim is cut to
    // that.
    size_t count = h->paletteCount == 0 ? most : std::min(h->paletteCount, most);
    // Entries that would run into the pixels or past the end are not there.
    const size_t room = h->pixelOffset > h->paletteOffset ? (h->pixelOffset - h->paletteOffset) : 0;
    // With pixels at 1078 and the palette at 54, room is 1024 bytes, or 256 entries of 4. As the
    // pixel offset lies within the data, the reads below do too.
    count = std::min(count, room / h->paletteEntrySize);
    for (size_t i = 0; i < count; ++i) {
      const size_t at = h->paletteOffset + i * h->paletteEntrySize;
      palette.push_back({d[at], d[at + 1], d[at + 2]});
    }
  }
  auto pixels = d.subspan(h->pixelOffset, size);
  // A positive height means that the file stores its bottom row first.
  KitImage image = KitImage::createFromArray(pixels, width, rows, bpp, rowLength, h->height > 0);
  if (image.isValid() && bpp <= 8) image.setPalette(std::move(palette));
  return image;
}

std::vector<uint8_t> BmpCodec::encode(const KitImage& image) {
  using namespace bmp_codec;
  if (!image.isValid()) return {};
  const int bpp = image.bitsPerPixel();
  const size_t paletteCount = bpp <= 8 ? size_t(1) << bpp : 0;
  // The headers take 14 + 40 = 54 bytes; an 8-bit image adds 256 * 4 = 1024, so its pixels start
  // at 1078.
  const size_t pixelOffset = kFileHeader + 40 + paletteCount * 4;
  const size_t imageSize = image.rowLength() * static_cast<size_t>(image.height());
  std::vector<uint8_t> out;
  out.reserve(pixelOffset + imageSize);
  out.push_back('B');
  out.push_back('M');
  put32(out, static_cast<uint32_t>(pixelOffset + imageSize));
  put32(out, 0);
  put32(out, static_cast<uint32_t>(pixelOffset));
  put32(out, 40);
  put32(out, static_cast<uint32_t>(image.width()));
  put32(out, static_cast<uint32_t>(image.height()));  // positive: bottom-up, as stored
  // The number of colour planes, which the format fixes at 1.
  put16(out, 1);
  put16(out, static_cast<uint32_t>(bpp));
  put32(out, 0);  // no compression
  put32(out, static_cast<uint32_t>(imageSize));
  // In pixels per metre, across and then down: 72 / 0.0254 is about 2835.
  put32(out, 2835);  // 72 dots per inch
  put32(out, 2835);
  put32(out, static_cast<uint32_t>(paletteCount));
  put32(out, 0);
  for (size_t i = 0; i < paletteCount; ++i) {
    KitImage::PaletteEntry e = image.paletteEntry(static_cast<int>(i));
    // Written for every possible index, so the entries fill exactly the space counted in
    // pixelOffset; the fourth byte is reserved.
    out.insert(out.end(), {e.blue, e.green, e.red, 0});
  }
  out.insert(out.end(), image.bits().begin(), image.bits().end());
  return out;
}
