/*
 * Decodes TIFF from memory by giving libtiff a set of callbacks that act as a read-only file.
 * Opening installs quiet handlers and an allocation limit, the size tags are checked against the
 * picture limits, and libtiff then renders the image to 32-bit pixels, which are reordered in
 * place. The memory reader has to outlive the open file, because libtiff keeps its address.
 */
#include "platform/media/internal/TiffCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <tiffio.h>

namespace tiff_codec {

struct Memory {
  std::span<const uint8_t> bytes;
  toff_t pos = 0;
};

tmsize_t readProc(thandle_t h, void* out, tmsize_t size) {
  auto* m = static_cast<Memory*>(h);
  // A seek may leave pos beyond the end. Such reads give 0, and the test also keeps the
  // subtraction below from wrapping.
  if (size <= 0 || m->pos >= m->bytes.size()) return 0;
  const size_t n = std::min(static_cast<size_t>(size), static_cast<size_t>(m->bytes.size() - m->pos));
  std::memcpy(out, m->bytes.data() + m->pos, n);
  m->pos += n;
  return static_cast<tmsize_t>(n);
}

// The file is opened for reading; any attempt to write is reported as failed.
tmsize_t writeProc(thandle_t, void*, tmsize_t) { return -1; }

toff_t seekProc(thandle_t h, toff_t offset, int whence) {
  auto* m = static_cast<Memory*>(h);
  toff_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->bytes.size() : 0;
  // Refuses a sum that would wrap: from base 100, an offset above UINT64_MAX - 100 gives the error
  // value and leaves pos alone.
  if (offset > UINT64_MAX - base) return static_cast<toff_t>(-1);
  m->pos = base + offset;
  return m->pos;
}

int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t h) { return static_cast<Memory*>(h)->bytes.size(); }
// Zero says that mapping is not available, so libtiff goes through readProc.
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}
// A non-zero result marks the message as handled, which keeps libtiff from calling its global
// handlers.
int quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// libtiff silenced, and no single allocation beyond the largest picture we take.
struct TiffFile {
  explicit TiffFile(Memory& memory) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(ImageLimits::kMaxPixels * 4));
    TIFFOpenOptionsSetErrorHandlerExtR(options, quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quiet, nullptr);
    tiff = TIFFClientOpenExt("memory", "rm", &memory, readProc, writeProc, seekProc, closeProc, sizeProc,
                              mapProc, unmapProc, options);
    // The options are needed only during the open call. If that failed, tiff is null and size()
    // returns nothing.
    TIFFOpenOptionsFree(options);
  }
  ~TiffFile() {
    if (tiff) TIFFClose(tiff);
  }
  std::optional<PixelSize> size() const {
    uint32_t width = 0, height = 0;
    if (!tiff || !TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height)) {
      return std::nullopt;
    }
    return PixelSize{width, height};
  }
  TIFF* tiff = nullptr;
};

}  // namespace tiff_codec

std::optional<PixelSize> TiffCodec::probe(std::span<const uint8_t> d) {
  tiff_codec::Memory memory{d};
  return tiff_codec::TiffFile(memory).size();
}

std::optional<PixelBuffer> TiffCodec::decode(std::span<const uint8_t> d) {
  tiff_codec::Memory memory{d};
  tiff_codec::TiffFile file(memory);
  auto size = file.size();
  char message[1024];
  // The order matters: size() is empty for a file that did not open, so the libtiff check is not
  // reached with a null handle. Its message is not used.
  if (!size || !ImageLimits::accept(*size) || !TIFFRGBAImageOK(file.tiff, message)) return std::nullopt;
  auto pixels = PixelBuffer::createUninitialized(static_cast<int>(size->width), static_cast<int>(size->height));
  // Asks for the top row first, as libtiff's default is bottom-up. The final 1 stops at the first
  // read error, so a damaged picture is refused, not returned in part.
  if (!pixels || !TIFFReadRGBAImageOriented(file.tiff, static_cast<uint32_t>(size->width),
                                            static_cast<uint32_t>(size->height), pixels->data(),
                                            ORIENTATION_TOPLEFT, 1)) {
    return std::nullopt;
  }
  // libtiff packs R in the low byte (premultiplied); ours is B.
  uint32_t* p = pixels->data();
  for (size_t i = 0, n = static_cast<size_t>(size->width * size->height); i < n; ++i) {
    // Alpha and green stay in place while red and blue trade positions: 0xFF332211 becomes
    // 0xFF112233.
    p[i] = (p[i] & 0xFF00FF00u) | ((p[i] & 0xFF) << 16) | ((p[i] >> 16) & 0xFF);
  }
  return pixels;
}
