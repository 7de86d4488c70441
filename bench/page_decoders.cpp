// The page engines against the libraries a plain program would use for the same
// pictures, side by side in one run (the ratio lines after the table):
//   bilevel_page     a 2,480 × 3,508 bi-level text page with the ragged edges of a scan,
//                    decoded whole (readAll), against libtiff's CCITT Group 4 decoder on
//                    the same picture (aim: 1.5 at most);
//   jpeg_lines       a JPEG page decoded row by row (line mode), against libjpeg-turbo's own
//                    scanline decode of the same stream (aim: 1.2 at most);
//   zoom_two_thirds  the fixed-point zoom of that bi-level page to two thirds (whole-pixel
//                    boxes, 24-bit output, as pages with pictures are made), against Cairo's
//                    downscale of the same page with CAIRO_FILTER_GOOD (aim: 2 at most).

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <jpeglib.h>
#include <tiffio.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "app/pagebook/data/englib/CpdgFile.h"
#include "app/pagebook/data/englib/EngBase.h"
#include "app/pagebook/data/englib/EngManagerRead.h"
#include "app/pagebook/data/imageScale/BWImageScalingAlgorithm.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/SamplePages.h"

namespace {

// A row is 2,480 / 8 = 310 bytes of pixels, or 312 once rounded up to whole 32-bit words. Both
// layouts occur below, so a buffer sized for one doesn't fit the other.
constexpr int kWidth = 2480, kHeight = 3508;

// Drawn on the first call and kept, so the page file, the TIFF and the Cairo surface all come from
// one picture and the two sides of a comparison can't drift apart.
const BilevelPicture& textPage() {
  static const BilevelPicture page = SamplePages::scannedTextPage(kWidth, kHeight, 2024);
  return page;
}

const std::vector<uint8_t>& bilevelPageFile() {
  static const std::vector<uint8_t> file = *PageFileWriter::version2(textPage());
  return file;
}

// The page as our decoder hands it to the scaler: bottom row first, 32-bit rows.
const std::vector<uint8_t>& decodedPage() {
  // The steps depend on each other: loading yields the handle the engine is constructed from, and
  // the buffer length is asked for only after the header is parsed. The rows are decoded into
  // `all`, which outlives the local file and manager.
  static const std::vector<uint8_t> bits = [] {
    CpdgFile file;
    EngManagerRead manager;
    const int64_t h = file.LoadPdgFile(bilevelPageFile().data(), static_cast<int64_t>(bilevelPageFile().size()), 0, 0, 0);
    EngBase* engine = manager.constructEng(&file, h);
    engine->parseHeader();
    std::vector<uint8_t> all(static_cast<size_t>(engine->getAllBufLen()));
    engine->readAll(all.data());
    return all;
  }();
  return bits;
}

// --- libtiff: the same picture as a Group 4 TIFF in memory -------------------------

struct MemoryTiff {
  std::vector<uint8_t> bytes;
  // One offset serves reads, writes and seeks, as in an ordinary file.
  toff_t position = 0;
};

// Returns fewer bytes than asked at the end of the buffer: with 100 bytes and position 90, a
// request for 20 copies 10, and the next one returns 0. The inner min keeps the unsigned
// subtraction from wrapping when a seek has gone beyond the end.
tsize_t tiffRead(thandle_t h, tdata_t data, tsize_t size) {
  auto* m = static_cast<MemoryTiff*>(h);
  const tsize_t n = std::min<tsize_t>(size, static_cast<tsize_t>(m->bytes.size() - std::min<toff_t>(m->position, m->bytes.size())));
  std::memcpy(data, m->bytes.data() + m->position, static_cast<size_t>(n));
  m->position += static_cast<toff_t>(n);
  return n;
}
tsize_t tiffWrite(thandle_t h, tdata_t data, tsize_t size) {
  auto* m = static_cast<MemoryTiff*>(h);
  // The buffer grows but never shrinks: 4 bytes written at position 8 of an 8-byte buffer make it
  // 12, while a write over earlier bytes leaves the length alone. libtiff needs the latter to go
  // back and fill in directory offsets.
  if (m->position + size > m->bytes.size()) m->bytes.resize(m->position + size);
  std::memcpy(m->bytes.data() + m->position, data, static_cast<size_t>(size));
  m->position += static_cast<toff_t>(size);
  return size;
}
toff_t tiffSeek(thandle_t h, toff_t offset, int whence) {
  auto* m = static_cast<MemoryTiff*>(h);
  // The offset is unsigned, so a step backwards arrives as a huge number and comes out right
  // through wraparound. The result isn't limited to the buffer's size.
  m->position = whence == SEEK_SET ? offset : whence == SEEK_CUR ? m->position + offset : m->bytes.size() + offset;
  return m->position;
}
// The bytes belong to the caller's MemoryTiff, so closing releases nothing and they can still be
// read after TIFFClose.
int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t h) { return static_cast<MemoryTiff*>(h)->bytes.size(); }
// Zero tells libtiff that the file can't be mapped, which sends its reads through tiffRead and
// leaves tiffUnmap with nothing to undo.
int tiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void tiffUnmap(thandle_t, tdata_t, toff_t) {}

