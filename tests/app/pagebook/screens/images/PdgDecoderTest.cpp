/*
 * Builds page files in memory, decodes them and checks the size and the colour of chosen pixels.
 * Most cases hand the bytes straight to the decoder, while the book cases let it find the page in
 * a folder or a container. A refused page shows as a null image, and some failures also leave a
 * code in the decoder.
 */
#include "app/pagebook/screens/images/pdg_decoder.h"

#include <gtest/gtest.h>

#include "app/pagebook/data/records/pageinfo.h"
#include "app/pagebook/data/pdgparser/CacheModel.h"
#include "app/pagebook/data/pdgparser/CpdgParser.h"
#include "platform/media/KitImage.h"
#include "platform/ui/UIImage.h"
#include "tests/app/pagebook/data/PageBookFixtures.h"
#include "tools/pagefile/BilevelPicture.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/PdzWriter.h"

namespace pdg_decoder_test {

using page_book_fixtures::bookIn;
using page_book_fixtures::folderOf;
using page_book_fixtures::writeBytes;

// Three bytes a pixel, row after row with no padding, which makes width × height × 3 bytes.
std::vector<uint8_t> solid(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {r, g, b});
  return rgb;
}

std::vector<uint8_t> redJpeg(int width, int height) {
  // The colour lies well inside the limits of isRed (red over 180, the others under 80), so small
  // losses from JPEG coding do not matter.
  const std::vector<uint8_t> rgb = solid(width, height, 230, 20, 20);
  return PageFileWriter::jpegStream(rgb.data(), width, height, 3, 95);
}

// The limits of black and white lie far apart, so a mid grey passes neither check.
bool isBlack(const UIImage::RGBA& p) { return p.r < 40 && p.g < 40 && p.b < 40; }
bool isWhite(const UIImage::RGBA& p) { return p.r > 215 && p.g > 215 && p.b > 215; }
bool isRed(const UIImage::RGBA& p) { return p.r > 180 && p.g < 80 && p.b < 80; }

std::shared_ptr<UIImage> decode(pdg_decoder& decoder, const std::vector<uint8_t>& bytes) {
  return decoder.decode_pdg_buffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

TEST(pdg_decoder, BilevelPagesLoseTheirWidthBeyondAMultipleOf32) {
  // 2481 = 77 × 32 + 17, so the last 17 columns go and 2464 remain. The second mark covers columns
  // 2470 to 2480, all of them dropped.
  BilevelPicture page(2481, 40);
  page.fill(10, 5, 4, 4);
  page.fill(2470, 20, 11, 4);  // in the columns that are dropped
  const auto file = PageFileWriter::version2(page);
  ASSERT_TRUE(file);
  CpdgParser parser;
  std::vector<uint8_t> raw;
  EXPECT_EQ(parser.parserPdgEx(file->data(), static_cast<int64_t>(file->size()), raw), 0);  // no compressed image
  pdg_decoder decoder;
  const auto image = decode(decoder, *file);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 2464);
  EXPECT_EQ(image->pixelHeight(), 40);
  EXPECT_TRUE(isBlack(image->pixelAt(11, 6)));  // top row first
  // Row 33 is row 6 counted from the bottom of 40 rows; it would be black if the picture came out
  // upside down.
  EXPECT_TRUE(isWhite(image->pixelAt(11, 33)));
  EXPECT_TRUE(isWhite(image->pixelAt(2463, 21)));
}

TEST(pdg_decoder, EmbeddedPicturesComeOutAtTwoThirds) {
  BilevelPicture figure(300, 150);
  figure.fill(0, 0, 300, 150);
  PageFileOptions options;
  // An embedded picture may be a page file of its own or a plain JPEG; this page carries one of
  // each.
  options.pictures.push_back({300, 450, *PageFileWriter::version2(figure)});
  options.pictures.push_back({0, 0, redJpeg(90, 60)});
  // 2880 is 90 × 32, so no columns are lost, and two thirds of the page is exactly 1920 × 2880. A
  // page without pictures keeps its size, as the test above shows.
  const auto file = PageFileWriter::version2(BilevelPicture(2880, 4320), options);
  ASSERT_TRUE(file);
  pdg_decoder decoder;
  const auto image = decode(decoder, *file);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 1920);
  EXPECT_EQ(image->pixelHeight(), 2880);
  // The figure at (200, 300), 200 × 100; the photo at (0, 0), 60 × 40.
  EXPECT_TRUE(isBlack(image->pixelAt(200, 300)));
  EXPECT_TRUE(isBlack(image->pixelAt(399, 399)));
  EXPECT_TRUE(isWhite(image->pixelAt(199, 299)));
  // The figure covers x = 200 to 399 and y = 300 to 399, so this pixel and (199, 299) lie just
  // outside two opposite corners.
  EXPECT_TRUE(isWhite(image->pixelAt(400, 400)));
  EXPECT_TRUE(isRed(image->pixelAt(0, 0)));
  EXPECT_TRUE(isRed(image->pixelAt(59, 39)));
  EXPECT_TRUE(isWhite(image->pixelAt(61, 41)));
}

