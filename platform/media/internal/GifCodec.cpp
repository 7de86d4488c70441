/*
 * Counts and decodes GIF frames in two passes over the same bytes. A walk over the raw blocks
 * first counts the images whose data is fully present, then giflib decodes at most that many
 * through a memory reader. Frames are drawn one after another onto a single screen buffer, and a
 * copy of that screen is stored for each, so a later frame builds on what earlier ones left.
 * Timing, transparency and disposal come from the control extension ahead of an image and are
 * reset after it.
 */
#include "platform/media/internal/GifCodec.h"

#include <algorithm>
#include <cstring>

#include <gif_lib.h>

namespace gif_codec {

// Six bytes of signature and version plus seven of screen descriptor; a global colour table, if
// present, starts at this offset.
constexpr size_t kScreenDescriptorEnd = 13;

// Bit 7 says a table follows and the low three bits give its size: 0x81 means 3 * (2 << 1) = 12
// bytes, four colours.
size_t colorTableSize(uint8_t packed) { return (packed & 0x80) ? 3 * (size_t(2) << (packed & 7)) : 0; }

// Skips a chain of data sub-blocks; false when the file ends inside it.
bool skipSubBlocks(std::span<const uint8_t> d, size_t& pos) {
  while (pos < d.size()) {
    const size_t length = d[pos++];
    if (length == 0) return true;
    // pos is at most d.size() here, so the subtraction cannot wrap, while pos + length is never
    // formed unchecked.
    if (d.size() - pos < length) return false;
    pos += length;
  }
  return false;
}

struct Memory {
  std::span<const uint8_t> bytes;
  size_t pos = 0;
};

int read(GifFileType* gif, GifByteType* out, int length) {
  auto* m = static_cast<Memory*>(gif->UserData);
  // A negative length becomes 0, and a request past the end is cut to what is left; giflib takes
  // the short count as a failed read.
  const size_t n = std::min(static_cast<size_t>(std::max(length, 0)), m->bytes.size() - m->pos);
  std::memcpy(out, m->bytes.data() + m->pos, n);
  m->pos += n;
  return static_cast<int>(n);
}

struct GifFile {
  GifFileType* gif = nullptr;
  ~GifFile() {
    int error = 0;
    if (gif) DGifCloseFile(gif, &error);
  }
};

// Draws one frame's indexes onto the screen; `false` when its data does not decode.
bool drawFrame(GifFileType* gif, PixelBuffer& screen, int transparent) {
  const GifImageDesc& desc = gif->Image;
  // A frame's own colour table wins over the global one. With neither, the rows are still decoded
  // but nothing is drawn.
  const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  std::vector<GifByteType> line(static_cast<size_t>(desc.Width));
  auto drawRow = [&](int row) {
    const int y = desc.Top + row;
    // Returns after the line was decoded, so rows off the screen still use up their data and the
    // next row stays in step.
    if (y < 0 || y >= screen.height()) return;
    uint32_t* out = screen.row(y);
    for (int i = 0; i < desc.Width; ++i) {
      const int x = desc.Left + i, index = line[static_cast<size_t>(i)];
      // Skipped pixels keep what the screen already shows. NO_TRANSPARENT_COLOR is -1, which no
      // index equals.
      if (x < 0 || x >= screen.width() || index == transparent || !map || index >= map->ColorCount) continue;
      const GifColorType& c = map->Colors[index];
      out[x] = 0xFF000000u | (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue;
    }
  };
  if (desc.Interlace) {
    // Interlaced rows arrive in four passes: for a height of 10 they are 0, 8, then 4, then 2, 6,
    // then 1, 3, 5, 7, 9.
    static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int row = kStart[pass]; row < desc.Height; row += kStep[pass]) {
        if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return false;
        drawRow(row);
      }
    }
  } else {
    for (int row = 0; row < desc.Height; ++row) {
      if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return false;
      drawRow(row);
    }
  }
  return true;
}

// Clears to fully transparent, not to the file's background colour, and clips the frame's
// rectangle to the screen.
void clearRect(PixelBuffer& screen, const GifImageDesc& desc) {
  for (int y = std::max(0, desc.Top); y < std::min(screen.height(), desc.Top + desc.Height); ++y) {
    for (int x = std::max(0, desc.Left); x < std::min(screen.width(), desc.Left + desc.Width); ++x) {
      screen.row(y)[x] = 0;
    }
  }
}

}  // namespace gif_codec

