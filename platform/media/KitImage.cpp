/*
 * Holds a bitmap in its stored form and converts between that form, encoded files and top-down
 * 32-bit pixels. Decoding sends BMP bytes to their own codec and other formats through
 * ImageDecoder, uprightPixels and fromPixels; toPixels goes the opposite way, and filtered
 * resampling passes through both. Failures give an invalid image, which is one with width 0.
 * Stored rows run from the bottom up, so each crossing to or from PixelBuffer flips the row order.
 */
#include "platform/media/KitImage.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageFormat.h"
#include "platform/media/ImageLimits.h"
#include "platform/media/ImageResampler.h"
#include "platform/media/internal/BmpCodec.h"

namespace kit_image {

std::vector<KitImage::PaletteEntry> greyRamp(int bitsPerPixel) {
  const int count = 1 << bitsPerPixel;
  std::vector<KitImage::PaletteEntry> ramp(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Spreads the values evenly from 0 to 255: 4 bits give steps of 17 (0, 17, 34 up to 255), and
    // 1 bit gives just 0 and 255.
    auto v = static_cast<uint8_t>(i * 255 / (count - 1));
    ramp[static_cast<size_t>(i)] = {v, v, v};
  }
  return ramp;
}

// Bytes of a row that hold pixels (the rest is padding).
size_t usedRowBytes(int width, int bitsPerPixel) {
  return (static_cast<size_t>(width) * static_cast<size_t>(bitsPerPixel) + 7) / 8;
}

// Packs blue, green, red bytes with full alpha on top: 0x10, 0x20, 0x30 become 0xFF302010.
uint32_t bgr(const uint8_t* p) { return 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]; }

std::optional<KitImageType> typeOf(ImageFormat format) {
  switch (format.type()) {
    case ImageFormat::Bmp: return KitImageType::Bmp;
    case ImageFormat::Jpeg: return KitImageType::Jpeg;
    case ImageFormat::Png: return KitImageType::Png;
    case ImageFormat::Gif: return KitImageType::Gif;
    case ImageFormat::Tiff: return KitImageType::Tiff;
  }
  return std::nullopt;
}

}  // namespace kit_image

// Checks nothing itself: create and the moving createFromArray test depth, size and buffer length
// before they call it.
KitImage::KitImage(int width, int height, int bitsPerPixel, std::vector<uint8_t> bits)
    : width_(width),
      height_(height),
      bitsPerPixel_(bitsPerPixel),
      rowLength_(rowLengthFor(width, bitsPerPixel)),
      bits_(std::move(bits)) {
  if (bitsPerPixel <= 8) palette_ = kit_image::greyRamp(bitsPerPixel);
}

bool KitImage::supportedDepth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32; }

size_t KitImage::rowLengthFor(int width, int bpp) {
  // Rounds the bits up to whole 32-bit words. Five pixels of 24 bits are 120 bits, so 4 words or
  // 16 bytes, of which 15 hold pixels.
  return (static_cast<size_t>(width) * static_cast<size_t>(bpp) + 31) / 32 * 4;
}

KitImage KitImage::create(int width, int height, int bpp) {
  if (!supportedDepth(bpp) || !ImageLimits::accept({width, height})) return {};
  return KitImage(width, height, bpp, std::vector<uint8_t>(rowLengthFor(width, bpp) * static_cast<size_t>(height)));
}

KitImage KitImage::createFromArray(std::span<const uint8_t> buffer, int width, int height, int bpp, size_t rowLength,
                                   bool bottomUp) {
  const size_t used = kit_image::usedRowBytes(width, bpp);
  // The order of the tests matters: once depth and size have passed, `used` is at least 1, so
  // rowLength cannot be 0 when it divides. Dividing the buffer size, instead of multiplying
  // rowLength by height, keeps a huge rowLength from overflowing. The last row must be present in
  // full, padding included.
  if (!supportedDepth(bpp) || !ImageLimits::accept({width, height}) || rowLength < used ||
      buffer.size() / rowLength < static_cast<size_t>(height)) {
    return {};
  }
  KitImage image = create(width, height, bpp);
  for (int i = 0; i < height; ++i) {
    const int source = bottomUp ? i : height - 1 - i;
    // Copies just the bytes that hold pixels; the padding stays 0 from create, whatever the source
    // had there.
    std::memcpy(image.row(i), buffer.data() + static_cast<size_t>(source) * rowLength, used);
  }
  return image;
}

KitImage KitImage::createFromArray(std::vector<uint8_t>&& buffer, int width, int height, int bpp, size_t rowLength,
                                   bool bottomUp) {
  const bool asStored = bottomUp && supportedDepth(bpp) && ImageLimits::accept({width, height}) &&
                        rowLength == rowLengthFor(width, bpp) &&
                        buffer.size() / rowLength >= static_cast<size_t>(height);
  // The explicit span selects the copying overload.
  if (!asStored) return createFromArray(std::span<const uint8_t>(buffer), width, height, bpp, rowLength, bottomUp);
  // Cuts surplus bytes after the last row, because toPixels scans bits_ to its end for alpha
  // values and would take them for pixels.
  buffer.resize(rowLength * static_cast<size_t>(height));  // shrinking keeps the storage
  return KitImage(width, height, bpp, std::move(buffer));
}

