/*
 * Opens small generated PDFs and checks page counts, passwords, geometry and rendered pixels
 * against known numbers. A fixture's bytes go into PdfKitDocument, a PdfKitRasterizer is given
 * that document with startDocument, and displayPage then yields a bitmap or nothing. Several tests
 * run the same bytes through the CGPDF functions too, since both ways in should agree on what
 * counts as a document. Pages are numbered from 1 throughout.
 */
#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/kits/document/CGPDFDocument.h"
#include "platform/kits/document/FileURL.h"
#include "platform/kits/pdf/PdfKitDocument.h"
#include "platform/kits/pdf/PdfKitLimits.h"
#include "platform/kits/pdf/PdfKitParameters.h"
#include "platform/kits/pdf/PdfKitRasterizer.h"
#include "platform/ui/UIGraphics.h"
#include "tests/platform/kits/document/PdfFixtures.h"

using pdf_fixtures::Bytes;
using pdf_fixtures::PixelBounds;

namespace pdf_kit_test {

// Where the pixels darker than mid-grey lie.
PixelBounds darkPixels(const PdfKitBitmap& bitmap) {
  PixelBounds b;
  for (int y = 0; y < bitmap.height; ++y) {
    const uint8_t* row = bitmap.row(y);
    for (int x = 0; x < bitmap.width; ++x) {
      if (row[x * 3] < 128 && row[x * 3 + 1] < 128 && row[x * 3 + 2] < 128) {
        // The bounds are inclusive: x1 and y1 are the last dark column and row, so a 20-pixel
        // square starting at 10 gives 10 to 29.
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
      }
    }
  }
  return b;
}

bool isWhite(const PdfKitBitmap& bitmap, int x, int y) {
  // Pixels are three bytes each without alpha; the caller keeps x and y inside the bitmap.
  const uint8_t* p = bitmap.row(y) + x * 3;
  return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

std::shared_ptr<PdfKitDocument> open(const std::string& text) { return PdfKitDocument::openCopy(pdf_fixtures::bytesOf(text)); }

std::string writeTemporary(const std::string& name, const Bytes& bytes) {
  // Of this run alone: other runs of the tests write theirs beside it.
  const std::string path =
      (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
  // Binary mode keeps the bytes unchanged, and the temporary stream closes at the end of the
  // statement, so the path can be opened at once.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return path;
}

}  // namespace pdf_kit_test

TEST(PdfKitDocument, PageCountsOfGoodAndBrokenFiles) {
  const Bytes one = pdf_fixtures::squarePdf(200, 100, 1, 10, 10, 20);
  const Bytes three = pdf_fixtures::squarePdf(200, 100, 3, 10, 10, 20);
  // The space and the # in the name have a meaning or need escaping in a URL, so this file tests
  // both the plain path and the file URL made from it.
  const std::string path = pdf_kit_test::writeTemporary("pdfkit three #1.pdf", three);
  struct Case {
    const char* what;
    Bytes bytes;
    int pages;
  } cases[] = {
      {"one page", one, 1},
      {"three pages", three, 3},
      {"no PDF at all", pdf_fixtures::bytesOf("<html>not a document</html>"), 0},
      {"a header and nothing else", pdf_fixtures::bytesOf("%PDF-1.4\n"), 0},
      {"nothing", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A failed open still gives an object, to be asked with isValid, whereas
    // CGPDFDocumentCreateWithData reports the same failure as null.
    auto kit = PdfKitDocument::openCopy(c.bytes);
    EXPECT_EQ(kit->isValid(), c.pages > 0);
    EXPECT_EQ(kit->pageCount(), c.pages);
    auto document = CGPDFDocumentCreateWithData(c.bytes);
    EXPECT_EQ(document != nullptr, c.pages > 0);
    // For the broken cases document is null here, and the count expected of it is 0.
    EXPECT_EQ(CGPDFDocumentGetNumberOfPages(document), size_t(c.pages));
  }
  EXPECT_EQ(PdfKitDocument::openFile(path)->pageCount(), 3);
  EXPECT_EQ(CGPDFDocumentGetNumberOfPages(CGPDFDocumentCreateWithURL(path)), 3u);
  EXPECT_EQ(CGPDFDocumentGetNumberOfPages(CGPDFDocumentCreateWithURL(FileURL::fromPath(path))), 3u);
  EXPECT_EQ(CGPDFDocumentCreateWithURL("https://example.test/three.pdf"), nullptr);
  EXPECT_FALSE(PdfKitDocument::openFile(path + ".missing")->isValid());
  EXPECT_EQ(CGPDFDocumentCreateWithURL(path + ".missing"), nullptr);
  std::filesystem::remove(path);
}

TEST(PdfKitDocument, PagesOutsideTheDocumentGiveNothing) {
  const Bytes three = pdf_fixtures::squarePdf(200, 100, 3, 10, 10, 20);
  auto kit = PdfKitDocument::openCopy(three);
  PdfKitRasterizer rasterizer;
  rasterizer.startDocument(kit);
  auto document = CGPDFDocumentCreateWithData(three);
  // Just below the first page, just past the last of three, and a negative number, which becomes
  // the largest size_t in the CGPDF call.
  for (int page : {0, 4, -1}) {
    SCOPED_TRACE(page);
    EXPECT_FALSE(kit->pageGeometry(page));
    EXPECT_FALSE(rasterizer.displayPage(page, 72, 72));
    EXPECT_EQ(CGPDFDocumentGetPage(document, size_t(page)), nullptr);
  }
  for (size_t page : {1u, 3u}) EXPECT_EQ(CGPDFPageGetPageNumber(CGPDFDocumentGetPage(document, page)), page);
  EXPECT_TRUE(rasterizer.displayPage(3, 72, 72));
  // Without startDocument there is no page to show, and displayPage answers with nothing.
  PdfKitRasterizer unstarted;
  EXPECT_FALSE(unstarted.displayPage(1, 72, 72));
}

TEST(PdfKitDocument, CutFilesOpenAsWhatIsLeftOrNotAtAllAndNeverCrash) {
  const Bytes three = pdf_fixtures::squarePdf(200, 100, 3, 10, 10, 20);
  // About 23 cuts spread over the file, starting with no bytes at all: 2,300 bytes would be cut at
  // 0, 100, 200 and so on. The lower bound of 1 keeps the loop moving for a file shorter than 23
  // bytes.
  for (size_t cut = 0; cut < three.size(); cut += std::max<size_t>(1, three.size() / 23)) {
    SCOPED_TRACE(cut);
    Bytes part(three.begin(), three.begin() + cut);
    auto kit = PdfKitDocument::openCopy(part);
    // How many pages survive a cut depends on how much the parser can rebuild, so just the upper
    // bound is fixed.
    EXPECT_LE(kit->pageCount(), 3);
    PdfKitRasterizer rasterizer;
    rasterizer.startDocument(kit);
    // The result is dropped on purpose: a damaged page may give no bitmap, and the test asks that
    // the call returns.
    for (int page = 1; page <= kit->pageCount(); ++page) rasterizer.displayPage(page, 36, 36);
    auto document = CGPDFDocumentCreateWithData(part);
    for (size_t page = 1; page <= CGPDFDocumentGetNumberOfPages(document); ++page) {
      // Each page gets an image context of its own, and the matching end call must follow so that
      // contexts do not pile up.
      UIGraphicsBeginImageContextWithOptions(CGSizeMake(50, 50), false, 1);
      CGContextDrawPDFPage(*UIGraphicsGetCurrentContext(), CGPDFDocumentGetPage(document, page));
      UIGraphicsEndImageContext();
    }
  }
}

TEST(PdfKitDocument, EncryptedFilesOpenOnlyWithAPassword) {
  const std::string locked = pdf_fixtures::encryptedPdf("reader", "owner");
  struct Case {
    const char* owner;
    const char* user;
    bool valid;
  } cases[] = {
      {"", "", false}, {"", "wrong", false}, {"", "reader", true}, {"owner", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.owner) + "/" + c.user);
    // The owner password comes before the user password, and either one alone is enough to open
    // the file.
    auto kit = PdfKitDocument::openCopy(pdf_fixtures::bytesOf(locked), c.owner, c.user);
    EXPECT_EQ(kit->isValid(), c.valid);
    EXPECT_EQ(kit->pageCount(), c.valid ? 1 : 0);
    if (!c.valid) continue;
    PdfKitRasterizer rasterizer;
    rasterizer.startDocument(kit);
    auto bitmap = rasterizer.displayPage(1, 72, 72);
    ASSERT_TRUE(bitmap);
    // The content was readable: the square (PDF space 20..80 up from the bottom) is there.
    EXPECT_EQ(pdf_kit_test::darkPixels(*bitmap), (PixelBounds{20, 20, 79, 79}));
  }
  // Without a way to ask for the password, the platform document opens as no document.
  EXPECT_EQ(CGPDFDocumentCreateWithData(pdf_fixtures::bytesOf(locked)), nullptr);
  // A file encrypted with an empty user password opens without one.
  EXPECT_TRUE(pdf_kit_test::open(pdf_fixtures::encryptedPdf("", "owner"))->isValid());
}

TEST(PdfKitDocument, AFileOfMorePagesThanTheCapIsNotValid) {
  // The cap itself is still accepted; one page more makes the whole document invalid instead of
  // shortening it.
  EXPECT_EQ(pdf_kit_test::open(pdf_fixtures::manyPagesPdf(PdfKitLimits::kMaxPages))->pageCount(), PdfKitLimits::kMaxPages);
  EXPECT_FALSE(pdf_kit_test::open(pdf_fixtures::manyPagesPdf(PdfKitLimits::kMaxPages + 1))->isValid());
  // A page tree that only claims a large count: poppler finds no pages.
  EXPECT_FALSE(pdf_kit_test::open(pdf_fixtures::handWrittenPdf({
                                      "<< /Type /Catalog /Pages 2 0 R >>",
                                      "<< /Type /Pages /Kids [3 0 R] /Count 999999999 >>",
                                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                                  }))
                   ->isValid());
}

TEST(PdfKitRasterizer, AWhitePageWithTheBlackSquareWhereItWasDrawn) {
  // 100.5 × 50 points at 144 dpi: 201 × 100 pixels, so rows of 603 bytes are not a
  // multiple of 4 and any padding would show.
  PdfKitRasterizer rasterizer;
  rasterizer.startDocument(PdfKitDocument::openCopy(pdf_fixtures::squarePdf(100.5, 50, 1, 10, 5, 20)));
  // At 144 dpi a point is two pixels, so the square at (10, 5) with side 20 covers columns 20 to
  // 59 and rows 10 to 49.
  auto bitmap = rasterizer.displayPage(1, 144, 144);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width, 201);
  EXPECT_EQ(bitmap->height, 100);
  EXPECT_EQ(bitmap->rowLength, 603u);
  EXPECT_EQ(bitmap->pixels.size(), 603u * 100);
  // The square lies near the top: rows go top-down.
  EXPECT_EQ(pdf_kit_test::darkPixels(*bitmap), (PixelBounds{20, 10, 59, 49}));
  // The four corner pixels, and one to the right of the square in rows it occupies.
  for (auto [x, y] : {std::pair{0, 0}, {200, 0}, {0, 99}, {200, 99}, {100, 30}}) {
    EXPECT_TRUE(pdf_kit_test::isWhite(*bitmap, x, y)) << x << "," << y;
  }
  const uint8_t* inside = bitmap->row(30) + 40 * 3;
  EXPECT_EQ((std::array{inside[0], inside[1], inside[2]}), (std::array<uint8_t, 3>{0, 0, 0}));
  // Anti-aliased: the slanted edge of a triangle comes out in greys.
  PdfKitRasterizer slanted;
  slanted.startDocument(PdfKitDocument::openCopy(pdf_fixtures::cairoPdf(50, 50, 1, [](cairo_t* cr, int) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 40, 0);
    cairo_line_to(cr, 0, 40);
    cairo_fill(cr);
  })));
  auto soft = slanted.displayPage(1, 72, 72);
  ASSERT_TRUE(soft);
  int greys = 0;
  // The slanted edge runs along x + y = 40, so it cuts pixel (39 - y, y) of each row in half,
  // which should give a middling grey. Of the 40 pixels looked at, more than 20 must fall between
  // 41 and 214; hard edges would leave just black and white.
  for (int y = 0; y < 40; ++y) greys += soft->row(y)[(39 - y) * 3] > 40 && soft->row(y)[(39 - y) * 3] < 215;
  EXPECT_GT(greys, 20);
}

