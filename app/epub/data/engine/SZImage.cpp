/*
 * Builds uncompressed BMP images in one heap block and reads and draws pixels directly in it.
 * Create sizes the block, fills in the headers and points m_pixels at the first stored row; Init,
 * FromBMPFile and the pixel methods depend on that layout. The header values live twice, in the
 * block and in members, and the code works from the members. Reads clamp their coordinates and
 * yield 0 without a block. Coverage maps are cut to the picture once per call, then blended row by
 * row, sixteen pixels at a time where SSSE3 is present and one by one otherwise.
 */
#include "app/epub/data/engine/SZImage.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif

#include "platform/media/ImageLimits.h"

namespace sz_image_detail {

// Written byte by byte, low byte first, so neither the alignment of the address nor the byte order
// of the machine matters. The length field at offset 2 is not aligned to 4.
void put16(uint8_t* at, uint16_t value) {
  at[0] = uint8_t(value);
  at[1] = uint8_t(value >> 8);
}

void put32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(value >> (8 * i));
}

uint16_t get16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

uint32_t get32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// In-between depths go up, never down: 2 becomes 4, 16 becomes 24, 25 becomes 32. Zero and
// negative values end up as 1.
int roundedDepth(int bits) {
  if (bits < 2) return 1;
  if (bits < 5) return 4;
  if (bits < 9) return 8;
  if (bits < 25) return 24;
  return 32;
}

// 2, 16 or 256 entries for depths 1, 4 and 8; 24 and 32 bits store colours directly and have none.
uint32_t paletteEntriesFor(int bits) { return bits <= 8 ? 1u << bits : 0; }

// One row of a coverage map: `count` pixels at `pixels`, their alphas at `alphas`;
// the slacks say how many bytes past the run may still be read (alphas) and read and
// written back unchanged (pixels).
struct CoverageRun {
  uint8_t* pixels;
  const uint8_t* alphas;
  int count;
  size_t alphaSlack;
  size_t pixelSlack;
};

