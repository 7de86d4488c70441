#include <gtest/gtest.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/pagebook/data/englib/T4Codes.h"
#include "tests/app/pagebook/data/PageTestSupport.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/SamplePages.h"
#include "tools/pagefile/T4BitWriter.h"

namespace {

BilevelPicture noisePicture(int width, int height, uint32_t seed, int blackPercent) {
  BilevelPicture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      if (static_cast<int>((seed >> 16) % 100) < blackPercent) picture.setBlack(x, y);
    }
  }
  return picture;
}

BilevelPicture stripedPicture(int width, int height) {
  BilevelPicture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = (y % 3); x < width; x += 3 + y % 5) picture.setBlack(x, y);
  }
  return picture;
}

BilevelPicture blackPicture(int width, int height) {
  BilevelPicture picture(width, height);
  picture.fill(0, 0, width, height);
  return picture;
}

// Hand-written coded rows of a page `width` wide.
std::vector<uint8_t> handWrittenPage(uint16_t width, uint16_t height, const T4BitWriter& rows) {
  return PageFileWriter::version2Coded(width, height, rows.bytes());
}

TEST(PDGEngine, DecodesWhatTheEncoderWrites) {
  struct Case {
    const char* name;
    BilevelPicture picture;
  };
  const Case cases[] = {
      {"text page", SamplePages::textPage(620, 877, 11)},
      {"noise", noisePicture(333, 120, 7, 50)},
      {"sparse noise", noisePicture(1001, 64, 3, 4)},
      {"stripes", stripedPicture(257, 90)},
      {"all black", blackPicture(97, 20)},
      {"all white", BilevelPicture(2000, 12)},
      {"one pixel wide", noisePicture(1, 40, 5, 50)},
      {"width 33", noisePicture(33, 17, 1, 30)},
      {"wide", noisePicture(4000, 3, 9, 20)},
  };
  for (const Case& c : cases) {
    for (int version : {1, 2}) {
      for (uint8_t variant : {0, 4, 5}) {
        const auto file = version == 1 ? PageFileWriter::version1(c.picture, variant)
                                       : PageFileWriter::version2(c.picture, {variant, 0, {}});
        ASSERT_TRUE(file) << c.name;
        LoadedPage loaded(*file);
        ASSERT_NE(loaded.engine, nullptr);
        ASSERT_EQ(loaded.engine->parseHeader(), 1) << c.name;
        const std::string what = std::string(c.name) + ", version " + std::to_string(version) + ", variant " +
                                 std::to_string(variant);
        EXPECT_EQ(readRows(*loaded.engine, c.picture.height()), c.picture) << what;
        // readAll after rows were read starts again from the first row.
        EXPECT_EQ(readAllRows(*loaded.engine), c.picture) << what;
        EXPECT_EQ(readAllRows(*loaded.engine), c.picture) << what;
      }
    }
  }
}

TEST(PDGEngine, RowSizes) {
  LoadedPage loaded(*PageFileWriter::version2(noisePicture(33, 4, 2, 40)));
  ASSERT_EQ(loaded.engine->parseHeader(), 1);
  EXPECT_EQ(loaded.engine->getLineBufLen(), 8);
  EXPECT_EQ(loaded.engine->getAllBufLen(), 32);
  std::vector<uint8_t> line(8, 0x5A);
  ASSERT_EQ(loaded.engine->readLine(line.data()), 1);
  EXPECT_EQ(std::vector<uint8_t>(line.begin() + 5, line.end()), std::vector<uint8_t>(3, 0x5A));

  // No rows: readAll answers 1 and writes nothing.
  LoadedPage empty(PageFileWriter::version2Coded(100, 0, {}));
  ASSERT_EQ(empty.engine->parseHeader(), 1);
  EXPECT_EQ(empty.engine->getAllBufLen(), 0);
  std::vector<uint8_t> untouched(16, 0x5A);
  EXPECT_EQ(empty.engine->readAll(untouched.data()), 1);
  EXPECT_EQ(untouched, std::vector<uint8_t>(16, 0x5A));
}

TEST(PDGEngine, HandWrittenRows) {
  // Row 0: two V0 codes, all white. Row 1 follows at once, without byte alignment:
  // V0, then a white run of 10 and a black run of 10, then V0 onto the width.
  T4BitWriter rows;
  rows.vertical(0);
  rows.vertical(0);
  rows.vertical(0);
  rows.horizontal(true, 10, 10);
  rows.vertical(0);
  // Row 2 against row 1 (changes 0, 10, 20, 100): V0, then VR3 and VL3 written with
  // the bit after their five zeros cleared, which the decoder skips unread: 13 and 17.
  rows.vertical(0);
  rows.bits(0b0000001, 7);
  rows.bits(0b0000000, 7);
  rows.vertical(0);
  LoadedPage loaded(handWrittenPage(100, 3, rows));
  ASSERT_EQ(loaded.engine->parseHeader(), 1);
  BilevelPicture expected(100, 3);
  expected.fill(10, 1, 10, 1);
  expected.fill(13, 2, 4, 1);
  EXPECT_EQ(readRows(*loaded.engine, 3), expected);
}