KitImage KitImage::fromPixels(const PixelBuffer& pixels) {
  if (pixels.empty()) return {};
  const bool alpha = pixels.hasAlpha();
  KitImage image = create(pixels.width(), pixels.height(), alpha ? 32 : 24);
  if (!image.isValid()) return {};
  for (int i = 0; i < image.height_; ++i) {
    // PixelBuffer's first row is the top one, while stored row 0 is the bottom one.
    const uint32_t* src = pixels.row(image.height_ - 1 - i);
    uint8_t* dst = image.row(i);
    for (int x = 0; x < image.width_; ++x) {
      // Stored alpha is not premultiplied, so the colours are divided back; without alpha there is
      // nothing to undo.
      const uint32_t c = alpha ? PixelBuffer::unpremultiplied(src[x]) : src[x];
      *dst++ = c & 0xFF;
      *dst++ = (c >> 8) & 0xFF;
      *dst++ = (c >> 16) & 0xFF;
      if (alpha) *dst++ = c >> 24;
    }
  }
  return image;
}

KitImage KitImage::decode(std::span<const uint8_t> bytes, KitImageType type) {
  auto format = ImageFormat::sniff(bytes);
  // A named type must agree with the signature: PNG bytes asked for as Jpeg give an invalid image
  // instead of being decoded anyway.
  if (!format || (type != KitImageType::Detect && kit_image::typeOf(*format) != type)) return {};
  // BMP has to branch off before ImageDecoder, since that route ends in fromPixels, which yields
  // 24 or 32 bits and no palette.
  if (format->type() == ImageFormat::Bmp) return BmpCodec::decode(bytes);
  auto decoded = ImageDecoder::decode(bytes);
  if (!decoded) return {};
  auto upright = uprightPixels(std::move(decoded->pixels), decoded->orientation);
  return upright ? fromPixels(*upright) : KitImage();
}

KitImage::PaletteEntry KitImage::paletteEntry(int index) const {
  // An index without an entry gives black, as does any index on a 24 or 32-bit image, whose
  // palette is empty.
  return index >= 0 && index < paletteSize() ? palette_[static_cast<size_t>(index)] : PaletteEntry{};
}

void KitImage::setPalette(std::vector<PaletteEntry> palette) {
  if (bitsPerPixel_ > 8 || !isValid()) return;
  // The size is made exactly 2^depth so that each value a pixel can hold has an entry: three
  // colours set on a 4-bit image are followed by 13 black ones.
  palette.resize(size_t(1) << bitsPerPixel_);
  palette_ = std::move(palette);
}

