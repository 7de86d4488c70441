/*
 * Keeps a picture as one heap block laid out like a BMP file (headers, palette, then pixel rows),
 * with the header values held in members too. InitWithDepth has Create build the block and then
 * fills a grey palette; pixel reads, row access and drawing work on the result. Reading a BMP file
 * builds an empty picture of the same size first and copies the file over it.
 */
#include "app/epub/engine/SZImage.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/media/ImageLimits.h"

namespace sz_image_detail {

void put16(uint8_t* at, uint16_t value) {
  at[0] = uint8_t(value);
  at[1] = uint8_t(value >> 8);
}

void put32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}

// Put together byte by byte, low byte first, so neither the alignment of the address nor the byte
// order of the machine matters.
uint16_t get16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

uint32_t get32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// Rounds up to a depth that has a class: 2 to 4 give 4, 5 to 8 give 8, and 16 becomes 24.
int roundedDepth(int bits) {
  if (bits < 2) return 1;
  if (bits < 5) return 4;
  if (bits < 9) return 8;
  if (bits < 25) return 24;
  return 32;
}

// Depth 4 has 16 entries; above 8 bits there is no palette, and every size worked out from the
// entry count relies on that 0.
uint32_t paletteEntriesFor(int bits) { return bits <= 8 ? 1u << bits : 0; }

}  // namespace sz_image_detail

SZImageBase::~SZImageBase() = default;

std::unique_ptr<SZImageBase> SZImageBase::MakeImageOfDepth(int bits) {
  switch (bits) {
    case 1: return std::make_unique<SZImageBit1>();
    case 4: return std::make_unique<SZImageBit4>();
    case 8: return std::make_unique<SZImageBit8>();
    case 24: return std::make_unique<SZImageBit24>();
    case 32: return std::make_unique<SZImageBit32>();
    default: return nullptr;
  }
}

// The block that Init builds must be exactly as long as the file, otherwise the copy would overrun
// it or leave a part unfilled. A file with a shortened palette or trailing bytes is therefore
// refused, and so is a negative height, which InitWithDepth rejects.
std::unique_ptr<SZImageBase> SZImageBase::FromBMPFile(std::span<const uint8_t> file) {
  using namespace sz_image_detail;
  if (file.size() < kFileHeaderSize + kInfoHeaderSize) return nullptr;
  const uint8_t* bytes = file.data();
  if (bytes[0] != 'B' || bytes[1] != 'M' || get32(bytes + 2) != file.size()) return nullptr;
  const uint8_t* info = bytes + kFileHeaderSize;
  const int32_t width = int32_t(get32(info + 4));
  const int32_t height = int32_t(get32(info + 8));
  const int bits = get16(info + 14);
  if ((bits != 1 && bits != 4 && bits != 8 && bits != 24) || get32(info + 16) != 0) return nullptr;
  if (!ImageLimits::accept({width, height})) return nullptr;
  std::unique_ptr<SZImageBase> image = MakeImageOfDepth(bits);
  if (!image || image->Init(width, height) != 1 || image->GetSize() != file.size()) return nullptr;
  std::memcpy(image->m_block.get(), bytes, file.size());
  return image;
}

// The old block goes first, so a refused size or a failed allocation leaves the object without a
// picture rather than with the former one.
uint8_t* SZImageBase::Create(int width, int height, int bits) {
  using namespace sz_image_detail;
  Destroy();
  const int depth = roundedDepth(bits);
  if (width <= 0 || height <= 0) return nullptr;
  const uint64_t area = uint64_t(width) * uint64_t(height);  // below 2^62
  // The area is tested alone first: multiplied by a depth of 32 it could pass 64 bits and wrap to
  // a small number.
  if (area > kMaxBits || area * uint64_t(depth) > kMaxBits) return nullptr;

  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which takes 4 words,
  // so 16 bytes.
  const uint32_t stride = uint32_t((uint64_t(width) * depth + 31) / 32 * 4);
  const uint32_t imageSize = uint32_t(uint64_t(stride) * uint64_t(height));
  const uint32_t entries = paletteEntriesFor(depth);
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 4 * entries;
  const size_t total = size_t(offset) + imageSize;
  // The closing parentheses zero the block, so pixels, row padding and the fourth byte of each
  // palette entry start at 0.
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[total]());
  if (!block) return nullptr;

  m_infoSize = kInfoHeaderSize;
  m_width = width;
  m_height = height;
  m_planes = 1;
  m_bitCount = uint16_t(depth);
  m_compression = 0;
  m_imageSize = imageSize;
  m_xPelsPerMeter = kPixelsPerMetre;
  m_yPelsPerMeter = kPixelsPerMetre;
  m_clrUsed = entries;
  m_clrImportant = 0;
  m_stride = stride;
  m_initWidth = width;
  m_initHeight = height;

  uint8_t* at = block.get();
  at[0] = 'B';
  at[1] = 'M';
  put32(at + 2, uint32_t(total));
  put32(at + 6, 0);
  put32(at + 10, offset);
  uint8_t* info = at + kFileHeaderSize;
  put32(info + 0, m_infoSize);
  put32(info + 4, uint32_t(m_width));
  put32(info + 8, uint32_t(m_height));
  put16(info + 12, m_planes);
  put16(info + 14, m_bitCount);
  put32(info + 16, m_compression);
  put32(info + 20, m_imageSize);
  put32(info + 24, uint32_t(m_xPelsPerMeter));
  put32(info + 28, uint32_t(m_yPelsPerMeter));
  put32(info + 32, m_clrUsed);
  put32(info + 36, m_clrImportant);

  m_block = std::move(block);
  m_pixels = m_block.get() + offset;
  return m_block.get();
}

