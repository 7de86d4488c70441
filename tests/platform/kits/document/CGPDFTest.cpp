#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include "platform/kits/document/CGPDFDocument.h"
#include "platform/kits/pdf/PdfKitDocument.h"
#include "platform/kits/pdf/PdfKitRasterizer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "tests/platform/kits/document/PdfFixtures.h"

using pdf_fixtures::PixelBounds;

namespace cgpdf_test {

CGPDFPageRef rotatedPage() {
  return CGPDFDocumentGetPage(CGPDFDocumentCreateWithData(pdf_fixtures::bytesOf(pdf_fixtures::rotatedCroppedPdf())), 1);
}

// Draws the page through `transform` into a transparent bitmap of `size` at scale 1.
std::shared_ptr<UIImage> drawn(const CGPDFPageRef& page, CGSize size, const CGAffineTransform& transform,
                               CGFloat alpha = 1) {
  UIGraphicsBeginImageContextWithOptions(size, false, 1);
  CGContext& context = *UIGraphicsGetCurrentContext();
  context.concatCTM(transform);
  context.setAlpha(alpha);
  CGContextDrawPDFPage(context, page);
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  UIGraphicsEndImageContext();
  return image;
}

// Opaque dark pixels within `window` of the image.
PixelBounds darkPixels(const UIImage& image, CGRect window) {
  PixelBounds b;
  for (int y = int(window.origin.y); y < int(CGRectGetMaxY(window)); ++y) {
    for (int x = int(window.origin.x); x < int(CGRectGetMaxX(window)); ++x) {
      const UIImage::RGBA p = image.pixelAt(x, y);
      if (p.a > 200 && p.r < 100) {
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
      }
    }
  }
  return b;
}

}  // namespace cgpdf_test

TEST(CGPDFPage, BoxesAreInPageSpaceAndTheRotationIsTheFilesOwn) {
  auto rotated = cgpdf_test::rotatedPage();
  ASSERT_TRUE(rotated);
  EXPECT_EQ(CGPDFPageGetRotationAngle(rotated), 90);
  EXPECT_TRUE(CGRectEqualToRect(CGPDFPageGetBoxRect(rotated, kCGPDFMediaBox), CGRectMake(0, 0, 600, 800)));
  // [100 200 400 600] in PDF space: 100 from the left, 200 from the media box's top.
  EXPECT_TRUE(CGRectEqualToRect(CGPDFPageGetBoxRect(rotated, kCGPDFCropBox), CGRectMake(100, 200, 300, 400)));
  for (CGPDFBox box : {kCGPDFBleedBox, kCGPDFTrimBox, kCGPDFArtBox}) {
    EXPECT_TRUE(CGRectEqualToRect(CGPDFPageGetBoxRect(rotated, box), CGRectMake(100, 200, 300, 400)));
  }
  auto plain = CGPDFDocumentGetPage(CGPDFDocumentCreateWithData(pdf_fixtures::squarePdf(200, 100, 1, 0, 0, 10)), 1);
  EXPECT_EQ(CGPDFPageGetRotationAngle(plain), 0);
  EXPECT_TRUE(CGRectEqualToRect(CGPDFPageGetBoxRect(plain, kCGPDFCropBox), CGRectMake(0, 0, 200, 100)));
  EXPECT_TRUE(CGRectIsNull(CGPDFPageGetBoxRect(nullptr, kCGPDFMediaBox)));
}

TEST(CGPDFPage, TheDrawingTransformTurnsAndFitsTheBox) {
  auto page = cgpdf_test::rotatedPage();
  const CGRect target = CGRectMake(0, 0, 1200, 1600);
  // The rotated page's sides swap: its 300 × 400 crop box shows 400 × 300 and, kept in
  // proportion, fills 1200 × 900 of the rectangle, centred.
  CGAffineTransform fit = CGPDFPageGetDrawingTransform(page, kCGPDFCropBox, target, 0, true);
  auto at = [&](CGFloat x, CGFloat y) { return CGPointApplyAffineTransform(CGPointMake(x, y), fit); };
  // Turned clockwise: the crop box's lower-left corner comes to the top left.
  EXPECT_TRUE(CGPointEqualToPoint(at(100, 600), CGPointMake(0, 350)));
  EXPECT_TRUE(CGPointEqualToPoint(at(400, 200), CGPointMake(1200, 1250)));
  EXPECT_TRUE(CGRectEqualToRect(CGRectApplyAffineTransform(CGPDFPageGetBoxRect(page, kCGPDFCropBox), fit),
                                CGRectMake(0, 350, 1200, 900)));
  // Without the aspect ratio it fills the whole rectangle.
  CGAffineTransform stretch = CGPDFPageGetDrawingTransform(page, kCGPDFCropBox, target, 0, false);
  const CGRect stretched = CGRectApplyAffineTransform(CGPDFPageGetBoxRect(page, kCGPDFCropBox), stretch);
  EXPECT_NEAR(stretched.origin.y, 0, 1e-9);
  EXPECT_NEAR(stretched.size.width, 1200, 1e-9);
  EXPECT_NEAR(stretched.size.height, 1600, 1e-9);
  // Another quarter turn: upside down, the sides as stored.
  CGAffineTransform turned = CGPDFPageGetDrawingTransform(page, kCGPDFMediaBox, CGRectMake(0, 0, 300, 400), 90, true);
  EXPECT_TRUE(CGPointEqualToPoint(CGPointApplyAffineTransform(CGPointMake(600, 800), turned), CGPointMake(0, 0)));
  EXPECT_TRUE(CGAffineTransformIsIdentity(CGPDFPageGetDrawingTransform(page, kCGPDFCropBox, CGRectZero, 0, true)));
  EXPECT_TRUE(CGAffineTransformIsIdentity(CGPDFPageGetDrawingTransform(nullptr, kCGPDFCropBox, target, 0, true)));
}