TEST(PdfKitRasterizer, RotationAndTheTwoBoxes) {
  PdfKitRasterizer rasterizer;
  rasterizer.startDocument(pdf_kit_test::open(pdf_fixtures::rotatedCroppedPdf()));
  struct Case {
    int rotate;
    PdfKitBox box;
    int width, height;
    PixelBounds square;
  } cases[] = {
      // The page's own quarter turn: the 300 × 400 crop box shows 400 × 300.
      {0, PdfKitBox::Crop, 400, 300, {300, 50, 349, 99}},
      // The media box around it; what lies outside the crop box is paper.
      {0, PdfKitBox::Media, 800, 600, {500, 150, 549, 199}},
      // Another quarter turn on top of the page's own.
      {90, PdfKitBox::Crop, 300, 400, {200, 300, 249, 349}},
      {-90, PdfKitBox::Crop, 300, 400, {50, 50, 99, 99}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rotate);
    auto bitmap = rasterizer.displayPage(1, 72, 72, c.rotate, c.box);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, c.width);
    EXPECT_EQ(bitmap->height, c.height);
    EXPECT_EQ(pdf_kit_test::darkPixels(*bitmap), c.square);
  }
  auto media = rasterizer.displayPage(1, 72, 72, 0, PdfKitBox::Media);
  ASSERT_TRUE(media);
  EXPECT_TRUE(pdf_kit_test::isWhite(*media, 10, 10));       // outside the crop box: paper
  EXPECT_FALSE(pdf_kit_test::isWhite(*media, 250, 150));    // inside: the grey page
  EXPECT_FALSE(rasterizer.displayPage(1, 72, 72, 45));      // no quarter turn
}

TEST(PdfKitRasterizer, BitmapsBeyondTheLimitsAreRefusedBeforeDrawing) {
  PdfKitRasterizer rasterizer;
  // 200 × 200 inches: 14,400 pixels a side at 72 dpi, more than 64 Mpixels in all.
  rasterizer.startDocument(pdf_kit_test::open(pdf_fixtures::handWrittenPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] >>",
  })));
  // The size is still reported for a page that displayPage refuses at the same resolution; 14,400
  // squared is about 207 million pixels.
  auto size = rasterizer.bitmapSize(1, 72, 72);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 14400);
  EXPECT_FALSE(rasterizer.displayPage(1, 72, 72));
  EXPECT_TRUE(rasterizer.displayPage(1, 36, 36));  // 7,200 a side: 52 Mpixels
  // 200 inches at this resolution are 2e14 pixels a side, more than a 32-bit int can hold.
  EXPECT_FALSE(rasterizer.displayPage(1, 1e12, 1e12));
  // A zero resolution in one direction is enough for no bitmap.
  EXPECT_FALSE(rasterizer.displayPage(1, 0, 72));
}