TEST(PDGEngine, RunCodes) {
  // A white run of 1,728 and the terminating code for 10 read as one run of 1,738.
  T4BitWriter rows;
  rows.vertical(0);
  rows.put(T4Codes::kHorizontal);
  rows.put(T4Codes::makeUp(true, 1728));
  rows.put(T4Codes::terminating(true, 10));
  rows.run(false, 262);
  // A code of seven zeros is consumed and reads as run 0: the black run starts at 0.
  rows.vertical(0);
  rows.put(T4Codes::kHorizontal);
  rows.bits(0, 7);
  rows.run(false, 20);
  rows.horizontal(true, 1980, 0);
  LoadedPage loaded(handWrittenPage(2000, 2, rows));
  ASSERT_EQ(loaded.engine->parseHeader(), 1);
  BilevelPicture expected(2000, 2);
  expected.fill(1738, 0, 262, 1);
  expected.fill(0, 1, 20, 1);
  EXPECT_EQ(readRows(*loaded.engine, 2), expected);
}

TEST(PDGEngine, FailedRowStaysWhiteAndTheNextRowsDecode) {
  T4BitWriter rows;
  // Row 0: a position past 29,999 fails the row.
  rows.vertical(0);
  rows.horizontal(true, 30000, 0);
  // Row 1 refers to the partly decoded row 0 (0, 30000, 30000).
  rows.vertical(0);
  rows.horizontal(true, 10, 5);
  rows.horizontal(true, 85, 0);
  // Row 2 against row 1.
  rows.vertical(0);
  rows.vertical(0);
  rows.vertical(0);
  rows.vertical(0);
  LoadedPage loaded(handWrittenPage(100, 3, rows));
  ASSERT_EQ(loaded.engine->parseHeader(), 1);
  BilevelPicture expected(100, 3);
  expected.fill(10, 1, 5, 1);
  expected.fill(10, 2, 5, 1);
  EXPECT_EQ(readRows(*loaded.engine, 3), expected);
}

TEST(PDGEngine, DamagedDataEndsEveryRowAndNeverRunsAway) {
  // Pass codes without end, runs of make-up codes without end, and no data at all.
  for (const std::vector<uint8_t>& coded :
       {std::vector<uint8_t>(2048, 0x11), std::vector<uint8_t>(2048, 0x4D), std::vector<uint8_t>(2048, 0x00),
        std::vector<uint8_t>()}) {
    LoadedPage loaded(PageFileWriter::version2Coded(1000, 30, coded));
    ASSERT_EQ(loaded.engine->parseHeader(), 1);
    const BilevelPicture rows = readRows(*loaded.engine, 30);
    EXPECT_EQ(rows.height(), 30);
    EXPECT_EQ(readAllRows(*loaded.engine), rows);  // a restart decodes the same
  }
}

// The run-length code tables against libtiff's decoder of modified Huffman rows
// (CCITT RLE: rows of white and black runs, each row starting on a byte).
TEST(T4Codes, ModifiedHuffmanRowsDecodeInLibtiff) {
  std::vector<uint32_t> runs;
  for (uint32_t r = 0; r < 64; ++r) runs.push_back(r);
  for (uint32_t r = 64; r <= 1728; r += 64) runs.push_back(r + r / 64 % 64);
  runs.push_back(1728);
  runs.push_back(1800);
  constexpr int kWidth = 3600;
  std::vector<uint8_t> strip;
  BilevelPicture expected(kWidth, static_cast<int>(runs.size()));
  for (size_t y = 0; y < runs.size(); ++y) {
    const uint32_t white = runs[y], black = runs[runs.size() - 1 - y];
    T4BitWriter row;
    row.run(true, white);
    row.run(false, black);
    row.run(true, kWidth - white - black);
    strip.insert(strip.end(), row.bytes().begin(), row.bytes().end());
    expected.fill(static_cast<int>(white), static_cast<int>(y), static_cast<int>(black), 1);
  }

  const std::string path = (std::filesystem::temp_directory_path() / ("qm-mh-rows-" + std::to_string(::getpid()) + ".tif")).string();
  TIFF* out = TIFFOpen(path.c_str(), "w");
  ASSERT_NE(out, nullptr);
  TIFFSetField(out, TIFFTAG_IMAGEWIDTH, kWidth);
  TIFFSetField(out, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(runs.size()));
  TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_CCITTRLE);
  TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(runs.size()));
  TIFFWriteRawStrip(out, 0, strip.data(), static_cast<tmsize_t>(strip.size()));
  TIFFClose(out);

  TIFF* in = TIFFOpen(path.c_str(), "r");
  ASSERT_NE(in, nullptr);
  const int stride = (kWidth + 7) / 8;
  std::vector<uint8_t> decoded(static_cast<size_t>(stride) * runs.size());
  const tmsize_t got = TIFFReadEncodedStrip(in, 0, decoded.data(), static_cast<tmsize_t>(decoded.size()));
  TIFFClose(in);
  std::filesystem::remove(path);
  ASSERT_EQ(got, static_cast<tmsize_t>(decoded.size()));
  static_assert(kWidth % 8 == 0);
  for (size_t y = 0; y < runs.size(); ++y) {
    for (int b = 0; b < stride; ++b) {
      // libtiff sets black bits; the page rows set white ones.
      ASSERT_EQ(static_cast<uint8_t>(~decoded[y * stride + b]), expected.row(static_cast<int>(y))[b])
          << "row " << y << " byte " << b;
    }
  }
}

}  // namespace