TEST(CGPDFPage, DrawnFittedTheRotatedPageFills1200By900WithItsSquareInPlace) {
  auto page = cgpdf_test::rotatedPage();
  const CGRect target = CGRectMake(0, 0, 1200, 1600);
  auto image = cgpdf_test::drawn(page, target.size, CGPDFPageGetDrawingTransform(page, kCGPDFCropBox, target, 0, true));
  ASSERT_TRUE(image);
  // Paper is not painted: above and below the page stays transparent.
  for (int x : {0, 600, 1199}) {
    EXPECT_EQ(image->pixelAt(x, 349).a, 0) << x;
    EXPECT_EQ(image->pixelAt(x, 350).a, 255) << x;
    EXPECT_EQ(image->pixelAt(x, 1249).a, 255) << x;
    EXPECT_EQ(image->pixelAt(x, 1250).a, 0) << x;
  }
  EXPECT_EQ(image->pixelAt(600, 800), (UIImage::RGBA{204, 204, 204, 255}));  // the grey page
  // The square where the kit's rasteriser puts it at the same scale (216 dpi),
  // 350 lower for the centring.
  PdfKitRasterizer rasterizer;
  rasterizer.startDocument(PdfKitDocument::openCopy(pdf_fixtures::bytesOf(pdf_fixtures::rotatedCroppedPdf())));
  auto bitmap = rasterizer.displayPage(1, 216, 216);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width, 1200);
  EXPECT_EQ(bitmap->height, 900);
  EXPECT_EQ(cgpdf_test::darkPixels(*image, CGRectMake(800, 400, 350, 350)), (PixelBounds{900, 500, 1049, 649}));
  EXPECT_EQ(bitmap->row(150)[900 * 3], 0);
  EXPECT_EQ(bitmap->row(299)[1049 * 3], 0);
}

TEST(CGPDFPage, EachPageDrawsItsOwnContentAtTheContextsAlpha) {
  // Page n has its square 50 × n points from the left.
  auto document = CGPDFDocumentCreateWithData(pdf_fixtures::cairoPdf(200, 100, 3, [](cairo_t* cr, int index) {
    cairo_rectangle(cr, 10 + 50 * index, 10, 20, 20);
    cairo_fill(cr);
  }));
  ASSERT_EQ(CGPDFDocumentGetNumberOfPages(document), 3u);
  for (size_t number = 1; number <= 3; ++number) {
    SCOPED_TRACE(number);
    auto page = CGPDFDocumentGetPage(document, number);
    auto image = cgpdf_test::drawn(page, CGSizeMake(200, 100), CGAffineTransformIdentity);
    const int left = 10 + 50 * int(number - 1);
    EXPECT_EQ(cgpdf_test::darkPixels(*image, CGRectMake(0, 0, 200, 100)), (PixelBounds{left, 10, left + 19, 29}));
  }
  auto faint = cgpdf_test::drawn(CGPDFDocumentGetPage(document, 1), CGSizeMake(200, 100), CGAffineTransformIdentity, 0.5);
  EXPECT_NEAR(faint->pixelAt(20, 20).a, 128, 2);
  EXPECT_EQ(faint->pixelAt(100, 50).a, 0);
}

TEST(CGPDFPage, TurnedPagesOfALongDocumentDrawTheirOwnContent) {
  // 70 pages (read a page at a time); page n has its square 2n - 2 points from the left.
  auto document = CGPDFDocumentCreateWithData(pdf_fixtures::cairoPdf(200, 100, 70, [](cairo_t* cr, int index) {
    cairo_rectangle(cr, 10 + 2 * index, 10, 20, 20);
    cairo_fill(cr);
  }));
  ASSERT_EQ(CGPDFDocumentGetNumberOfPages(document), 70u);
  for (size_t number : {30, 31, 32, 38, 39, 40, 20, 19, 12, 11}) {  // forwards, on, jumped back and backwards
    SCOPED_TRACE(number);
    auto image = cgpdf_test::drawn(CGPDFDocumentGetPage(document, number), CGSizeMake(200, 100),
                                   CGAffineTransformIdentity);
    const int left = 10 + 2 * int(number - 1);
    EXPECT_EQ(cgpdf_test::darkPixels(*image, CGRectMake(0, 0, 200, 100)), (PixelBounds{left, 10, left + 19, 29}));
  }
}
