/*
 * Makes PDFs in memory, passes them through ImageThumbnail::jpegThumbnail with a limit of 500, and
 * decodes the JPEG again to check its size and pixels. The cases cover a page scaled down, pages
 * within the limit, and PDFs that give no thumbnail.
 */
#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include "platform/media/ImageDecoder.h"
#include "platform/media/ImageThumbnail.h"
#include "tests/platform/kits/document/PdfFixtures.h"

TEST(ImageThumbnail, APdfGivesItsFirstPageAsAJpegOfAtMost500Pixels) {
  // A 1000 × 500 point first page, black on its left half; a second page all black.
  const auto pdf = pdf_fixtures::cairoPdf(1000, 500, 2, [](cairo_t* cr, int index) {
    cairo_rectangle(cr, 0, 0, index == 0 ? 500 : 1000, 500);
    cairo_fill(cr);
  });
  auto thumbnail = ImageDecoder::decode(ImageThumbnail::jpegThumbnail(pdf, 500));
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->format.type(), ImageFormat::Jpeg);
  EXPECT_EQ(thumbnail->pixels.width(), 500);
  EXPECT_EQ(thumbnail->pixels.height(), 250);
  // The page is halved, so its edge at x = 500 falls on column 250: column 100 is black, column
  // 400 white. Row 125 is the middle of 250. The limits of 30 and 225 leave room for JPEG loss.
  EXPECT_LT(thumbnail->pixels.row(125)[100] & 0xFF, 30u);   // black half
  EXPECT_GT(thumbnail->pixels.row(125)[400] & 0xFF, 225u);  // white paper

  struct Case {
    const char* what;
    std::string pdf;
    int width, height;
  } cases[] = {
      // Within the size: one pixel per point.
      {"small page", pdf_fixtures::textOf(pdf_fixtures::squarePdf(200, 100, 1, 0, 0, 10)), 200, 100},
      // Shown turned, by its crop box.
      {"rotated page", pdf_fixtures::rotatedCroppedPdf(), 400, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto small = ImageDecoder::decode(ImageThumbnail::jpegThumbnail(pdf_fixtures::bytesOf(c.pdf), 500));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixels.width(), c.width);
    EXPECT_EQ(small->pixels.height(), c.height);
  }
  // Failure comes back as empty bytes, so a caller tests for emptiness.
  EXPECT_TRUE(ImageThumbnail::jpegThumbnail(pdf_fixtures::bytesOf("%PDF-1.4\nbroken"), 500).empty());
  EXPECT_TRUE(ImageThumbnail::jpegThumbnail(pdf_fixtures::bytesOf(pdf_fixtures::encryptedPdf("reader", "")), 500).empty());
}