TEST(pdg_decoder, AnEmbeddedPictureThatIsNoPageFileFailsThePage) {
  PageFileOptions options;
  // Bytes that are neither a page file nor an image. The whole page is refused; it does not come
  // out with the picture left out.
  options.pictures.push_back({10, 10, std::vector<uint8_t>(64, 'x')});
  const auto file = PageFileWriter::version2(BilevelPicture(96, 64), options);
  ASSERT_TRUE(file);
  pdg_decoder decoder;
  EXPECT_EQ(decode(decoder, *file), nullptr);
  // A record whose bytes lie past the end of the page fails it as well.
  std::vector<uint8_t> cut = *PageFileWriter::version2(BilevelPicture(96, 64), {0, 0, {{0, 0, redJpeg(8, 8)}}});
  // Takes the last 10 bytes off the file, so the picture's record promises more than is there.
  cut.resize(cut.size() - 10);
  EXPECT_EQ(decode(decoder, cut), nullptr);
}

TEST(pdg_decoder, PagesDeclaringMoreThanTheirDataCanHoldAreRefusedBeforeTheirWork) {
  BilevelPicture figure(200, 100);
  figure.fill(0, 0, 200, 100);
  const std::vector<uint8_t> smallFigure = *PageFileWriter::version2(figure);
  const std::vector<uint8_t> wideFigure = *PageFileWriter::version2(BilevelPicture(1200, 60));
  const auto withPictures = [](std::vector<EmbeddedPicture> pictures) {
    PageFileOptions options;
    options.pictures = std::move(pictures);
    return options;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> page;
  };
  // The limits are on the sum as well as on single pictures. In the last entry each figure fits
  // its page, but eight of 200 × 100 make 160,000 pixels on a page of 320 × 200 = 64,000.
  const std::vector<Case> refused = {
      // A few hundred bytes that declare the largest page: every row but the first few
      // would come from stale bytes, then be scaled and mixed.
      {"largest page, no data", PageFileWriter::version2Coded(16384, 4096, {}, withPictures({{0, 0, smallFigure}}))},
      {"tall page, no data", PageFileWriter::version2Coded(640, 16000, {})},
      {"picture declaring the largest page",
       *PageFileWriter::version2(BilevelPicture(960, 640), withPictures({{0, 0, PageFileWriter::version2Coded(16384, 4096, {})}}))},
      {"picture wider than its page", *PageFileWriter::version2(BilevelPicture(960, 640), withPictures({{0, 0, wideFigure}}))},
      {"pictures covering the page many times over",
       *PageFileWriter::version2(BilevelPicture(320, 200), withPictures(std::vector<EmbeddedPicture>(8, {0, 0, smallFigure})))},
  };
  // One decoder serves the refused pages and then the good ones, so a refusal must not spoil the
  // next decode.
  pdg_decoder decoder;
  for (const Case& c : refused) EXPECT_EQ(decode(decoder, c.page), nullptr) << c.what;

  // Pages that hold what they declare still decode: a blank page, whose rows take the
  // least data, and pictures that together stay within their page.
  const auto blank = PageFileWriter::version2(BilevelPicture(4096, 4096));
  ASSERT_TRUE(blank);
  const auto image = decode(decoder, *blank);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelHeight(), 4096);
  // Four figures make 80,000 pixels, far below the 614,400 of the page, so the same overlap at (0,
  // 0) is accepted here.
  const auto mixed = decode(decoder, *PageFileWriter::version2(
                                         BilevelPicture(960, 640),
                                         withPictures(std::vector<EmbeddedPicture>(4, {0, 0, smallFigure}))));
  ASSERT_NE(mixed, nullptr);
  EXPECT_TRUE(isBlack(mixed->pixelAt(10, 10)));
}

