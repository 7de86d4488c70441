#include "app/pagebook/screens/images/pdf_parser.h"

#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include "app/pagebook/data/records/pageinfo.h"
#include "platform/core/AppHome.h"
#include "platform/ui/UIImage.h"
#include "tests/app/pagebook/data/PageBookFixtures.h"
#include "tests/platform/kits/document/PdfFixtures.h"
#include "tools/pagefile/PdzWriter.h"
#include "tools/pagefile/SampleBooks.h"

namespace pdf_parser_test {

using page_book_fixtures::bookIn;
using page_book_fixtures::folderOf;
using page_book_fixtures::writeBytes;

bool isBlack(const UIImage::RGBA& p) { return p.a > 200 && p.r < 60 && p.g < 60 && p.b < 60; }

pageinfo pageOf(int64_t number, int32_t type = 6, const std::string& file = "") {
  pageinfo info;
  info.currentNo = number;
  info.currentPageType = type;
  info.currentFile = file;
  return info;
}

// One page of 600 × 800 points, turned by /Rotate 90, with a black square of 50
// points in its top-left corner as the file lays it out.
std::vector<uint8_t> turnedPage() {
  return pdf_fixtures::bytesOf(pdf_fixtures::handWrittenPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Rotate 90 /Contents 4 0 R >>",
      pdf_fixtures::streamObject("0 g 0 750 50 50 re f"),
  }));
}

class PdfParserTest : public PageBookTest {
 protected:
  std::shared_ptr<UIImage> draw(const std::shared_ptr<book_info>& book, const pageinfo& info, double baseWidth,
                                double scale = 1) {
    pdf_parser parser;
    parser.setM_book_info(book);
    return parser.parsePDF(&info, CGSizeMake(baseWidth, 100), scale);
  }
};

TEST_F(PdfParserTest, PagesFillTheBaseWidth) {
  auto book = bookIn("plain", book_info::kTypePdf);
  writeBytes(folderOf(*book) / "plain.pdf", pdf_fixtures::squarePdf(600, 800, 10, 100, 100, 50));
  const auto image = draw(book, pageOf(0), 1200);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 1200);
  EXPECT_EQ(image->pixelHeight(), 1600);
  EXPECT_TRUE(isBlack(image->pixelAt(250, 250)));
  EXPECT_FALSE(isBlack(image->pixelAt(150, 150)));
  const auto half = draw(book, pageOf(9), 1200, 0.5);  // the last page, at half the scale
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->pixelWidth(), 600);
  EXPECT_EQ(draw(book, pageOf(10), 1200), nullptr);  // there is no page 11
  EXPECT_EQ(draw(book, pageOf(0), 100000), nullptr);  // past the raster limits
}

TEST_F(PdfParserTest, TurnedPagesAreDrawnTurned) {
  auto book = bookIn("turned", book_info::kTypePdf);
  writeBytes(folderOf(*book) / "turned.pdf", turnedPage());
  const auto image = draw(book, pageOf(0), 1200);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 1200);  // the 800-point side across, at 1.5
  EXPECT_EQ(image->pixelHeight(), 900);
  // Turned clockwise, the top-left corner of the page comes to the top right.
  EXPECT_TRUE(isBlack(image->pixelAt(1160, 30)));
  EXPECT_FALSE(isBlack(image->pixelAt(30, 30)));
  EXPECT_FALSE(isBlack(image->pixelAt(1160, 860)));
}

TEST_F(PdfParserTest, AnImportedPdfIsFoundByTheBooksName) {
  auto book = bookIn("imported", book_info::kTypePdf, -1);
  book->m_book_name = "我的书";
  writeBytes(folderOf(*book) / "我的书.pdf", pdf_fixtures::squarePdf(300, 400, 1, 0, 0, 10));
  EXPECT_EQ(folderOf(*book).parent_path(), std::filesystem::path(AppHome::documentsPath()));
  const auto image = draw(book, pageOf(0), 300);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelHeight(), 400);
  book->m_book_name = "../我的书";
  EXPECT_EQ(draw(book, pageOf(0), 300), nullptr);
}

