#pragma once

#include <cstdint>
#include <vector>

#include "tools/pagefile/BilevelPicture.h"

// Made-up page content for fixtures, benchmarks and the sample book: the same seed
// gives the same page.
namespace SamplePages {

// A scanned text page: margins, lines of word-like strokes, paragraph breaks.
BilevelPicture textPage(int width, int height, uint32_t seed);
// The same with the ragged stroke edges of a real scan: pixels beside an edge change
// colour now and then, so rows change colour about twice as often.
BilevelPicture scannedTextPage(int width, int height, uint32_t seed);
// A colour picture, 3 bytes a pixel (red, green, blue), rows top down: soft
// gradients with a few shapes, the kind of picture a cover or a plate holds.
std::vector<uint8_t> colourPicture(int width, int height, uint32_t seed);
// The same as grey samples, 1 byte a pixel.
std::vector<uint8_t> greyPicture(int width, int height, uint32_t seed);

}  // namespace SamplePages