uint32_t KitImage::pixelColor(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* r = row(y);
  auto indexed = [&](int index) {
    PaletteEntry e = paletteEntry(index);
    return 0xFF000000u | (uint32_t(e.red) << 16) | (uint32_t(e.green) << 8) | e.blue;
  };
  switch (bitsPerPixel_) {
    // The leftmost pixel sits in the highest bit: x = 10 is in byte 1, shifted down by 5.
    case 1: return indexed((r[x >> 3] >> (7 - (x & 7))) & 1);
    // Even x is the high half of the byte, odd x the low half: x = 5 is the low half of byte 2.
    case 4: return indexed((r[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
    case 8: return indexed(r[x]);
    case 24: return kit_image::bgr(r + static_cast<size_t>(x) * 3);
    default: {
      const uint8_t* p = r + static_cast<size_t>(x) * 4;
      return (uint32_t(p[3]) << 24) | (kit_image::bgr(p) & 0xFFFFFF);
    }
  }
}

std::vector<uint8_t> KitImage::encodeBmp() const { return BmpCodec::encode(*this); }

std::optional<PixelBuffer> KitImage::toPixels() const {
  if (!isValid()) return std::nullopt;
  auto pixels = PixelBuffer::createUninitialized(width_, height_);
  if (!pixels) return std::nullopt;
  // 32-bit files that leave every alpha byte 0 mean "no alpha" (B, G, R, unused).
  bool opaque = bitsPerPixel_ != 32;
  if (!opaque) {
    opaque = true;
    // Starts at the first alpha byte and steps by whole pixels; 32-bit rows have no padding, so
    // each step lands on an alpha. A single non-zero value ends the scan, and the alpha then
    // counts for the whole picture.
    for (size_t i = 3; i < bits_.size() && opaque; i += 4) opaque = bits_[i] == 0;
  }
  // A paletted pixel is a look-up in the palette's colours, made once (a page scan
  // has millions of pixels and at most 256 colours).
  std::array<uint32_t, 256> colours{};
  if (bitsPerPixel_ <= 8) {
    for (int i = 0; i < (1 << bitsPerPixel_); ++i) {
      const PaletteEntry e = paletteEntry(i);
      colours[static_cast<size_t>(i)] = 0xFF000000u | (uint32_t(e.red) << 16) | (uint32_t(e.green) << 8) | e.blue;
    }
  }
  for (int i = 0; i < height_; ++i) {
    const uint8_t* r = row(i);
    // Writes from the last target row upwards, as stored row 0 is the bottom of the picture.
    uint32_t* dst = pixels->row(height_ - 1 - i);
    switch (bitsPerPixel_) {
      case 1:
        for (int x = 0; x < width_; ++x) dst[x] = colours[(r[x >> 3] >> (7 - (x & 7))) & 1];
        break;
      case 4:
        for (int x = 0; x < width_; ++x) dst[x] = colours[(r[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
        break;
      case 8:
        for (int x = 0; x < width_; ++x) dst[x] = colours[r[x]];
        break;
      case 24:
        for (int x = 0; x < width_; ++x, r += 3) dst[x] = kit_image::bgr(r);
        break;
      default:
        for (int x = 0; x < width_; ++x, r += 4) {
          const uint32_t c = (uint32_t(r[3]) << 24) | (kit_image::bgr(r) & 0xFFFFFF);
          // For an opaque picture the alpha is forced to 255; multiplying by the stored zeros
          // would turn it all black and transparent.
          dst[x] = opaque ? (c | 0xFF000000u) : PixelBuffer::premultiplied(c);
        }
    }
  }
  return pixels;
}

KitImage KitImage::resample(int width, int height, KitResampleMode mode) const {
  if (!isValid()) return {};
  if (mode == KitResampleMode::Good) {
    // Filtering needs real colours, as averaging palette indexes would give unrelated ones, so the
    // picture makes a round trip through 32-bit pixels.
    auto pixels = toPixels();
    if (!pixels) return {};
    auto scaled = ImageResampler::resample(pixels->view(), width, height);
    return scaled ? fromPixels(*scaled) : KitImage();
  }
  KitImage out = create(width, height, bitsPerPixel_);
  if (!out.isValid()) return {};
  // Indexes are copied unchanged below, so they need the source's palette in place of the grey
  // ramp from create.
  out.palette_ = palette_;
  const int bpp = bitsPerPixel_;
  for (int y = 0; y < height; ++y) {
    // Takes the source row by rounding down: 10 rows reduced to 4 use rows 0, 2, 5 and 7. As y
    // stays below height, the result stays below height_.
    const uint8_t* src = row(static_cast<int>(int64_t(y) * height_ / height));
    uint8_t* dst = out.row(y);
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>(int64_t(x) * width_ / width);
      if (bpp >= 8) {
        std::memcpy(dst + static_cast<size_t>(x) * (bpp / 8), src + static_cast<size_t>(sx) * (bpp / 8), bpp / 8);
      } else {
        const int perByte = 8 / bpp, mask = (1 << bpp) - 1;
        const int value = (src[sx / perByte] >> ((perByte - 1 - sx % perByte) * bpp)) & mask;
        // The value is ORed into its place beside its neighbours in the byte, which works because
        // create left all bits 0.
        dst[x / perByte] |= static_cast<uint8_t>(value << ((perByte - 1 - x % perByte) * bpp));
      }
    }
  }
  return out;
}

bool KitImage::mix(const KitImage& other, int x, int y) {
  // Colours cannot be written into a paletted target without a palette search, so those depths are
  // refused.
  if (!isValid() || !other.isValid() || bitsPerPixel_ < 24) return false;
  const int bytes = bitsPerPixel_ / 8;
  // The columns of `other` that land inside this image. With width 10 here and 8 there, x = 5
  // gives columns 0 to 4, and x = -3 gives 3 to 7, which land at 0 to 4.
  const int left = std::max(0, -x), right = std::min(other.width_, width_ - x);
  for (int r = std::max(0, -y); r < other.height_ && y + r < height_; ++r) {
    uint8_t* dst = row(y + r);
    if (other.bitsPerPixel_ == bitsPerPixel_) {
      // Without overlap the difference would be 0 or negative, and a negative one would become a
      // huge size for memcpy.
      if (right > left) {
        std::memcpy(dst + static_cast<size_t>(x + left) * bytes, other.row(r) + static_cast<size_t>(left) * bytes,
                    static_cast<size_t>(right - left) * bytes);
      }
      continue;
    }
    for (int c = left; c < right; ++c) {
      // Differing depths go through pixelColor, which counts rows as stored, so r needs no flip.
      // Nothing is blended: alpha is copied to a 32-bit target, as 255 from sources without any,
      // and dropped for a 24-bit one.
      const uint32_t color = other.pixelColor(c, r);
      uint8_t* p = dst + static_cast<size_t>(x + c) * bytes;
      p[0] = color & 0xFF;
      p[1] = (color >> 8) & 0xFF;
      p[2] = (color >> 16) & 0xFF;
      if (bytes == 4) p[3] = color >> 24;
    }
  }
  return true;
}