TEST_F(PdfParserTest, RuleNamedPagesComeFromTheFileThatHoldsThem) {
  auto book = bookIn("rules", book_info::kTypeRuleNamedFolder);
  std::string error;
  ASSERT_TRUE(SampleBooks::ruleNamedBook(folderOf(*book).string(), 30, 10, error)) << error;
  // Page 15 is page 5 of "11_10.pdg"; its foot mark is 4 × 5 points wide from the
  // 42-point margin, 21 points above the foot.
  const auto checkPage15 = [](const std::shared_ptr<UIImage>& image) {
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), 840);
    EXPECT_EQ(image->pixelHeight(), 1190);
    EXPECT_TRUE(isBlack(image->pixelAt(2 * (42 + 18), 2 * (595 - 21) + 4)));
    EXPECT_FALSE(isBlack(image->pixelAt(2 * (42 + 22), 2 * (595 - 21) + 4)));
  };
  checkPage15(draw(book, pageOf(14, 6, "11_10.pdg"), 840));  // body page 15, opened at its file
  EXPECT_EQ(draw(book, pageOf(4, 6, "../11_10.pdg"), 840), nullptr);
  EXPECT_EQ(draw(book, pageOf(40, 6, "11_10.pdg"), 840), nullptr);

  auto boxed = bookIn("boxed", book_info::kTypePdzRuleNamed);
  writeBytes(folderOf(*boxed) / "boxed.pdz", PdzWriter::packFolder(folderOf(*book).string(), {}, error));
  checkPage15(draw(boxed, pageOf(14, 6), 840));
}

TEST_F(PdfParserTest, OtherBooksAndMissingPagesGiveNothing) {
  auto book = bookIn("pages", book_info::kTypePageFolder);
  const pageinfo info = pageOf(0);
  EXPECT_EQ(draw(book, info, 600), nullptr);
  pdf_parser parser;
  parser.setM_book_info(book);
  EXPECT_EQ(parser.parsePDF(nullptr, CGSizeMake(600, 100), 1), nullptr);
  EXPECT_NE(parser.parsePDF(&info, pdf_fixtures::squarePdf(60, 80, 1, 0, 0, 10), CGSizeMake(120, 0), 1), nullptr);
  EXPECT_EQ(parser.parsePDF(&info, std::vector<uint8_t>(100, 'x'), CGSizeMake(120, 0), 1), nullptr);
  EXPECT_EQ(parser.work_dir(), BookFolders::workingFolder(*book));
}

// The book's file is replaced by another, of another length, again and again (a new
// download, an edited copy): its last page shows the file as it is now. Page i
// (from 0) of version v has a black square of 10 points at x = 7i mod 180,
// y = 10 + 20v; the long versions are read a page at a time by the PDF kit, the
// one-page one whole.
TEST_F(PdfParserTest, TheLastPageAfterTheFileChangesShowsTheNewFile) {
  auto book = bookIn("changing", book_info::kTypePdf);
  const auto markAt = [](int index, int version) { return std::pair{(index * 7) % 180 + 5, 15 + 20 * version}; };
  const int versions[] = {80, 2000, 64, 1, 90};
  for (int v = 0; v < static_cast<int>(std::size(versions)); ++v) {
    const int pages = versions[v];
    SCOPED_TRACE(pages);
    writeBytes(folderOf(*book) / "changing.pdf", pdf_fixtures::cairoPdf(200, 100, pages, [v](cairo_t* cr, int i) {
                 cairo_rectangle(cr, (i * 7) % 180, 10 + 20 * v, 10, 10);
                 cairo_fill(cr);
               }));
    const auto last = draw(book, pageOf(pages - 1), 200);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->pixelWidth(), 200);
    const auto [x, y] = markAt(pages - 1, v);
    EXPECT_TRUE(isBlack(last->pixelAt(x, y)));
    for (int other = 0; other < static_cast<int>(std::size(versions)); ++other) {
      if (other != v) {
        EXPECT_FALSE(isBlack(last->pixelAt(x, markAt(0, other).second))) << other;
      }
    }
    EXPECT_EQ(draw(book, pageOf(pages), 200), nullptr);  // one page beyond the new last
  }
}

// The renderer keeps the recent documents (RecentDocuments): equal bytes share one.
TEST(PdfParserDocuments, ThePdfRendererMakesOneDocumentOfAFile) {
  const std::vector<uint8_t> pdf = pdf_fixtures::squarePdf(100, 100, 2, 0, 0, 10);
  const CGPDFDocumentRef first = pdf_parser::createPdfFromSzData(pdf);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(pdf_parser::createPdfFromSzData(pdf), first);
  EXPECT_NE(pdf_parser::createPdfFromSzData(pdf_fixtures::squarePdf(100, 100, 3, 0, 0, 10)), first);
}

}  // namespace pdf_parser_test