// Same formula as SetDesPixel with blending on. It stays inside the run and ignores both slacks.
void blendRunScalar(const CoverageRun& run, tagmyRGBQUAD colour) {
  uint8_t* p = run.pixels;
  for (int i = 0; i < run.count; ++i, p += 3) {
    const unsigned a = run.alphas[i], rest = 255 - a;
    p[0] = SZImageBit24::Div255(a * colour.rgbBlue + rest * p[0]);
    p[1] = SZImageBit24::Div255(a * colour.rgbGreen + rest * p[1]);
    p[2] = SZImageBit24::Div255(a * colour.rgbRed + rest * p[2]);
  }
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen pixels (48 bytes) at a time: each alpha is spread over its pixel's three
// bytes, every byte blended in 16-bit lanes and x / 255 taken as (x × 0x8081) >> 23,
// which is exact up to 255 × 255. Lanes of alpha 0 come out as they went in, so a
// chunk may run past the end of a row where the bytes there may be read and written.
struct Ssse3Colour {
  // Colour bytes widened to 16-bit lanes: index v is the 16-byte third of the chunk, low holds its
  // bytes 0 to 7 and high its bytes 8 to 15.
  __m128i low[3], high[3];
};

__attribute__((target("ssse3"))) Ssse3Colour ssse3Colour(tagmyRGBQUAD c) {
  const char b = char(c.rgbBlue), g = char(c.rgbGreen), r = char(c.rgbRed);
  const __m128i zero = _mm_setzero_si128();
  // 16 is not a multiple of 3, so each third starts on another channel: byte 16 of the chunk is a
  // green one, byte 32 a red one.
  const __m128i pattern[3] = {_mm_setr_epi8(b, g, r, b, g, r, b, g, r, b, g, r, b, g, r, b),
                              _mm_setr_epi8(g, r, b, g, r, b, g, r, b, g, r, b, g, r, b, g),
                              _mm_setr_epi8(r, b, g, r, b, g, r, b, g, r, b, g, r, b, g, r)};
  Ssse3Colour colour;
  for (int v = 0; v < 3; ++v) {
    colour.low[v] = _mm_unpacklo_epi8(pattern[v], zero);
    colour.high[v] = _mm_unpackhi_epi8(pattern[v], zero);
  }
  return colour;
}

// `vectors` (1 to 3) of the chunk's three 16-byte thirds are blended: a tail of at
// most 5 pixels lies in the first, of at most 10 in the first two.
__attribute__((target("ssse3"))) inline void blendChunkSsse3(uint8_t* p, __m128i alphas, const Ssse3Colour& colour,
                                                             int vectors = 3) {
  const __m128i zero = _mm_setzero_si128();
  // Sixteen alphas of 0 change nothing, so the pixels are neither read nor written.
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(alphas, zero)) == 0xFFFF) return;
  const __m128i full = _mm_set1_epi16(255), magic = _mm_set1_epi16(short(0x8081));
  // Shuffle indexes that repeat each alpha three times. Pixel 5 straddles the first two thirds
  // (bytes 15 to 17) and pixel 10 the last two (bytes 30 to 32).
  const __m128i spread[3] = {_mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5),
                             _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10),
                             _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15)};
  for (int v = 0; v < vectors; ++v) {
    const __m128i a = _mm_shuffle_epi8(alphas, spread[v]);
    __m128i* at = reinterpret_cast<__m128i*>(p + 16 * v);
    const __m128i old = _mm_loadu_si128(at);
    const __m128i aLow = _mm_unpacklo_epi8(a, zero), aHigh = _mm_unpackhi_epi8(a, zero);
    // The two products add up to at most 255 × 255 = 65025, so the sum fits an unsigned 16-bit
    // lane.
    __m128i low = _mm_add_epi16(_mm_mullo_epi16(aLow, colour.low[v]),
                                _mm_mullo_epi16(_mm_sub_epi16(full, aLow), _mm_unpacklo_epi8(old, zero)));
    __m128i high = _mm_add_epi16(_mm_mullo_epi16(aHigh, colour.high[v]),
                                 _mm_mullo_epi16(_mm_sub_epi16(full, aHigh), _mm_unpackhi_epi8(old, zero)));
    // The high half of the product is the shift by 16, and 7 more make 23. For 65025 the high half
    // is 32640, and 32640 >> 7 = 255.
    low = _mm_srli_epi16(_mm_mulhi_epu16(low, magic), 7);
    high = _mm_srli_epi16(_mm_mulhi_epu16(high, magic), 7);
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
}

// Whole chunks first, then one tail of 1 to 15 pixels: a run of 20 is one chunk and a tail of 4.
__attribute__((target("ssse3"))) void blendRunSsse3(const CoverageRun& run, const Ssse3Colour& colour) {
  uint8_t* p = run.pixels;
  const uint8_t* alpha = run.alphas;
  int i = 0;
  for (; i + 16 <= run.count; i += 16) {
    blendChunkSsse3(p + 3 * i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i)), colour);
  }
  const int rest = run.count - i;
  if (rest == 0) return;
  // 0xFF for the first `rest` bytes and 0 for the others.
  const __m128i keep = _mm_cmplt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                      _mm_set1_epi8(char(rest)));
  // The tail's bytes rounded up to whole vectors: 5 pixels are 15 bytes and take 1, 6 are 18 bytes
  // and take 2, 11 are 33 bytes and take 3.
  const int vectors = (3 * rest + 15) / 16;
  // A tail of 4 reads 12 alphas past the run and rewrites 16 − 12 = 4 pixel bytes past it; both
  // must lie inside their buffers.
  if (size_t(16 - rest) <= run.alphaSlack && size_t(16 * vectors - 3 * rest) <= run.pixelSlack) {
    // In place: the alphas past the run are masked to 0, and only the thirds that
    // hold the run's pixels are touched.
    const __m128i alphas = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i));
    blendChunkSsse3(p + 3 * i, _mm_and_si128(alphas, keep), colour, vectors);
    return;
  }
  // Through buffers of a whole chunk, so that nothing past the run is touched.
  uint8_t alphas[16] = {};
  // Only the first 3 × rest bytes are filled. The others meet alpha 0 and are never copied back.
  uint8_t pixels[48];
  std::memcpy(alphas, alpha + i, size_t(rest));
  std::memcpy(pixels, p + 3 * i, size_t(3 * rest));
  blendChunkSsse3(pixels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(alphas)), colour, vectors);
  std::memcpy(p + 3 * i, pixels, size_t(3 * rest));
}

