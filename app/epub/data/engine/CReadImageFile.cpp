/*
 * Recognises a picture's format by its content, measures it and decodes it into an SZImageBase
 * bitmap. ReadSize only measures; ReadImage decodes through KitImage and passes SVG to ReadSvg;
 * ReadImageToDraw decodes a JPEG with a wanted size in mind and leaves other formats to ReadImage.
 * Each returns 0 with the size and bit count in the members, or -1, and checks the size against
 * ImageLimits before it fills a bitmap.
 */
#include "app/epub/data/engine/CReadImageFile.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/epub/data/engine/SZImage.h"
#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageLimits.h"
#include "platform/media/ImageOrientation.h"
#include "platform/media/KitImage.h"

// Each test checks the length before it looks at the bytes, so short or empty input falls through
// to kOther.
int CReadImageFile::GetImageType(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return kBmp;
  if (bytes.size() >= 2 && bytes[0] == 0xFF) {
    switch (bytes[1]) {
      case 0xC0: case 0xC4: case 0xD8: case 0xD9: case 0xDA: case 0xFE:
        return kJpeg;
      default:
        break;
    }
  }
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) return kPng;
  if (bytes.size() >= 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F') return kGif;
  // Markup (after white space or a UTF-8 byte-order mark) that opens an svg element
  // within its first kilobytes: past an XML declaration, comments or a DOCTYPE.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), std::min<size_t>(bytes.size(), 4096));
  // Skips the byte-order mark's three bytes as if they were white space: with EF BB BF ahead of
  // "<?xml", `first` is 3.
  const size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (first != std::string_view::npos && text[first] == '<' && text.find("<svg", first) != std::string_view::npos) {
    return kSvg;
  }
  return kOther;
}

namespace read_image_detail {

// Owns one reference to the handle, so each early return in ReadSvg releases it.
struct SvgHandle {
  RsvgHandle* handle = nullptr;
  ~SvgHandle() {
    if (handle != nullptr) g_object_unref(handle);
  }
};

// The picture's size in pixels at 96 dots per inch: its width and height, else its
// viewBox's; 0 × 0 when it gives neither.
std::pair<int, int> svgSize(RsvgHandle* handle) {
  double width = 0;
  double height = 0;
  // Fails when the size cannot be turned into pixels, as with percentages. An svg with width and
  // height of 100% and a viewBox of 0 0 300 200 then measures 300 × 200.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength w{};
    RsvgLength h{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    if (hasViewBox) {
      width = viewBox.width;
      height = viewBox.height;
    }
  }
  // Written as a negated "in range" test so that NaN, which fails every comparison, is refused as
  // well. It also bounds the values before they are rounded to int.
  if (!(width >= 1 && height >= 1 && width <= ImageLimits::kMaxDimension && height <= ImageLimits::kMaxDimension)) {
    return {0, 0};
  }
  return {int(std::lround(width)), int(std::lround(height))};
}

}  // namespace read_image_detail

int CReadImageFile::ReadImageToDraw(std::span<const uint8_t> bytes, std::unique_ptr<SZImageBase>& slot, int width,
                                    int height) {
  if (GetImageType(bytes) != kJpeg) return ReadImage(bytes, slot, false);
  std::optional<DecodedImage> decoded = ImageDecoder::decodeAtLeast(bytes, {width, height});
  if (!decoded) return -1;
  std::optional<PixelBuffer> upright = uprightPixels(std::move(decoded->pixels), decoded->orientation);
  // Checked after the orientation is applied, because a quarter turn swaps width and height.
  if (!upright || !ImageLimits::accept({upright->width(), upright->height()})) return -1;
  auto picture = std::make_unique<SZImageBit24>();
  if (picture->Init(upright->width(), upright->height()) != 1) return -1;
  // Top-down 32-bit pixels (opaque: JPEG has no transparency) into bottom-up blue,
  // green, red rows.
  for (int y = 0; y < upright->height(); ++y) {
    const uint32_t* from = upright->row(y);
    // The row index is mirrored: in a picture 3 rows high, row 0 goes to row 2.
    uint8_t* to = picture->GetBits(upright->height() - 1 - y);
    for (int x = 0; x < upright->width(); ++x, to += 3) {
      to[0] = uint8_t(from[x]);
      to[1] = uint8_t(from[x] >> 8);
      to[2] = uint8_t(from[x] >> 16);
    }
  }
  // The size of the decoded, upright pixels, which need not equal the size asked for.
  m_width = upright->width();
  m_height = upright->height();
  m_bitCount = 24;
  // Assigned last, so a JPEG that fails leaves the caller's slot as it was.
  slot = std::move(picture);
  return 0;
}

