#pragma once

#include <cstdint>
#include <vector>

// Made-up PDF files for fixtures, benchmarks and sample books, drawn with Cairo's
// PDF surface.
namespace SamplePdf {

// `pages` pages of `width` × `height` points: margins, lines of word-like strokes and
// a mark at the foot that grows with the page number. The same seed gives the same file.
std::vector<uint8_t> textPages(double width, double height, int pages, uint32_t seed);

}  // namespace SamplePdf
