/*
 * Checks the JPEG engine on bare streams and on streams behind a page header, both made by
 * PageFileWriter. A bare stream is opened on loading, so its sizes and rows are available at once,
 * while a page with header needs parseHeader first. Rows come out as three bytes per pixel until
 * readLine returns 0; in whole-stream mode a single readLine hands over the undecoded stream
 * instead. Refused and damaged pictures must end in a 0 and not in further rows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/pagebook/data/englib/jpegEng.h"
#include "tests/app/pagebook/data/PageTestSupport.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/SamplePages.h"

namespace {

// The length of pixel sets the number of components: 16 by 16 with three values gives 768 samples,
// row after row without padding.
std::vector<uint8_t> solidSamples(int width, int height, std::vector<uint8_t> pixel) {
  std::vector<uint8_t> samples;
  for (int i = 0; i < width * height; ++i) samples.insert(samples.end(), pixel.begin(), pixel.end());
  return samples;
}

// Null if the page has no engine or one of another kind.
jpegEng* jpegOf(LoadedPage& page) { return dynamic_cast<jpegEng*>(page.engine); }

// Every row the engine delivers, until it delivers none.
std::vector<std::vector<uint8_t>> jpegRows(EngBase& engine) {
  std::vector<std::vector<uint8_t>> rows;
  // The length is taken once, so the picture must already be open here: by parseHeader for a page
  // with header, on loading for a bare stream.
  std::vector<uint8_t> line(static_cast<size_t>(engine.getLineBufLen()));
  while (engine.readLine(line.data())) rows.push_back(line);
  return rows;
}

TEST(jpegEng, GreyscaleRowsHoldThreeEqualBytes) {
  const std::vector<uint8_t> grey = SamplePages::greyPicture(48, 24, 4);
  const std::vector<uint8_t> stream = PageFileWriter::jpegStream(grey.data(), 48, 24, 1, 95);
  for (const auto& file : {stream, PageFileWriter::jpegWithHeader(stream, 48, 24)}) {
    LoadedPage page(file);
    ASSERT_NE(jpegOf(page), nullptr);
    if (page.engine->getType() == EngBase::kTypeJpegWithHeader) {
      ASSERT_EQ(page.engine->parseHeader(), 1);
    } else {
      EXPECT_EQ(page.engine->parseHeader(), 0);  // a bare stream has no header; its reader is open
    }
    EXPECT_EQ(page.engine->getWidth(), 48);
    EXPECT_EQ(page.engine->getHeight(), 24);
    EXPECT_EQ(page.engine->getBitdepth(), 24);
    const auto rows = jpegRows(*page.engine);
    ASSERT_EQ(rows.size(), 24u);
    for (size_t y = 0; y < rows.size(); ++y) {
      for (int x = 0; x < 48; ++x) {
        const uint8_t* p = &rows[y][3 * x];
        ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << y;
        // JPEG is lossy even at quality 95, so samples are compared within 12 levels; the three
        // bytes of a pixel must match exactly.
        ASSERT_LE(std::abs(p[0] - grey[y * 48 + x]), 12) << x << "," << y;
      }
    }
  }
}

TEST(jpegEng, ColourRowsAreBlueGreenRed) {
  const std::vector<uint8_t> red = solidSamples(16, 16, {230, 20, 40});
  LoadedPage page(PageFileWriter::jpegStream(red.data(), 16, 16, 3, 95));
  const auto rows = jpegRows(*page.engine);
  ASSERT_EQ(rows.size(), 16u);
  // Row 8, column 8, three bytes per pixel. The samples went in as red 230, green 20, blue 40 and
  // must come out as 40, 20, 230.
  const uint8_t* p = &rows[8][3 * 8];
  EXPECT_NEAR(p[0], 40, 6);
  EXPECT_NEAR(p[1], 20, 6);
  EXPECT_NEAR(p[2], 230, 6);
}

TEST(jpegEng, RowLengths) {
  const std::vector<uint8_t> grey = solidSamples(5, 3, {128});
  LoadedPage page(PageFileWriter::jpegStream(grey.data(), 5, 3, 1));
  // Five pixels take 15 bytes, and the buffer length is rounded up to 16.
  EXPECT_EQ(page.engine->getLineBufLen(), 16);
  // The fill value shows which bytes readLine leaves alone.
  std::vector<uint8_t> line(16, 0x5A);
  ASSERT_EQ(page.engine->readLine(line.data()), 1);
  EXPECT_EQ(line[14], line[0]);
  EXPECT_EQ(line[15], 0x5A);  // 15 bytes delivered
}

TEST(jpegEng, FourComponentPicturesAreRefused) {
  const std::vector<uint8_t> cmyk = solidSamples(8, 8, {10, 200, 30, 0});
  const std::vector<uint8_t> stream = PageFileWriter::jpegStream(cmyk.data(), 8, 8, 4);
  // Without this check an empty stream from the writer could pass for a refusal of four
  // components.
  ASSERT_FALSE(stream.empty());
  LoadedPage bare(stream);
  ASSERT_NE(bare.engine, nullptr);
  // The first bytes still select the JPEG engine, so there is an engine object, but its stream has
  // not been opened and it gives no rows.
  EXPECT_EQ(bare.engine->state(), 0);
  std::vector<uint8_t> line(64);
  EXPECT_EQ(bare.engine->readLine(line.data()), 0);
  LoadedPage withHeader(PageFileWriter::jpegWithHeader(stream, 8, 8));
  EXPECT_EQ(withHeader.engine->parseHeader(), 0);
  EXPECT_EQ(withHeader.engine->readLine(line.data()), 0);
}

TEST(jpegEng, PicturesBeyondTheDecodersLimitAreRefusedBeforeDecoding) {
  const std::vector<uint8_t> wide = solidSamples(20000, 8, {200});
  // The page header says 0 by 0, so the width of 20000 is known only from the stream itself.
  LoadedPage page(PageFileWriter::jpegWithHeader(PageFileWriter::jpegStream(wide.data(), 20000, 8, 1), 0, 0));
  EXPECT_EQ(page.engine->parseHeader(), 0);
  EXPECT_EQ(page.engine->getWidth(), 0);
}

TEST(jpegEng, WholeStreamMode) {
  // A page with header and nothing after it: an empty stream, held.
  LoadedPage empty(PageFileWriter::jpegWithHeader({}, 10, 10));
  ASSERT_EQ(empty.file.GetFileLength(empty.handle), 140);
  // The mode must be set before parseHeader, since that call already acts on it: this same file
  // parses here and fails in line mode at the end of the test.
  jpegOf(empty)->setWholeStream(true);
  ASSERT_EQ(empty.engine->parseHeader(), 1);
  // In this mode the width is a marker and not a size, and getLineBufLen gives the length of the
  // stream in bytes.
  EXPECT_EQ(empty.engine->getWidth(), jpegEng::kWholeStream);
  EXPECT_EQ(empty.engine->getLineBufLen(), 0);
  uint8_t nothing = 0;
  EXPECT_EQ(empty.engine->readLine(&nothing), 1);

  const std::vector<uint8_t> rgb = SamplePages::colourPicture(40, 30, 8);
  const std::vector<uint8_t> stream = PageFileWriter::jpegStream(rgb.data(), 40, 30, 3);
  LoadedPage page(PageFileWriter::jpegWithHeader(stream, 40, 30));
  jpegOf(page)->setWholeStream(true);
  ASSERT_EQ(page.engine->parseHeader(), 1);
  EXPECT_EQ(page.engine->getWidth(), jpegEng::kWholeStream);
  ASSERT_EQ(page.engine->getLineBufLen(), static_cast<int32_t>(stream.size()));
  std::vector<uint8_t> whole(stream.size());
  ASSERT_EQ(page.engine->readLine(whole.data()), 1);
  EXPECT_EQ(whole, stream);

  // A page with header in line mode with no stream fails to open.
  LoadedPage lines(PageFileWriter::jpegWithHeader({}, 10, 10));
  EXPECT_EQ(lines.engine->parseHeader(), 0);
}

TEST(jpegEng, TruncatedOrCorruptStreamsEndThePageOnly) {
  const std::vector<uint8_t> rgb = SamplePages::colourPicture(64, 96, 3);
  const std::vector<uint8_t> stream = PageFileWriter::jpegStream(rgb.data(), 64, 96, 3);
  std::vector<uint8_t> truncated(stream.begin(), stream.begin() + static_cast<long>(stream.size() / 2));
  std::vector<uint8_t> corrupt = stream;
  // Overwrites 40 bytes a third of the way in with a fixed pattern, so the damage is the same on
  // each run.
  for (size_t i = corrupt.size() / 3; i < corrupt.size() / 3 + 40; ++i) corrupt[i] = static_cast<uint8_t>(i * 37);
  std::vector<uint8_t> headerOnly(stream.begin(), stream.begin() + 200);
  for (const auto& damaged : {truncated, corrupt, headerOnly}) {
    for (const auto& file : {damaged, PageFileWriter::jpegWithHeader(damaged, 64, 96)}) {
      LoadedPage page(file);
      ASSERT_NE(page.engine, nullptr);
      // The result is not checked: a bare stream gives 0 here even when it is intact, and a
      // damaged one behind a header may or may not open.
      page.engine->parseHeader();
      const auto rows = jpegRows(*page.engine);
      // The bound also admits no rows at all, for a stream that did not open.
      EXPECT_LT(rows.size(), 96u);
      // One extra byte keeps the buffer non-empty if the engine reports a row length of 0.
      std::vector<uint8_t> line(static_cast<size_t>(page.engine->getLineBufLen()) + 1);
      EXPECT_EQ(page.engine->readLine(line.data()), 0);  // and no row after the end
    }
  }
  // The intact stream gives every row.
  LoadedPage intact(stream);
  // Shows that 96 is the full count, so fewer rows above really are the effect of the damage.
  EXPECT_EQ(jpegRows(*intact.engine).size(), 96u);
}

}  // namespace