std::optional<PixelSize> GifCodec::probe(std::span<const uint8_t> d) {
  if (d.size() < gif_codec::kScreenDescriptorEnd) return std::nullopt;
  return PixelSize{d[6] | (int64_t(d[7]) << 8), d[8] | (int64_t(d[9]) << 8)};
}

size_t GifCodec::completeFrames(std::span<const uint8_t> d) {
  using namespace gif_codec;
  if (d.size() < kScreenDescriptorEnd) return 0;
  size_t pos = kScreenDescriptorEnd + colorTableSize(d[10]);
  size_t frames = 0;
  while (pos < d.size()) {
    const uint8_t introducer = d[pos++];
    if (introducer == 0x21) {  // extension: label, sub-blocks
      if (++pos > d.size() || !skipSubBlocks(d, pos)) break;
    } else if (introducer == 0x2C) {  // image: descriptor, colour table, code size, sub-blocks
      if (d.size() - pos < 9) break;
      // The descriptor's last byte has the same flag and size bits as the screen's. The right side
      // is computed before pos moves, so d[pos + 8] is still that byte.
      pos += 9 + colorTableSize(d[pos + 8]);
      if (pos >= d.size()) break;
      ++pos;
      if (!skipSubBlocks(d, pos)) break;
      // Counted only once the closing zero-length sub-block was found; the compressed data itself
      // may still fail to decode.
      ++frames;
    } else {  // the trailer, or bytes that are no block
      break;
    }
  }
  return frames;
}

std::vector<ImageFrame> GifCodec::decode(std::span<const uint8_t> d, size_t maxFrames) {
  using namespace gif_codec;
  auto screenSize = probe(d);
  if (!screenSize || !ImageLimits::accept(*screenSize)) return {};
  const size_t whole = completeFrames(d);
  if (whole == 0) return {};
  const auto screenPixels = static_cast<size_t>(screenSize->width * screenSize->height);
  // Every stored frame is a full screen, so the screen's size sets the memory cost: one that takes
  // a third of kMaxPixels allows three frames.
  const size_t limit = std::min({maxFrames, whole, std::max<size_t>(1, ImageLimits::kMaxPixels / screenPixels)});

  Memory memory{d};
  int error = 0;
  GifFile file{DGifOpen(&memory, read, &error)};
  if (!file.gif) return {};
  GifFileType* gif = file.gif;
  auto screen = PixelBuffer::create(static_cast<int>(screenSize->width), static_cast<int>(screenSize->height));
  if (!screen) return {};
  std::vector<ImageFrame> frames;
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  while (frames.size() < limit && DGifGetRecordType(gif, &type) != GIF_ERROR && type != TERMINATE_RECORD_TYPE) {
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) break;
      // block[0] is the payload's length and the payload follows it; the control block needs four
      // bytes.
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) DGifExtensionToGCB(block[0], block + 1, &control);
      while (block) {
        // All sub-blocks must be consumed before giflib can read the next record.
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return frames;
      }
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR) break;
      const GifImageDesc desc = gif->Image;
      // A frame may declare a larger size than the screen, and its width sizes the line buffer, so
      // it is checked separately.
      if (!ImageLimits::accept({desc.Width, desc.Height})) break;
      // The copy has to be taken before drawing, since it is what the screen returns to
      // afterwards.
      PixelBuffer before = control.DisposalMode == DISPOSE_PREVIOUS ? screen->clone() : PixelBuffer();
      if (!drawFrame(gif, *screen, control.TransparentColor)) break;
      // Stored before disposal, which affects only the canvas for the next frame. Delays are in
      // hundredths of a second: 10 gives 0.1.
      frames.push_back({screen->clone(), control.DelayTime / 100.0});
      if (control.DisposalMode == DISPOSE_BACKGROUND) clearRect(*screen, desc);
      if (control.DisposalMode == DISPOSE_PREVIOUS) *screen = std::move(before);
      control = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    } else {
      break;
    }
  }
  return frames;
}
