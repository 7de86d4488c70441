/*
 * Draws pages of word-like bars through Cairo and collects the PDF in memory. textPages passes its
 * byte vector to Cairo as the closure, and append adds each chunk to it. One Random runs through
 * all the pages, so a page's content depends on those before it.
 */
#include "tools/pagefile/SamplePdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>

namespace sample_pdf_detail {

struct Random {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  // The remainder runs from 0 to 999, so dividing by 999 makes both ends reachable.
  double between(double low, double high) { return low + (high - low) * (next() % 1000) / 999.0; }
};

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

void drawPage(cairo_t* cr, double width, double height, int index, Random& random) {
  const double margin = width / 10, lineHeight = 14, wordHeight = 7;
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  for (double y = margin; y + lineHeight < height - margin; y += lineHeight) {
    if (random.next() % 9 == 0) continue;  // a paragraph break
    double x = margin + (random.next() % 5 == 0 ? 20 : 0);
    const double end = width - margin - (random.next() % 4 == 0 ? random.between(0, width / 3) : 0);
    while (x < end) {
      const double word = random.between(8, 48);
      // Bars only gather in the path here, cut at the line's end; one fill after the loop paints
      // the line.
      cairo_rectangle(cr, x, y, std::min(word, end - x), wordHeight);
      x += word + 5;
    }
    cairo_fill(cr);
  }
  // The third page, index 2, gets a mark 12 points wide.
  cairo_rectangle(cr, margin, height - margin / 2, 4.0 * (index + 1), 4);
  cairo_fill(cr);
}

}  // namespace sample_pdf_detail

namespace SamplePdf {

std::vector<uint8_t> textPages(double width, double height, int pages, uint32_t seed) {
  using namespace sample_pdf_detail;
  std::vector<uint8_t> out;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &out, width, height);
  cairo_t* cr = cairo_create(surface);
  Random random{seed ? seed : 1};
  for (int i = 0; i < pages; ++i) {
    drawPage(cr, width, height, i, random);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing makes Cairo write the rest of the document through append, so it must come before
  // out is returned.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace SamplePdf