int CReadImageFile::ReadSize(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return -1;
  if (GetImageType(bytes) == kSvg) {
    // ReadSvg returns before it touches the slot when only the size is wanted, so an empty one
    // will do.
    std::unique_ptr<SZImageBase> none;
    return ReadSvg(bytes, none, true);
  }
  const std::optional<PixelSize> size = ImageDecoder::uprightPixelSize(bytes);
  if (!size || !ImageLimits::accept(*size)) return -1;
  m_width = int(size->width);
  m_height = int(size->height);
  // Measuring does not find out the depth, so 0 stands for it here; the SVG branch reports 24.
  m_bitCount = 0;
  return 0;
}

int CReadImageFile::ReadSvg(std::span<const uint8_t> bytes, std::unique_ptr<SZImageBase>& slot, bool infoOnly) {
  read_image_detail::SvgHandle svg;
  // No base file: references to other files are refused, so a book's picture reads
  // nothing beside itself.
  svg.handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), nullptr);
  if (svg.handle == nullptr) return -1;
  const auto [width, height] = read_image_detail::svgSize(svg.handle);
  if (!ImageLimits::accept({width, height})) return -1;
  m_width = width;
  m_height = height;
  m_bitCount = 24;
  if (infoOnly) return 0;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return -1;
  }
  cairo_t* cr = cairo_create(surface);
  // The RGB24 surface has no transparency, so this colour shows wherever the drawing leaves gaps.
  // Cairo takes components from 0 to 1, hence the division.
  cairo_set_source_rgb(cr, m_svgBackground.red / 255.0, m_svgBackground.green / 255.0, m_svgBackground.blue / 255.0);
  cairo_paint(cr);
  const RsvgRectangle viewport{0, 0, double(width), double(height)};
  const gboolean drawn = rsvg_handle_render_document(svg.handle, cr, &viewport, nullptr);
  cairo_destroy(cr);
  // Cairo requires a flush before the surface's memory is read directly.
  cairo_surface_flush(surface);
  int result = -1;
  // Replaces the slot before the drawing's outcome is tested, so after -1 the caller's former
  // picture is gone.
  slot = SZImageBase::MakeImageOfDepth(24);
  if (drawn && slot && slot->Init(width, height) == 1) {
    // Cairo's rows are top first, 4 bytes a pixel (blue, green, red, unused); the
    // bitmap's bottom first, 3 bytes a pixel.
    const uint8_t* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> row(size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
      const uint8_t* from = pixels + size_t(y) * size_t(stride);
      for (int x = 0; x < width; ++x) std::memcpy(&row[size_t(x) * 3], from + size_t(x) * 4, 3);
      // For a height of 3, the top row lands two strides into the bitmap and the last row at
      // offset 0.
      slot->SetBits(row.data(), size_t(height - 1 - y) * slot->GetStride(), row.size());
    }
    result = 0;
  }
  cairo_surface_destroy(surface);
  return result;
}

int CReadImageFile::ReadImage(std::span<const uint8_t> bytes, std::unique_ptr<SZImageBase>& slot, bool infoOnly) {
  if (bytes.empty()) return -1;
  // Stays Detect for a type not recognised above, which leaves the format to the kit.
  KitImageType type = KitImageType::Detect;
  switch (GetImageType(bytes)) {
    case kSvg: return ReadSvg(bytes, slot, infoOnly);
    case kBmp: type = KitImageType::Bmp; break;
    case kJpeg: type = KitImageType::Jpeg; break;
    case kPng: type = KitImageType::Png; break;
    case kGif: type = KitImageType::Gif; break;
    default: break;
  }
  // The kit's decoders refuse a picture beyond the pixel cap before they allocate.
  const KitImage image = KitImage::decode(bytes, type);
  if (!image.isValid() || !ImageLimits::accept({image.width(), image.height()})) return -1;
  m_width = image.width();
  m_height = image.height();
  m_bitCount = image.bitsPerPixel();
  if (infoOnly) return 0;

  // When no bitmap is made for this depth, the caller's own slot is kept and filled instead; a
  // null slot then fails.
  if (std::unique_ptr<SZImageBase> fresh = SZImageBase::MakeImageOfDepth(m_bitCount)) slot = std::move(fresh);
  if (!slot || slot->Init(m_width, m_height) != 1) return -1;
  if (m_bitCount < 24) {
    // One palette entry per possible pixel value: 2 at 1 bit, 256 at 8 bits.
    for (int i = 0; i < (1 << m_bitCount); ++i) {
      const KitImage::PaletteEntry entry = image.paletteEntry(i);
      slot->SetGrayPalette(i, SZImageBase::MakeRGBQuad(entry.red, entry.green, entry.blue));
    }
  }
  // Row by row: the slot's rows and the kit's have the same layout, but a slot of
  // another depth has rows of its own length.
  const size_t rowBytes = std::min<size_t>(image.rowLength(), slot->GetStride());
  // Bounded by both heights, as a slot may hold fewer rows than the picture. Rows keep their index
  // here, unlike in ReadSvg.
  for (int row = 0; row < m_height && row < slot->GetHeight(); ++row) {
    slot->SetBits(image.row(row), size_t(row) * slot->GetStride(), rowBytes);
  }
  return 0;
}