// The processor is asked once; later calls return the stored answer.
bool hasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}
#endif

}  // namespace sz_image_detail

SZImageBase::~SZImageBase() = default;

// The object comes without a block; Init must give it a size before pixels can be stored.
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

std::unique_ptr<SZImageBase> SZImageBase::FromBMPFile(std::span<const uint8_t> file) {
  using namespace sz_image_detail;
  // Must come first: the header reads below reach no further than these 54 bytes.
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
  // Init refuses a width or height that is not positive. Equal sizes are what keeps the copy below
  // within the new block, and they also rule out a file with a shortened palette.
  if (!image || image->Init(width, height) != 1 || image->GetSize() != file.size()) return nullptr;
  // Replaces headers, palette and rows together. The members keep the values Create derived from
  // width, height and depth.
  std::memcpy(image->m_block.get(), bytes, file.size());
  return image;
}

// The earlier block goes first, so any failure leaves the object without one. The members change
// only after the allocation has succeeded; until then they still describe the earlier bitmap, and
// a null m_pixels is what marks it as gone.
uint8_t* SZImageBase::Create(int width, int height, int bits) {
  using namespace sz_image_detail;
  Destroy();
  const int depth = roundedDepth(bits);
  if (width <= 0 || height <= 0) return nullptr;
  const uint64_t area = uint64_t(width) * uint64_t(height);  // below 2^62
  // The area is tested alone first, because an area near 2^62 times 32 would overflow 64 bits.
  if (area > kMaxBits || area * uint64_t(depth) > kMaxBits) return nullptr;

  // Row bits rounded up to whole 32-bit words, in bytes: 5 pixels of 24 bits are 120 bits, (120 +
  // 31) / 32 = 4 words, so 16 bytes.
  const uint32_t stride = uint32_t((uint64_t(width) * depth + 31) / 32 * 4);
  const uint32_t imageSize = uint32_t(uint64_t(stride) * uint64_t(height));
  const uint32_t entries = paletteEntriesFor(depth);
  // 62 for 1 bit, 118 for 4, 1078 for 8, and 54 without a palette.
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 4 * entries;
  const size_t total = size_t(offset) + imageSize;
  // The trailing parentheses zero the block, row padding included. A refused allocation gives null
  // instead of an exception.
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
  // Recorded here too, so that an Init with the same size and depth after a direct Create keeps
  // this block.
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

  // m_pixels points into the block and has to be set anew whenever the block changes.
  m_block = std::move(block);
  m_pixels = m_block.get() + offset;
  return m_block.get();
}

// A bad size returns before Create and so spares the earlier block. When Create itself fails there
// is no block left, and the next call tries again even for the same size.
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
  // Fewer than two entries would make the division below one by zero; this is also the way out for
  // 24 and 32 bits.
  if (!m_block || m_clrUsed < 2) return;
  // 255 for 2 entries, 17 for 16 and 1 for 256, so the last entry is white each time.
  const uint32_t step = 255 / (m_clrUsed - 1);
  uint8_t* palette = m_block.get() + kFileHeaderSize + kInfoHeaderSize;
  for (uint32_t i = 0; i < m_clrUsed; ++i) {
    const uint8_t grey = uint8_t(i * step);
    palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = grey;
  }
}

// Writes into the block itself, so the BMP image carries the change at once. The reserved byte
// stays as it was, and the negative test must precede the unsigned comparison.
int SZImageBase::SetGrayPalette(int index, tagmyRGBQUAD colour) {
  if (!m_block || m_clrUsed == 0 || index < 0 || uint32_t(index) >= m_clrUsed) return 0;
  uint8_t* entry = m_block.get() + kFileHeaderSize + kInfoHeaderSize + 4 * size_t(index);
  entry[0] = colour.rgbBlue;
  entry[1] = colour.rgbGreen;
  entry[2] = colour.rgbRed;
  return 1;
}