// libtiff keeps the address of `m` as its handle, so `m` has to stay in place until TIFFClose.
// "page" is just the name used in messages.
TIFF* openTiff(MemoryTiff& m, const char* mode) {
  return TIFFClientOpen("page", mode, &m, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize, tiffMap, tiffUnmap);
}

const std::vector<uint8_t>& group4Tiff() {
  static const std::vector<uint8_t> bytes = [] {
    MemoryTiff m;
    TIFF* out = openTiff(m, "w");
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);  // 0 white, as fax codes count
    // One strip holds the whole page, which is why decodeGroup4 can fetch it all by reading strip
    // 0.
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, kHeight);
    std::vector<uint8_t> row(static_cast<size_t>(textPage().stride()));
    for (int y = 0; y < kHeight; ++y) {
      // In our picture a set bit is white, while this TIFF counts 0 as white, so each byte is
      // inverted: eight white pixels, 0xFF, are written as 0x00.
      for (size_t b = 0; b < row.size(); ++b) row[b] = static_cast<uint8_t>(~textPage().row(y)[b]);
      TIFFWriteScanline(out, row.data(), static_cast<uint32_t>(y), 0);
    }
    // Closing writes out the remaining data and the directory, so the bytes may be taken only
    // afterwards.
    TIFFClose(out);
    return m.bytes;
  }();
  return bytes;
}

// Opens the TIFF anew and decodes its single strip into `pixels`, which the caller must already
// have sized to the whole page. A strip that yields any other number of bytes counts as a failure.
bool decodeGroup4(std::vector<uint8_t>& pixels) {
  // MemoryTiff owns its bytes, so every call copies the coded file, and that copy is part of the
  // reference's time.
  MemoryTiff m{group4Tiff(), 0};
  TIFF* in = openTiff(m, "r");
  if (!in) return false;
  const tmsize_t got = TIFFReadEncodedStrip(in, 0, pixels.data(), static_cast<tmsize_t>(pixels.size()));
  TIFFClose(in);
  return got == static_cast<tmsize_t>(pixels.size());
}

// --- the bi-level page -----------------------------------------------------------

