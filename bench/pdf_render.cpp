// One PDF page rendered at phone size (640 pixels wide: a 320-point screen at scale 2)
// by the PDF kit's rasteriser, next to pdftoppm of poppler-utils rendering the same
// page of the same file at the same resolution (the reference; the aim is at most
// 1.1). Both open the file for every page, as the reader does. pdftoppm's time
// includes starting its process; "ProcessStart" shows how much that is.

#include <benchmark/benchmark.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kits/pdf/PdfKitDocument.h"
#include "platform/kits/pdf/PdfKitRasterizer.h"
#include "bench/support/RunProgram.h"


namespace {

constexpr double kPageWidth = 595, kPageHeight = 842;  // A4 in points
constexpr int kPixelsWide = 640;
const double kDpi = kPixelsWide * 72.0 / kPageWidth;

// A page like a book's: a heading, forty lines of text, a table of ruled boxes, a
// gradient figure and a small photograph-like picture.
void drawPage(cairo_t* cr) {
  cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 22);
  cairo_move_to(cr, 60, 70);
  cairo_show_text(cr, "Chapter 3. The Structure of the Page");
  cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10.5);
  for (int line = 0; line < 40; ++line) {
    cairo_move_to(cr, 60, 100 + line * 13.5);
    cairo_show_text(cr, "Every line of a printed page is set in a typeface whose glyphs the renderer draws anew "
                        "at the size asked.");
  }
  cairo_set_line_width(cr, 0.6);
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 4; ++column) {
      cairo_rectangle(cr, 60 + column * 60, 650 + row * 18, 60, 18);
    }
  }
  cairo_stroke(cr);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(330, 650, 530, 760);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.2, 0.4, 0.8);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.9, 0.6, 0.2);
  cairo_set_source(cr, gradient);
  cairo_arc(cr, 430, 705, 55, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 80);
  unsigned char* pixels = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 120; ++x) {
      auto* p = reinterpret_cast<uint32_t*>(pixels + y * stride) + x;
      *p = uint32_t((x * 2) & 0xFF) << 16 | uint32_t((y * 3) & 0xFF) << 8 | uint32_t((x * y) & 0xFF);
    }
  }
  cairo_surface_mark_dirty(picture);
  cairo_set_source_surface(cr, picture, 420, 770);
  cairo_paint(cr);
  cairo_surface_destroy(picture);
}

const std::string& pagePath() {
  static const std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / "bench-pdf-render.pdf").string();
    cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(surface);
    drawPage(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return file;
  }();
  return path;
}

void BM_PageRender_ours(benchmark::State& state) {
  const std::string& path = pagePath();
  for (auto _ : state) {
    PdfKitRasterizer rasterizer;
    rasterizer.startDocument(PdfKitDocument::openFile(path));
    auto bitmap = rasterizer.displayPage(1, kDpi, kDpi);
    if (!bitmap || bitmap->width != kPixelsWide) state.SkipWithError("the page did not render");
    benchmark::DoNotOptimize(bitmap);
  }
}
BENCHMARK(BM_PageRender_ours)->Name("PageRender/ours")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_PageRender_reference(benchmark::State& state) {
  char dpi[32];
  std::snprintf(dpi, sizeof dpi, "%.6f", kDpi);
  const std::vector<std::string> command{"pdftoppm", "-r", dpi, "-f", "1", "-l", "1", pagePath()};
  for (auto _ : state) {
    if (!runProgram(command)) state.SkipWithError("pdftoppm (poppler-utils) did not run");
  }
}
BENCHMARK(BM_PageRender_reference)
    ->Name("PageRender/reference")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

void BM_ProcessStart(benchmark::State& state) {
  for (auto _ : state) {
    if (!runProgram({"true"})) state.SkipWithError("true did not run");
  }
}
BENCHMARK(BM_ProcessStart)->Name("ProcessStart")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