// An index without an entry gives an all-zero colour, which looks the same as a stored black.
tagmyRGBQUAD SZImageBase::GetPaletteEntry(int index) const {
  if (!m_block || index < 0 || uint32_t(index) >= m_clrUsed) return {};
  const uint8_t* entry = m_block.get() + kFileHeaderSize + kInfoHeaderSize + 4 * size_t(index);
  return {entry[0], entry[1], entry[2], entry[3]};
}

// RowAt checks nothing, so this test is what keeps the pointer inside the pixel area.
uint8_t* SZImageBase::GetBits(int row) {
  if (!m_pixels || row < 0 || row >= m_height) return nullptr;
  return RowAt(row);
}

const uint8_t* SZImageBase::GetBits(int row) const {
  if (!m_pixels || row < 0 || row >= m_height) return nullptr;
  return RowAt(row);
}

// Offsets count stored bytes, padding included, so row r starts at r × stride. The offset test
// keeps the subtraction from wrapping: with 48 bytes, offset 40 and length 20, 8 are copied.
size_t SZImageBase::SetBits(const uint8_t* source, size_t offset, size_t length) {
  if (!m_pixels || source == nullptr || offset >= m_imageSize) return 0;
  const size_t count = std::min(length, size_t(m_imageSize) - offset);
  std::memcpy(m_pixels + offset, source, count);
  return count;
}

uint32_t SZImageBase::GetSize() const {
  if (!m_block) return 0;
  return kFileHeaderSize + kInfoHeaderSize + 4 * m_clrUsed + m_imageSize;
}

// Both pointers are cleared together. Width, height and the other header members keep their last
// values.
void SZImageBase::Destroy() {
  m_block.reset();
  m_pixels = nullptr;
}

// Serves the 4 and 8 bit classes too: Depth and GetOriPixelIndex are virtual, and only the
// unpacking of the index differs.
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
  // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 7 − 2 = 5.
  return (byte >> (7 - x % 8)) & 1;
}

