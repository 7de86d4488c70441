// A long PDF's last page shown again after the file changed on disk, at 200, 2,000 and
// 20,000 pages (1x, 10x, 100x). The file is replaced by a version that differs (each
// version's last page says which it is) before every run, outside the time, and the
// page is then made as the reader makes it: the document opened anew on the file
// (the readers' recent documents know a changed file by its size and time), the last
// page's boxes read and the page drawn at phone size (640 pixels wide) through the
// platform's PDF drawing ("drawn"), or rasterised by the PDF kit as the thumbnails
// and covers are ("rasterised"). The cost of a run should stay flat as the document
// grows. Each beside the same files written with their cross-references in a stream
// and their plain objects in object streams, as most writers since PDF 1.5 do
// ("…_streams").
// Page turns: a book of 240 pages of text in an embedded TrueType font, opened once
// and drawn a page after another as the reader turns them (one page a run, from the
// first to the last and again), and read through in one run. Files live in $QM_BENCH_DIR (default /dev/shm).

#include <benchmark/benchmark.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "bench/support/ScratchFolders.h"
#include "platform/kits/document/CGPDFDocument.h"
#include "platform/kits/pdf/PdfKitDocument.h"
#include "platform/kits/pdf/PdfKitRasterizer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "tests/platform/kits/document/PdfStreamFixtures.h"

namespace {

constexpr double kPageWidth = 595, kPageHeight = 842;  // A4 in points
constexpr int kPixelsWide = 640;
const double kDpi = kPixelsWide * 72.0 / kPageWidth;

// `pages` pages, each with its number, a line of text and a box; the last one also
// says which version of the file it is.
std::string writePdf(const std::string& path, int pages, char version) {
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (int page = 1; page <= pages; ++page) {
    cairo_set_font_size(cr, 28);
    cairo_move_to(cr, 60, 90);
    const std::string title = "Page " + std::to_string(page) + (page == pages ? std::string(" ") + version : "");
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, 60, 130);
    cairo_show_text(cr, "Every page of a long document keeps a record in the file's page tree.");
    cairo_rectangle(cr, 60 + (page % 11) * 30, 200, 120, 80);
    cairo_fill(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return path;
}

struct Files {
  std::string shown, spare[2];  // the book's file; where each version waits while the other is shown
  int current = -1;
};

// The file at `path` rewritten with a cross-reference stream and object streams.
std::string withStreams(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << pdf_stream_fixtures::withXrefStream(text.str());
  return path;
}

Files& files(int pages, bool streams = false) {
  static std::map<std::pair<int, bool>, Files> made;
  Files& f = made[{pages, streams}];
  if (f.shown.empty()) {
    const std::string folder = bench_support::ScratchFolders::make("qm-bench-pdf-pages");
    f.spare[0] = writePdf(folder + "/a.pdf", pages, 'A');
    f.spare[1] = writePdf(folder + "/b.pdf", pages, 'B');
    if (streams) withStreams(f.spare[0]), withStreams(f.spare[1]);
    f.shown = folder + "/book.pdf";
  }
  return f;
}

// The file changes on disk: the other version takes its place, renamed over it as
// a finished download or an atomic write puts it there (no bytes are copied, so the
// caches the run starts with do not depend on the file's length).
void change(benchmark::State& state, Files& f) {
  state.PauseTiming();
  const int next = f.current == 0 ? 1 : 0;
  if (f.current >= 0) std::filesystem::rename(f.shown, f.spare[f.current]);
  std::filesystem::rename(f.spare[next], f.shown);
  f.current = next;
  state.ResumeTiming();
}

[[gnu::noinline]] bool drawPage(const CGPDFDocumentRef& document, size_t number) {
  const CGPDFPageRef page = CGPDFDocumentGetPage(document, number);
  if (!page) return false;
  const CGRect media = CGPDFPageGetBoxRect(page, kCGPDFMediaBox);
  const CGFloat height = media.size.height * kPixelsWide / media.size.width;
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(kPixelsWide, height), false, 1);
  CGContext* context = UIGraphicsGetCurrentContext();
  if (!context) {
    UIGraphicsEndImageContext();
    return false;
  }
  context->concatCTM(CGPDFPageGetDrawingTransform(page, kCGPDFMediaBox, CGRectMake(0, 0, kPixelsWide, height), 0,
                                                  false));
  CGContextDrawPDFPage(*context, page);
  return UIGraphicsTakeImageAndEndImageContext() != nullptr;
}

[[gnu::noinline]] bool drawLastPage(const std::string& path) {
  const CGPDFDocumentRef document = CGPDFDocumentCreateWithURL(path);
  return drawPage(document, CGPDFDocumentGetNumberOfPages(document));
}

[[gnu::noinline]] bool rasteriseLastPage(const std::string& path) {
  PdfKitRasterizer rasterizer;
  rasterizer.startDocument(PdfKitDocument::openFile(path));
  const auto bitmap = rasterizer.displayPage(rasterizer.document()->pageCount(), kDpi, kDpi);
  return bitmap && bitmap->width == kPixelsWide;
}

void BM_LastPageDrawn(benchmark::State& state, bool streams) {
  Files& f = files(static_cast<int>(state.range(0)), streams);
  for (auto _ : state) {
    change(state, f);
    if (!drawLastPage(f.shown)) state.SkipWithError("the last page was not drawn");
  }
}
BENCHMARK_CAPTURE(BM_LastPageDrawn, tables, false)->Name("PdfGrowth/last_page_drawn")->Arg(200)->Arg(2000)->Arg(20000)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LastPageDrawn, streams, true)->Name("PdfGrowth/last_page_drawn_streams")->Arg(200)->Arg(2000)
    ->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_LastPageRasterised(benchmark::State& state, bool streams) {
  Files& f = files(static_cast<int>(state.range(0)), streams);
  for (auto _ : state) {
    change(state, f);
    if (!rasteriseLastPage(f.shown)) state.SkipWithError("the last page was not rasterised");
  }
}
BENCHMARK_CAPTURE(BM_LastPageRasterised, tables, false)->Name("PdfGrowth/last_page_rasterised")->Arg(200)->Arg(2000)
    ->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LastPageRasterised, streams, true)->Name("PdfGrowth/last_page_rasterised_streams")->Arg(200)
    ->Arg(2000)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);