// Asking again for the size and depth at hand returns 1 without touching the block: old pixels and
// palette stay, so a caller that needs an empty picture must clear it.
int SZImageBase::InitWithDepth(int width, int height, int bits) {
  if (width <= 0 || height <= 0) return 0;
  if (HasBlockOfDepth(bits) && width == m_initWidth && height == m_initHeight) return 1;
  m_initWidth = width;
  m_initHeight = height;
  if (!Create(width, height, bits)) return 0;
  InitGrayPalette();
  return 1;
}

void SZImageBase::InitGrayPalette() {
  // Fewer than two entries would make the divisor below zero or wrap it.
  if (!m_block || m_clrUsed < 2) return;
  // The greys run evenly from 0 to 255: the step is 255 for 2 entries, 17 for 16 and 1 for 256.
  const uint32_t step = 255 / (m_clrUsed - 1);
  uint8_t* palette = m_block.get() + kFileHeaderSize + kInfoHeaderSize;
  for (uint32_t i = 0; i < m_clrUsed; ++i) {
    const uint8_t grey = uint8_t(i * step);
    palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = grey;
  }
}

int SZImageBase::SetGrayPalette(int index, tagmyRGBQUAD colour) {
  if (!m_block || m_clrUsed == 0 || index < 0 || uint32_t(index) >= m_clrUsed) return 0;
  uint8_t* entry = m_block.get() + kFileHeaderSize + kInfoHeaderSize + 4 * size_t(index);
  entry[0] = colour.rgbBlue;
  entry[1] = colour.rgbGreen;
  entry[2] = colour.rgbRed;
  return 1;
}

tagmyRGBQUAD SZImageBase::GetPaletteEntry(int index) const {
  if (!m_block || index < 0 || uint32_t(index) >= m_clrUsed) return {};
  const uint8_t* entry = m_block.get() + kFileHeaderSize + kInfoHeaderSize + 4 * size_t(index);
  return {entry[0], entry[1], entry[2], entry[3]};
}

// An row outside the picture gives null, whereas the pixel readers clamp their coordinates to the
// nearest edge.
uint8_t* SZImageBase::GetBits(int row) {
  if (!m_pixels || row < 0 || row >= m_height) return nullptr;
  return RowAt(row);
}

const uint8_t* SZImageBase::GetBits(int row) const {
  if (!m_pixels || row < 0 || row >= m_height) return nullptr;
  return RowAt(row);
}

// The offset counts bytes from the first pixel byte, padding included. What would run past the end
// is cut: with 1000 image bytes, offset 900 and length 300 copy 100, and that count is returned.
size_t SZImageBase::SetBits(const uint8_t* source, size_t offset, size_t length) {
  if (!m_pixels || source == nullptr || offset >= m_imageSize) return 0;
  const size_t count = std::min(length, size_t(m_imageSize) - offset);
  std::memcpy(m_pixels + offset, source, count);
  return count;
}

// Must give the same total as Create allocates, because FromBMPFile copies that many bytes.
uint32_t SZImageBase::GetSize() const {
  if (!m_block) return 0;
  return kFileHeaderSize + kInfoHeaderSize + 4 * m_clrUsed + m_imageSize;
}