int SZImageBit4::GetOriPixelIndex(int x, int y) const {
  if (!HasBlockOfDepth(4)) return 0;
  x = ClampX(x);
  const uint8_t byte = RowAt(ClampY(y))[x / 2];
  // The left pixel of a pair is the high half: x = 5 is the low half of byte 2.
  return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

int SZImageBit8::GetOriPixelIndex(int x, int y) const {
  if (!HasBlockOfDepth(8)) return 0;
  return RowAt(ClampY(y))[ClampX(x)];
}

int SZImageBit24::Init(int width, int height) {
  // Only a change of size or depth, or a missing block, turns blending back on; an Init that keeps
  // the pixels keeps the switch as well.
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

int SZImageBit24::DrawCoverage(int x, int y, tagmyRGBQUAD colour, const uint8_t* coverage, int width, int rows,
                               int pitch) {
  using sz_image_detail::CoverageRun;
  if (!HasBlockOfDepth(24) || coverage == nullptr || width <= 0 || rows <= 0 || pitch < width) return 0;
  // The columns inside the picture, in 64 bits so that no sum overflows.
  const int64_t first = std::max<int64_t>(x, 0);
  const int64_t end = std::min<int64_t>(int64_t(x) + width, m_width);
  if (first >= end) return 0;
  const int count = int(end - first);
  // Coverage columns cut off on the left: x = −3 with width 10 gives first 0, end 7 on a picture
  // at least that wide, count 7 and skip 3.
  const size_t skip = size_t(first - x);
  // The last row counts without its padding, since a map need not have bytes there: 2 rows of
  // width 5 and pitch 8 are 13 bytes.
  const size_t coverageBytes = size_t(rows - 1) * size_t(pitch) + size_t(width);
  const uint8_t* blockEnd = m_pixels + m_imageSize;
#if defined(__x86_64__) || defined(__i386__)
  const bool simd = m_blend && sz_image_detail::hasSsse3();
  // Every glyph of a run has the same colour: its lanes are spread once.
  thread_local tagmyRGBQUAD spreadColour = {};
  // Kept per thread, so threads drawing in different colours do not overwrite each other's lanes.
  thread_local sz_image_detail::Ssse3Colour simdColour = sz_image_detail::Ssse3Colour();
  thread_local bool spread = false;
  // The reserved byte is left out of the comparison because it has no effect on the lanes.
  if (simd && !(spread && spreadColour.rgbBlue == colour.rgbBlue && spreadColour.rgbGreen == colour.rgbGreen &&
                spreadColour.rgbRed == colour.rgbRed)) {
    simdColour = sz_image_detail::ssse3Colour(colour);
    spreadColour = colour;
    spread = true;
  }
#endif
  int drawn = 0;
  // Rows above the picture are skipped at once, rows below end the loop.
  for (int r = int(std::clamp<int64_t>(-int64_t(y), 0, rows)); r < rows; ++r) {
    const int64_t pageRow = int64_t(y) + r;
    if (pageRow >= m_height) break;
    // Page row 0 is the last stored row, so going down the page moves backwards through the block.
    uint8_t* p = RowAt(int(m_height - 1 - pageRow)) + size_t(first) * 3;
    const size_t offset = size_t(r) * size_t(pitch) + skip;
    // Slack is measured to the end of the whole map and of the whole block, not of the row. Only
    // the last coverage row and the top rows of the picture are likely to run short and need the
    // buffered tail.
    const CoverageRun run = {p, coverage + offset, count, coverageBytes - offset - size_t(count),
                             size_t(blockEnd - (p + 3 * size_t(count)))};
    // Counts pixels inside the picture, those of alpha 0 included.
    drawn += count;
    // Without blending the alphas are ignored, as in SetDesPixel: the whole clipped rectangle gets
    // the colour.
    if (!m_blend) {
      for (uint8_t* at = p; at < p + 3 * size_t(count); at += 3) {
        at[0] = colour.rgbBlue;
        at[1] = colour.rgbGreen;
        at[2] = colour.rgbRed;
      }
      continue;
    }
#if defined(__x86_64__) || defined(__i386__)
    if (simd) {
      sz_image_detail::blendRunSsse3(run, simdColour);
      continue;
    }
#endif
    sz_image_detail::blendRunScalar(run, colour);
  }
  return drawn;
}

int SZImageBit24::DrawLine(tagmyPOINT from, tagmyPOINT to, tagmyRGBQUAD colour) {
  if (!m_pixels) return -1;
  // Ends beyond the picture are cut first: the pixels drawn are the same and a line
  // of any length costs at most one row or column.
  if (from.y == to.y) {
    // In 64 bits, because a strongly negative y would overflow an int here.
    const int64_t row = int64_t(m_height) - 1 - from.y;
    const bool inside = row >= 0 && row < m_height;
    if (from.x == to.x) {
      if (inside) SetDesPixel(from.x, int(row), colour, 255);
      return 2;
    }
    // From x = −5 to 20 on a width of 10 this draws 0 to 9. A line wholly beside the picture gives
    // an empty loop and still answers 1.
    const int first = std::max(std::min(from.x, to.x), 0);
    const int last = std::min(std::max(from.x, to.x), m_width - 1);
    for (int x = first; inside && x <= last; ++x) SetDesPixel(x, int(row), colour, 255);
    return 1;
  }
  if (from.x == to.x) {
    const int top = std::max(std::min(from.y, to.y), 0);
    const int bottom = std::min(std::max(from.y, to.y), m_height - 1);
    // An x outside the picture is not tested beforehand; SetDesPixel turns down each pixel.
    for (int y = top; y <= bottom; ++y) SetDesPixel(from.x, m_height - 1 - y, colour, 255);
    return 1;
  }
  return 0;
}

int SZImageBit32::Init(int width, int height) {
  // The same rule as for 24 bits: the switch goes back on unless the present block is kept.
  if (width > 0 && height > 0 && !(HasBlockOfDepth(32) && width == m_initWidth && height == m_initHeight)) {
    m_blend = true;
  }
  return InitWithDepth(width, height, 32);
}

uint32_t SZImageBit32::GetOriPixel(int x, int y) const {
  if (!HasBlockOfDepth(32)) return 0;
  // The word is returned whole, so the stored alpha is in its top byte, unlike the 24-bit result,
  // where that byte is 0.
  return sz_image_detail::get32(RowAt(ClampY(y)) + size_t(ClampX(x)) * 4);
}