void BM_BilevelPage_ours(benchmark::State& state) {
  // Rows are padded to 32 bits here: (2480 + 31) / 32 * 4 = 312 bytes, times 3,508 rows.
  // Allocating once outside the loop keeps the allocation out of the time.
  std::vector<uint8_t> all(static_cast<size_t>(kHeight) * ((kWidth + 31) / 32 * 4));
  for (auto _ : state) {
    CpdgFile file;
    EngManagerRead manager;
    const int64_t h = file.LoadPdgFile(bilevelPageFile().data(), static_cast<int64_t>(bilevelPageFile().size()), 0, 0, 0);
    EngBase* engine = manager.constructEng(&file, h);
    // The tests run left to right, so a null engine is never used and the rows are read only after
    // a parsed header.
    if (!engine || !engine->parseHeader() || !engine->readAll(all.data())) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["coded_bytes"] = static_cast<double>(bilevelPageFile().size());
}

void BM_BilevelPage_reference(benchmark::State& state) {
  std::vector<uint8_t> pixels(static_cast<size_t>(kHeight) * textPage().stride());
  // The same picture: libtiff's rows are ours with black and white swapped.
  if (!decodeGroup4(pixels)) state.SkipWithError("libtiff failed");
  // A sample is enough to show that both sides decode the same picture: rows 0, 97, 194 and so on
  // to 3,492, 37 in all. It runs before the timed loop and costs the result nothing.
  for (int y = 0; y < kHeight; y += 97) {
    for (int b = 0; b < textPage().stride(); ++b) {
      if (static_cast<uint8_t>(~pixels[static_cast<size_t>(y) * textPage().stride() + b]) != textPage().row(y)[b]) {
        state.SkipWithError("libtiff decoded another picture");
        return;
      }
    }
  }
  for (auto _ : state) {
    decodeGroup4(pixels);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["coded_bytes"] = static_cast<double>(group4Tiff().size());
}

BENCHMARK(BM_BilevelPage_ours)->Name("bilevel_page/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BilevelPage_reference)->Name("bilevel_page/reference")->Unit(benchmark::kMillisecond);

// --- the JPEG page ---------------------------------------------------------------

constexpr int kJpegWidth = 1654, kJpegHeight = 2339;  // an A4 page at 200 dpi

// A colour scan: tinted paper, black text, a picture in the upper half.
const std::vector<uint8_t>& jpegStream() {
  static const std::vector<uint8_t> stream = [] {
    const BilevelPicture text = SamplePages::textPage(kJpegWidth, kJpegHeight, 77);
    // The picture is 827 × 584 pixels with its corner at (413, 292), so it covers columns 413 to
    // 1239 and rows 292 to 875. Inside it the text is not drawn, because the picture is tested
    // first.
    const int pw = kJpegWidth / 2, ph = kJpegHeight / 4;
    const std::vector<uint8_t> picture = SamplePages::colourPicture(pw, ph, 5);
    std::vector<uint8_t> rgb(static_cast<size_t>(kJpegWidth) * kJpegHeight * 3);
    for (int y = 0; y < kJpegHeight; ++y) {
      for (int x = 0; x < kJpegWidth; ++x) {
        uint8_t* p = &rgb[(static_cast<size_t>(y) * kJpegWidth + x) * 3];
        const int px = x - kJpegWidth / 4, py = y - kJpegHeight / 8;
        if (px >= 0 && py >= 0 && px < pw && py < ph) {
          std::memcpy(p, &picture[(static_cast<size_t>(py) * pw + px) * 3], 3);
        } else if (text.black(x, y)) {
          p[0] = p[1] = p[2] = 30;
        } else {
          p[0] = 246, p[1] = 240, p[2] = 226;
        }
      }
    }
    return PageFileWriter::jpegStream(rgb.data(), kJpegWidth, kJpegHeight, 3, 85);
  }();
  return stream;
}

// Wraps the very stream the reference reads, so both decoders work on the same coded data.
const std::vector<uint8_t>& jpegPageFile() {
  static const std::vector<uint8_t> file = PageFileWriter::jpegWithHeader(jpegStream(), kJpegWidth, kJpegHeight);
  return file;
}

void BM_JpegLines_ours(benchmark::State& state) {
  // A row takes 1,654 * 3 = 4,962 bytes; the 4 extra leave room for one rounded up to a 32-bit
  // boundary, 4,964.
  std::vector<uint8_t> line(static_cast<size_t>(kJpegWidth) * 3 + 4);
  for (auto _ : state) {
    CpdgFile file;
    EngManagerRead manager;
    const int64_t h = file.LoadPdgFile(jpegPageFile().data(), static_cast<int64_t>(jpegPageFile().size()), 0, 0, 0);
    EngBase* engine = manager.constructEng(&file, h);
    if (!engine || !engine->parseHeader()) state.SkipWithError("open failed");
    // The engine itself ends the loop by returning false, so the count shows whether it delivered
    // exactly the page's height.
    int rows = 0;
    while (engine->readLine(line.data())) ++rows;
    if (rows != kJpegHeight) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(line.data());
  }
}

struct ReferenceJpegError {
  // Must stay the first member: the error handler gets a pointer to `mgr` and casts it back to the
  // whole struct to reach `jump`.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void BM_JpegLines_reference(benchmark::State& state) {
  std::vector<uint8_t> line(static_cast<size_t>(kJpegWidth) * 3);
  for (auto _ : state) {
    jpeg_decompress_struct info;
    ReferenceJpegError error;
    info.err = jpeg_std_error(&error.mgr);
    // libjpeg's own error_exit ends the process. This one jumps back to the setjmp below, which
    // then returns 1 and takes the failure branch.
    error.mgr.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<ReferenceJpegError*>(c->err)->jump, 1); };
    if (setjmp(error.jump)) {
      jpeg_destroy_decompress(&info);
      state.SkipWithError("libjpeg failed");
      break;
    }
    jpeg_create_decompress(&info);
    // The source is not copied, so the stream has to outlive the decompressor; the static in
    // jpegStream sees to that.
    jpeg_mem_src(&info, jpegStream().data(), static_cast<unsigned long>(jpegStream().size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    JSAMPROW row = line.data();
    while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, &row, 1);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(line.data());
  }
}

BENCHMARK(BM_JpegLines_ours)->Name("jpeg_lines/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegLines_reference)->Name("jpeg_lines/reference")->Unit(benchmark::kMillisecond);

// --- the zoom to two thirds ------------------------------------------------------

void BM_ZoomTwoThirds_ours(benchmark::State& state) {
  // Fetched before the loop, so decoding is not counted as zoom time.
  const std::vector<uint8_t>& bits = decodedPage();
  for (auto _ : state) {
    BWImageScalingAlgorithm scaler;
    // Multiplying before dividing matters in integers: 2 * 2480 / 3 is 1653 and 2 * 3508 / 3 is
    // 2338, whereas 2 / 3 first would give 0.
    if (!scaler.Init(bits.data(), kWidth, kHeight, 1, 1, 2 * kWidth / 3, 2 * kHeight / 3, 0, 24) ||
        !scaler.DoZoom1(true)) {
      state.SkipWithError("zoom failed");
    }
    benchmark::DoNotOptimize(scaler.GetBMP());
  }
}

// The page as a Cairo picture: white and black 32-bit pixels.
cairo_surface_t* cairoPage() {
  static cairo_surface_t* surface = [] {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kHeight; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
      // RGB24 pixels take 32 bits each and Cairo ignores the top byte, so only the lower three
      // decide between black and white.
      for (int x = 0; x < kWidth; ++x) row[x] = textPage().black(x, y) ? 0xFF000000u : 0xFFFFFFFFu;
    }
    // Cairo has to be told about pixels written behind its back before it draws from the surface.
    cairo_surface_mark_dirty(s);
    return s;
  }();
  return surface;
}

void BM_ZoomTwoThirds_reference(benchmark::State& state) {
  cairo_surface_t* page = cairoPage();
  const int width = 2 * kWidth / 3, height = 2 * kHeight / 3;
  for (auto _ : state) {
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(target);
    // Each axis has its own factor because the target sizes were rounded down: 1653 / 2480 and
    // 2338 / 3508 differ slightly. The scale has to precede the source, which is fixed to the
    // transformation in force when it is set.
    cairo_scale(cr, static_cast<double>(width) / kWidth, static_cast<double>(height) / kHeight);
    cairo_set_source_surface(cr, page, 0, 0);
    // The filter belongs to the source pattern, so it can be chosen only once the surface has been
    // set as source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Completes any pending drawing before the pixels are looked at directly.
    cairo_surface_flush(target);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    cairo_surface_destroy(target);
  }
}

BENCHMARK(BM_ZoomTwoThirds_ours)->Name("zoom_two_thirds/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomTwoThirds_reference)->Name("zoom_two_thirds/reference")->Unit(benchmark::kMillisecond);

}  // namespace
