#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

// PDF files for the tests, made here: pages drawn with Cairo's PDF surface, and small
// files written by hand where Cairo cannot say what a test needs (a page rotation, a
// crop box, encryption).
namespace pdf_fixtures {

using Bytes = std::vector<uint8_t>;

// `pages` pages of `width` × `height` points; `draw` paints page `index` (from 0) in
// Cairo's top-down points.
Bytes cairoPdf(double width, double height, int pages, const std::function<void(cairo_t*, int index)>& draw);
// Pages with a black square of `side` points whose top-left corner is at (x, y) (top-down).
Bytes squarePdf(double width, double height, int pages, double x, double y, double side);

// A whole file from its objects (numbered from 1; the first is the catalogue), with
// a correct cross-reference table. `trailer` is added to the trailer dictionary.
std::string handWrittenPdf(const std::vector<std::string>& objects, const std::string& trailer = "");
std::string streamObject(const std::string& content);

// One page: media box [0 0 600 800], crop box [100 200 400 600], /Rotate 90. Its
// content paints the whole media box light grey and a black square of 50 points at
// (150, 500) to (200, 550) in PDF space; a link to "https://example.test/rotated"
// covers the square.
std::string rotatedCroppedPdf();
// A page of 200 × 100 points with a black square, encrypted with the standard
// security handler (RC4, 40-bit key), with these passwords.
std::string encryptedPdf(const std::string& userPassword, const std::string& ownerPassword);

// `pages` empty pages of 10 × 10 points, each its own object.
std::string manyPagesPdf(int pages);

// A zip archive of stored (uncompressed) entries, and the smallest Word document
// (.docx) of one paragraph built on it.
std::string storedZip(const std::vector<std::pair<std::string, std::string>>& entries);
std::string minimalDocx(const std::string& paragraph);

Bytes bytesOf(const std::string& text);
std::string textOf(const Bytes& bytes);

// Bounds of the pixels a test picks, in an RGB bitmap: x0, y0, x1, y1 inclusive;
// x1 < x0 when none was picked.
struct PixelBounds {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0; }
  bool operator==(const PixelBounds&) const = default;
};

}  // namespace pdf_fixtures
