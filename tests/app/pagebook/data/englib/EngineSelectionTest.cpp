/*
 * Checks how a page file is matched to a decoding engine by its first bytes, and what that engine
 * reports afterwards. The tests build files in memory with PageFileWriter and hand them to
 * LoadedPage, whose engine pointer is null when no engine fits. Choosing the engine does not parse
 * anything: sizes, picture counts and rows are asked for after parseHeader, which returns 1 or 0.
 * Once a header is refused, the row calls must return 0 as well.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/pagebook/data/englib/PDGEngV2.h"
#include "app/pagebook/data/englib/PdgHeaders.h"
#include "tests/app/pagebook/data/PageTestSupport.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/SamplePages.h"

namespace {

TEST(EngManagerRead, ChoosesTheEngineByTheFirstFourBytes) {
  struct Case {
    std::vector<uint8_t> head;
    std::optional<int32_t> type;
  };
  // The fourth byte decides only after 'H', 'H', 2: there 0 gives version 2, 'J' a JPEG with
  // header, and 1 no engine. After 'H', 'H', 1 the values 0, 0x7F and 0xFF all give version 1.
  const Case cases[] = {
      {{0xFF, 0xD8, 0xFF, 0xE0}, EngBase::kTypeJpeg},
      {{'H', 'H', 2, 0}, EngBase::kTypeV2},
      {{'H', 'H', 1, 0}, EngBase::kTypeV1},
      {{'H', 'H', 1, 0x7F}, EngBase::kTypeV1},
      {{'H', 'H', 1, 0xFF}, EngBase::kTypeV1},
      {{'H', 'H', 1}, EngBase::kTypeV1},
      {{'H', 'H', 2, 'J'}, EngBase::kTypeJpegWithHeader},
      {{'H', 'H', 3, 0}, std::nullopt},
      {{'H', 'H', 2, 1}, std::nullopt},
      {{'H', 'I', 2, 0}, std::nullopt},
      {{0xD8, 0xFF, 0, 0}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> file = c.head;
    // The zero bytes give each head a body, so a refusal comes from the head and not from a short
    // file. The three-byte head gets its fourth byte, 0, from here.
    file.resize(c.head.size() + 200, 0);
    // The empty case stands for a file of no bytes, so its padding has to go again.
    if (c.head.empty()) file.clear();
    LoadedPage page(file);
    if (!c.type) {
      EXPECT_EQ(page.engine, nullptr) << testing::PrintToString(c.head);
      continue;
    }
    ASSERT_NE(page.engine, nullptr) << testing::PrintToString(c.head);
    EXPECT_EQ(page.engine->getType(), *c.type) << testing::PrintToString(c.head);
    EXPECT_EQ(page.engine->state(), 0);  // the header is not parsed yet
  }
}

TEST(EngManagerRead, HeaderSizes) {
  // A version 2 file of exactly 140 bytes: width and height from the information header.
  std::vector<uint8_t> v2 = PageFileWriter::version2Coded(640, 480, {});
  ASSERT_EQ(v2.size(), 140u);
  {
    LoadedPage page(v2);
    ASSERT_NE(page.engine, nullptr);
    EXPECT_EQ(page.engine->parseHeader(), 1);
    EXPECT_EQ(page.engine->getWidth(), 640);
    EXPECT_EQ(page.engine->getHeight(), 480);
    EXPECT_EQ(page.engine->getImageNum(), 0);
    EXPECT_EQ(page.engine->getBitdepth(), 1);
    EXPECT_EQ(page.engine->getException(), PDGEngV2Read::kExceptionHeader);
    std::vector<uint8_t> line(page.engine->getLineBufLen());
    // No coded bytes follow the header, yet the first row is still delivered.
    EXPECT_EQ(page.engine->readLine(line.data()), 1);
  }
  // At 139 bytes the header is one byte short and must be refused.
  v2.pop_back();
  EXPECT_EQ(LoadedPage(v2).engine->parseHeader(), 0);

  // A version 1 header block is 72 bytes from byte 1.
  std::vector<uint8_t> v1 = PageFileWriter::version1Coded(100, 20, {});
  ASSERT_EQ(v1.size(), 73u);
  EXPECT_EQ(LoadedPage(v1).engine->parseHeader(), 1);
  v1.pop_back();
  LoadedPage shortV1(v1);
  EXPECT_EQ(shortV1.engine->parseHeader(), 0);
  std::vector<uint8_t> line(16);
  // A failed parse must also stop the rows; the 16 bytes have room for one row of 100 one-bit
  // pixels, which needs 13.
  EXPECT_EQ(shortV1.engine->readLine(line.data()), 0);
}

TEST(EngManagerRead, VersionOneCountsItsRegions) {
  PageFileWriter::Regions regions{};
  regions[0] = {1, 2, 3, 4};
  // One non-zero field makes a region count. Regions 0 and 2 have one and the others stay all
  // zero, so the count is 2.
  regions[2] = {0, 0, 0, 9};
  LoadedPage page(PageFileWriter::version1Coded(100, 20, {}, 0, regions));
  ASSERT_EQ(page.engine->parseHeader(), 1);
  EXPECT_EQ(page.engine->getImageNum(), 2);
}

TEST(EngManagerRead, PagesWiderThanTheRowBufferAreRefused) {
  for (const auto& file : {PageFileWriter::version2Coded(40000, 10, std::vector<uint8_t>(64, 0xFF)),
                           PageFileWriter::version1Coded(40000, 10, std::vector<uint8_t>(64, 0xFF)),
                           PageFileWriter::version2Coded(32769, 10, std::vector<uint8_t>(64, 0xFF))}) {
    LoadedPage page(file);
    ASSERT_NE(page.engine, nullptr);
    EXPECT_EQ(page.engine->parseHeader(), 0);
    // A row of 40000 one-bit pixels takes 5000 bytes, so this buffer could hold one; the refusal
    // does not come from the caller's buffer.
    std::vector<uint8_t> buffer(8192);
    EXPECT_EQ(page.engine->readLine(buffer.data()), 0);
    EXPECT_EQ(page.engine->readAll(buffer.data()), 0);
  }
  // The widest accepted row: 32768 pixels / 8 = 4096 bytes. The 32769 case above is one pixel
  // over.
  LoadedPage widest(PageFileWriter::version2Coded(32768, 2, std::vector<uint8_t>(64, 0xFF)));
  EXPECT_EQ(widest.engine->parseHeader(), 1);
  EXPECT_EQ(widest.engine->getLineBufLen(), 4096);
}

TEST(EngManagerRead, ImageRecordsAreReadWithoutDisturbingTheRows) {
  const BilevelPicture picture = SamplePages::textPage(240, 160, 5);
  PageFileOptions options;
  const std::vector<uint8_t> grey = SamplePages::greyPicture(16, 8, 2);
  options.pictures.push_back({300, 450, PageFileWriter::jpegStream(grey.data(), 16, 8, 1)});
  options.pictures.push_back({0, 0, *PageFileWriter::version2(SamplePages::textPage(32, 32, 9))});
  const std::vector<uint8_t> file = *PageFileWriter::version2(picture, options);
  LoadedPage page(file);
  ASSERT_EQ(page.engine->parseHeader(), 1);
  ASSERT_EQ(page.engine->getImageNum(), 2);

  // The records are fetched between row 39 and row 40. If getImageInfo moved the row decoder's
  // place in the data, the rows from 40 on would differ from the picture.
  const BilevelPicture top = readRows(*page.engine, 40);
  tagPDGImageHeaderShort records[2];
  ASSERT_EQ(page.engine->getImageInfo(records), 1);
  const BilevelPicture rest = readRows(*page.engine, 120);
  for (int y = 0; y < 160; ++y) {
    const BilevelPicture& part = y < 40 ? top : rest;
    ASSERT_TRUE(std::equal(picture.row(y), picture.row(y) + picture.stride(), part.row(y < 40 ? y : y - 40))) << y;
  }

  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(records[k].x, options.pictures[k].x);
    EXPECT_EQ(records[k].y, options.pictures[k].y);
    // Offsets count from the start of the file. This check must be fatal, because the iterators
    // built next would otherwise run past the end of the vector.
    ASSERT_LE(records[k].offset + records[k].length, file.size());
    const std::vector<uint8_t> embedded(file.begin() + records[k].offset,
                                        file.begin() + records[k].offset + records[k].length);
    EXPECT_EQ(embedded, options.pictures[k].pageFile);
  }

  // More records announced than the file holds.
  std::vector<uint8_t> damaged = PageFileWriter::version2Coded(64, 64, {});
  damaged[pdg_format::kFileHeaderSize + 9] = 3;
  LoadedPage missing(damaged);
  // The header parses even with a wrong record count; the lack shows only when getImageInfo looks
  // for the records.
  ASSERT_EQ(missing.engine->parseHeader(), 1);
  tagPDGImageHeaderShort three[3];
  EXPECT_EQ(missing.engine->getImageInfo(three), 0);
}

}  // namespace