TEST(pdg_decoder, JpegPagesGoToThePlatformAsTheyAre) {
  const std::vector<uint8_t> jpeg = redJpeg(40, 30);
  CpdgParser parser;
  std::vector<uint8_t> raw;
  // 1 means that raw holds a compressed image, against 0 for the bilevel page in the first test.
  ASSERT_EQ(parser.parserPdgEx(jpeg.data(), static_cast<int64_t>(jpeg.size()), raw), 1);
  EXPECT_EQ(raw, jpeg);  // a bare image file
  const std::vector<uint8_t> page = PageFileWriter::jpegWithHeader(jpeg, 40, 30);
  // raw still holds the first result here; the call has to replace it, not add to it.
  ASSERT_EQ(parser.parserPdgEx(page.data(), static_cast<int64_t>(page.size()), raw), 1);
  EXPECT_EQ(raw, jpeg);  // the stream behind the page header
  pdg_decoder decoder;
  const auto image = decode(decoder, page);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 40);
  EXPECT_TRUE(isRed(image->pixelAt(20, 15)));
}

TEST(pdg_decoder, FailuresLeaveTheirCode) {
  pdg_decoder decoder;
  EXPECT_EQ(decode(decoder, std::vector<uint8_t>(300, 'z')), nullptr);
  // Zero together with a null image means the format was not recognised; a recognised page that is
  // refused leaves a code above zero, as below.
  EXPECT_EQ(decoder.m_nException, 0);  // no engine knew the format
  const auto refused = PageFileWriter::version2Coded(40000, 4, {});  // too wide for the decoder
  EXPECT_EQ(decode(decoder, refused), nullptr);
  EXPECT_GT(decoder.m_nException, 0);
  // Set by hand to show that a file that cannot be opened gives null and leaves the earlier code
  // untouched.
  decoder.m_nException = 5;
  EXPECT_EQ(decoder.decode_local_pdg("/nonexistent/000001.pdg"), nullptr);
  EXPECT_EQ(decoder.m_nException, 5);
}

class PdgDecoderBooks : public PageBookTest {};

TEST_F(PdgDecoderBooks, PagesOfFoldersAndContainers) {
  BilevelPicture picture(64, 32);
  picture.fill(0, 0, 8, 8);
  const std::vector<uint8_t> page = *PageFileWriter::version2(picture);
  pageinfo info;
  info.currentFile = "000001.pdg";

  // Type 0 reads the page as a file in the book's folder; type 2, further down, reads it out of a
  // container named after the book.
  auto folder = bookIn("folder", 0);
  writeBytes(folderOf(*folder) / "000001.pdg", page);
  pdg_decoder fromFolder;
  fromFolder.setM_book_info(folder);
  const auto image = fromFolder.decodePDG(info);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 64);
  EXPECT_EQ(fromFolder.work_dir(), BookFolders::workingFolder(*folder));

  auto container = bookIn("box", 2);
  writeBytes(folderOf(*container) / "box.pdz", PdzWriter::write(1, "", {{"000001.pdg", page}}));
  pdg_decoder fromContainer;
  fromContainer.setM_book_info(container);
  ASSERT_NE(fromContainer.decodePDG(info), nullptr);

  // A name that climbs to the parent folder is refused, although the same decoder has just read
  // 000001.pdg from this book.
  info.currentFile = "../folder/000001.pdg";
  EXPECT_EQ(fromFolder.decodePDG(info), nullptr);
  info.currentFile = "000001.pdg";
  // The name is valid again, so only the type can cause the null. The decoder shares the record
  // with the test, so the change counts without setting the book again.
  folder->m_n_bookType = 1;
  EXPECT_EQ(fromFolder.decodePDG(info), nullptr);  // PDF pages are drawn elsewhere
}

TEST(CacheModel, HoldsWhatItIsGiven) {
  CacheModel entry;
  EXPECT_EQ(entry.status(), 0);
  // 1 << 40 does not fit in 32 bits, so an index stored in a narrower field would come back
  // changed.
  entry.setIndex(1LL << 40);
  entry.setData(std::make_shared<int>(3));
  EXPECT_EQ(entry.index(), 1LL << 40);
  // The entry does not keep the type of its data, so the reader has to cast back to the type that
  // was put in.
  EXPECT_EQ(*std::static_pointer_cast<int>(entry.data()), 3);
}

}  // namespace pdg_decoder_test