// A book: `pages` pages of 36 lines of text each (a TrueType font, embedded as a subset).
std::string writeBook(const std::string& path, int pages) {
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13);
  for (int page = 1; page <= pages; ++page) {
    for (int line = 0; line < 36; ++line) {
      cairo_move_to(cr, 60, 80 + line * 19);
      const std::string text = "Page " + std::to_string(page) + ", line " + std::to_string(line + 1) +
                               ": the quick brown fox jumps over the lazy dog, twice or thrice.";
      cairo_show_text(cr, text.c_str());
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return path;
}

constexpr int kBookPages = 240;

void BM_PageTurns(benchmark::State& state) {
  static const std::string path =
      writeBook(bench_support::ScratchFolders::make("qm-bench-pdf-turns") + "/book.pdf", kBookPages);
  const CGPDFDocumentRef document = CGPDFDocumentCreateWithURL(path);
  size_t page = 0;
  for (auto _ : state) {
    page = page % kBookPages + 1;
    if (!drawPage(document, page)) state.SkipWithError("a page was not drawn");
  }
}
BENCHMARK(BM_PageTurns)->Name("PdfPages/page_turn")->UseRealTime()->Unit(benchmark::kMillisecond);

// The same book read through in one run, every page turned to in order from the
// first: a count of turns fixed in advance, for instruction counts.
void BM_BookRead(benchmark::State& state) {
  static const std::string path =
      writeBook(bench_support::ScratchFolders::make("qm-bench-pdf-turns") + "/book.pdf", kBookPages);
  const CGPDFDocumentRef document = CGPDFDocumentCreateWithURL(path);
  for (auto _ : state) {
    for (size_t page = 1; page <= kBookPages; ++page) {
      if (!drawPage(document, page)) state.SkipWithError("a page was not drawn");
    }
  }
}
BENCHMARK(BM_BookRead)->Name("PdfPages/book_read")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