void SZImageBase::Destroy() {
  m_block.reset();
  // Points into the block just freed, so it has to be cleared along with it; width, height and the
  // other members keep their values.
  m_pixels = nullptr;
}

// Returns the palette colour, not the index, which is what lets scalePicture expand pictures of
// low depth to 24 bits.
uint32_t SZImageBit1::GetOriPixel(int x, int y) const {
  if (!HasBlockOfDepth(Depth())) return 0;
  const int index = GetOriPixelIndex(x, y);
  if (index < 0 || uint32_t(index) >= m_clrUsed) return 0;
  return ColorValue(GetPaletteEntry(index));
}

int SZImageBit1::GetOriPixelIndex(int x, int y) const {
  if (!HasBlockOfDepth(1)) return 0;
  x = ClampX(x);
  const uint8_t byte = RowAt(ClampY(y))[x / 8];
  // The leftmost pixel sits in the top bit: x = 10 reads byte 1, shifted right by 5.
  return (byte >> (7 - x % 8)) & 1;
}

int SZImageBit4::GetOriPixelIndex(int x, int y) const {
  if (!HasBlockOfDepth(4)) return 0;
  x = ClampX(x);
  const uint8_t byte = RowAt(ClampY(y))[x / 2];
  // The left pixel of a pair is the high half of the byte: x = 5 reads the low half of byte 2.
  return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

int SZImageBit8::GetOriPixelIndex(int x, int y) const {
  if (!HasBlockOfDepth(8)) return 0;
  return RowAt(ClampY(y))[ClampX(x)];
}

int SZImageBit24::Init(int width, int height) {
  // Tested before InitWithDepth, which overwrites the remembered size. Blending is switched back
  // on just for a new block; a repeated Init leaves the switch as it was.
  if (width > 0 && height > 0 && !(HasBlockOfDepth(24) && width == m_initWidth && height == m_initHeight)) {
    m_blend = true;
  }
  return InitWithDepth(width, height, 24);
}

uint32_t SZImageBit24::GetOriPixel(int x, int y) const {
  if (!HasBlockOfDepth(24)) return 0;
  const uint8_t* p = RowAt(ClampY(y)) + size_t(ClampX(x)) * 3;
  return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

// Draws horizontal and vertical lines only. Returns 1 for a line, 2 when both ends are the same
// point, 0 for a slanted line, which is not drawn, and -1 without pixels. A line wholly outside
// still returns 1.
int SZImageBit24::DrawLine(tagmyPOINT from, tagmyPOINT to, tagmyRGBQUAD colour) {
  if (!m_pixels) return -1;
  // Ends beyond the picture are cut first: the pixels drawn are the same and a line
  // of any length costs at most one row or column.
  if (from.y == to.y) {
    // Rows count opposite to y, so y = 0 is row m_height - 1. The 64 bits keep a very negative y
    // from overflowing the subtraction.
    const int64_t row = int64_t(m_height) - 1 - from.y;
    const bool inside = row >= 0 && row < m_height;
    if (from.x == to.x) {
      if (inside) SetDesPixel(from.x, int(row), colour, 255);
      return 2;
    }
    const int first = std::max(std::min(from.x, to.x), 0);
    const int last = std::min(std::max(from.x, to.x), m_width - 1);
    // A line wholly left or right of the picture ends up with last below first, so the loop does
    // not run.
    for (int x = first; inside && x <= last; ++x) SetDesPixel(x, int(row), colour, 255);
    return 1;
  }
  if (from.x == to.x) {
    const int top = std::max(std::min(from.y, to.y), 0);
    const int bottom = std::min(std::max(from.y, to.y), m_height - 1);
    for (int y = top; y <= bottom; ++y) SetDesPixel(from.x, m_height - 1 - y, colour, 255);
    return 1;
  }
  return 0;
}

int SZImageBit32::Init(int width, int height) {
  if (width > 0 && height > 0 && !(HasBlockOfDepth(32) && width == m_initWidth && height == m_initHeight)) {
    m_blend = true;
  }
  return InitWithDepth(width, height, 32);
}

// All four stored bytes come back, the fourth in the top 8 bits, so a caller that wants only the
// colour must mask it off.
uint32_t SZImageBit32::GetOriPixel(int x, int y) const {
  if (!HasBlockOfDepth(32)) return 0;
  return sz_image_detail::get32(RowAt(ClampY(y)) + size_t(ClampX(x)) * 4);
}
