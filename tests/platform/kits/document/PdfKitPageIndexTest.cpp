// Long documents read a page at a time (PdfKitDocument's page index): the page asked
// for, whatever its number, with what it inherits, from the file as it is now.

#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/kits/pdf/PdfKitDocument.h"
#include "platform/kits/pdf/PdfKitRasterizer.h"
#include "tests/platform/kits/document/PdfFixtures.h"
#include "tests/platform/kits/document/PdfStreamFixtures.h"

using pdf_fixtures::Bytes;
using pdf_fixtures::PixelBounds;

namespace pdf_kit_index_test {

constexpr int kLong = 70;  // pages: read a page at a time

PixelBounds darkPixels(const PdfKitBitmap& bitmap) {
  PixelBounds b;
  for (int y = 0; y < bitmap.height; ++y) {
    const uint8_t* row = bitmap.row(y);
    for (int x = 0; x < bitmap.width; ++x) {
      if (row[x * 3] < 128 && row[x * 3 + 1] < 128 && row[x * 3 + 2] < 128) {
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
      }
    }
  }
  return b;
}

// Pages of 200 × 100 points; page n (from 1) has a black square of 10 points at
// x = 2n - 2 + shift, 10 points from the top.
Bytes markedPdf(int pages, int shift = 0) {
  return pdf_fixtures::cairoPdf(200, 100, pages, [shift](cairo_t* cr, int index) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 2 * index + shift, 10, 10, 10);
    cairo_fill(cr);
  });
}
PixelBounds markOf(int page, int shift = 0) {
  const int x = 2 * (page - 1) + shift;
  return {x, 10, x + 9, 19};
}

std::optional<PixelBounds> drawn(const std::shared_ptr<PdfKitDocument>& document, int page) {
  PdfKitRasterizer rasterizer;
  rasterizer.startDocument(document);
  auto bitmap = rasterizer.displayPage(page, 72, 72);
  if (!bitmap) return std::nullopt;
  return darkPixels(*bitmap);
}

// A hand-written long document: the root node holds two nodes of 35 pages each; the
// first node turns its pages by 90 degrees, the second gives them a smaller media
// box. Page n (from 1) draws a square of 10 points at x = 2n, y = 10 (PDF space) with
// the resources of the root (a colour space named /Ink).
std::vector<std::string> treeObjects() {
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 70 /MediaBox [0 0 300 200]"
      " /Resources << /ColorSpace << /Ink /DeviceGray >> >> >>",
  };
  std::string first, second;
  for (int page = 1; page <= kLong; ++page) (page <= 35 ? first : second) += std::to_string(4 + page) + " 0 R ";
  objects.push_back("<< /Type /Pages /Parent 2 0 R /Rotate 90 /Count 35 /Kids [" + first + "] >>");
  objects.push_back("<< /Type /Pages /Parent 2 0 R /MediaBox [0 0 250 150] /Count 35 /Kids [" + second + "] >>");
  for (int page = 1; page <= kLong; ++page) {
    objects.push_back("<< /Type /Page /Parent " + std::string(page <= 35 ? "3" : "4") + " 0 R /Contents " +
                      std::to_string(4 + kLong + page) + " 0 R >>");
  }
  for (int page = 1; page <= kLong; ++page) {
    objects.push_back(pdf_fixtures::streamObject("/Ink cs 0 sc " + std::to_string(2 * page) + " 10 10 10 re f"));
  }
  return objects;
}

// The file with an update appended: the objects given (number, text) replace or add
// to the ones before, with a cross-reference section of their own.
std::string withUpdate(const std::string& file, const std::vector<std::pair<int, std::string>>& objects, int size) {
  const size_t mark = file.rfind("startxref");
  const std::string previous = file.substr(mark + 10, file.find('\n', mark + 10) - mark - 10);
  std::string out = file;
  std::string xref = "xref\n";
  for (const auto& [number, text] : objects) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%d 1\n%010zu 00000 n \n", number, out.size());
    xref += entry;
    out += std::to_string(number) + " 0 obj\n" + text + "\nendobj\n";
  }
  const size_t at = out.size();
  out += xref + "trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R /Prev " + previous + " >>\nstartxref\n" +
         std::to_string(at) + "\n%%EOF\n";
  return out;
}

std::string writeFile(const std::string& name, const Bytes& bytes) {
  // Of this run alone: other runs of the tests write theirs beside it.
  const std::string path =
      (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                 static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The kit's debug line about a document or a page read whole while `run` runs.
std::string kitLine(const std::function<void()>& run) {
  std::vector<std::string> lines;
  Log::setLevel(Log::Level::Debug);
  Log::setSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
  run();
  Log::setSink({});
  Log::setLevel(Log::Level::Info);
  // poppler's own lines about the damage come too.
  for (const std::string& line : lines) {
    if (line.starts_with("pdf: the document") || line.starts_with("pdf: page")) return line;
  }
  return std::string("no line of the kit");
}

}  // namespace pdf_kit_index_test

using namespace pdf_kit_index_test;

TEST(PdfKitPageIndex, EveryPageOfALongDocumentIsItsOwn) {
  const Bytes bytes = markedPdf(kLong);
  const std::string path = writeFile("pdfkit-long.pdf", bytes);
  for (const auto& document : {PdfKitDocument::openCopy(bytes), PdfKitDocument::openFile(path)}) {
    ASSERT_TRUE(document->isValid());
    EXPECT_EQ(document->pageCount(), kLong);
    for (int page : {1, 2, 35, kLong - 1, kLong}) {
      SCOPED_TRACE(page);
      EXPECT_NE(document->pageFile(page), nullptr);  // read on its own
      EXPECT_EQ(drawn(document, page), markOf(page));
      EXPECT_EQ(document->pageGeometry(page)->media, (PdfKitRect{0, 0, 200, 100}));
    }
    EXPECT_EQ(document->pageFile(kLong + 1), nullptr);
    EXPECT_FALSE(document->pageGeometry(kLong + 1));
    EXPECT_FALSE(drawn(document, 0));
  }
  // A short document is read whole.
  const auto shortOne = PdfKitDocument::openCopy(markedPdf(3));
  EXPECT_EQ(shortOne->pageFile(3), nullptr);
  EXPECT_EQ(drawn(shortOne, 3), markOf(3));
}

// A page turned to (after or before the last one asked) comes in one file with the
// next pages the way the reading goes; a page reached directly comes alone.
TEST(PdfKitPageIndex, TurnedPagesComeWithTheNextOnesInOneFile) {
  const auto document = PdfKitDocument::openCopy(markedPdf(kLong));
  const auto pagesOf = [](const std::shared_ptr<const std::vector<uint8_t>>& file) {
    return file ? PdfKitDocument::openShared(file)->pageCount() : 0;
  };
  struct Case {
    int page;
    int pages, inFile;  // of the file that holds it, and which of them it is
  } cases[] = {
      {10, 1, 1},             // reached directly
      {11, 8, 1},             // turned forwards: 11 to 18
      {12, 8, 2},  {18, 8, 8},  // in that file
      {40, 1, 1},  {39, 8, 8},  // turned backwards: 32 to 39
      {33, 8, 2},             // in that file (reached directly, but held)
      {kLong - 1, 1, 1}, {kLong, 1, 1},  // turned at the end: the pages left
      {2, 1, 1},   {1, 1, 1},             // and at the start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    int inFile = 0;
    const auto file = document->pageFile(c.page, &inFile);
    EXPECT_EQ(pagesOf(file), c.pages);
    EXPECT_EQ(inFile, c.inFile);
    EXPECT_EQ(drawn(document, c.page), markOf(c.page));
  }
  // One file for the turns after a turn.
  document->pageFile(50);
  const auto turned = document->pageFile(51);
  int inFile = 0;
  EXPECT_EQ(document->pageFile(52, &inFile), turned);
  EXPECT_EQ(inFile, 2);
  EXPECT_EQ(document->pageFile(58, &inFile), turned);
  EXPECT_EQ(inFile, 8);
}

// Reading on past the end of a turn's file, either way, each file is twice the last,
// up to 64 pages; a page reached directly starts again.
TEST(PdfKitPageIndex, ReadingOnMakesEachFileTwiceTheLast) {
  const Bytes bytes = markedPdf(kLong);
  const auto filesMade = [&](const std::vector<int>& pages) {
    const auto document = PdfKitDocument::openCopy(bytes);
    std::vector<int> sizes;  // the pages of each file, in the order made
    std::shared_ptr<const std::vector<uint8_t>> last;
    for (int page : pages) {
      const auto file = document->pageFile(page);
      EXPECT_NE(file, nullptr);
      if (file && file != last) sizes.push_back(PdfKitDocument::openShared(file)->pageCount());
      last = file;
    }
    EXPECT_EQ(drawn(document, pages.back()), markOf(pages.back()));
    return sizes;
  };
  std::vector<int> forwards, backwards, jumped;
  for (int page = 1; page <= kLong; ++page) forwards.push_back(page), backwards.push_back(kLong + 1 - page);
  for (int page : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 40, 41, 48, 49}) jumped.push_back(page);
  EXPECT_EQ(filesMade(forwards), (std::vector<int>{8, 16, 32, 14}));       // 1-8, 9-24, 25-56, 57-70
  EXPECT_EQ(filesMade(backwards), (std::vector<int>{1, 8, 16, 32, 13}));  // 70, 62-69, 46-61, 14-45, 1-13
  EXPECT_EQ(filesMade(jumped), (std::vector<int>{8, 16, 1, 8, 16}));      // 1-8, 9-24, 40, 41-48, 49-64
}

TEST(PdfKitPageIndex, PagesTakeWhatTheTreeAboveThemGives) {
  const auto document = PdfKitDocument::openCopy(pdf_fixtures::bytesOf(pdf_fixtures::handWrittenPdf(treeObjects())));
  ASSERT_EQ(document->pageCount(), kLong);
  struct Case {
    int page;
    PdfKitRect media;
    int rotation;
  } cases[] = {{1, {0, 0, 300, 200}, 90}, {35, {0, 0, 300, 200}, 90}, {36, {0, 0, 250, 150}, 0},
               {kLong, {0, 0, 250, 150}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_NE(document->pageFile(c.page), nullptr);
    const auto geometry = document->pageGeometry(c.page);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->media, c.media);
    EXPECT_EQ(geometry->crop, c.media);
    EXPECT_EQ(geometry->rotation, c.rotation);
  }
  // The page's square, drawn with the root's colour space: 2n from the left, 10 up.
  PdfKitRasterizer rasterizer;
  rasterizer.startDocument(document);
  const auto last = rasterizer.displayPage(kLong, 72, 72);
  ASSERT_TRUE(last);
  EXPECT_EQ(darkPixels(*last), (PixelBounds{140, 130, 149, 139}));
  const auto first = rasterizer.displayPage(1, 72, 72);  // turned: 200 × 300
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width, 200);
  EXPECT_EQ(darkPixels(*first), (PixelBounds{10, 2, 19, 11}));  // the left edge comes to the top
}

TEST(PdfKitPageIndex, AnUpdatedFileShowsItsNewPages) {
  const std::string file = pdf_fixtures::handWrittenPdf(treeObjects());
  const int size = 5 + 2 * kLong;
  // The last page gets new content, and a page 71 comes after it in the second node.
  std::string second;
  for (int page = 36; page <= kLong + 1; ++page) second += std::to_string(page <= kLong ? 4 + page : size) + " 0 R ";
  const std::string updated = withUpdate(
      file,
      {{4, "<< /Type /Pages /Parent 2 0 R /MediaBox [0 0 250 150] /Count 36 /Kids [" + second + "] >>"},
       {2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 71 /MediaBox [0 0 300 200]"
           " /Resources << /ColorSpace << /Ink /DeviceGray >> >> >>"},
       {4 + 2 * kLong, pdf_fixtures::streamObject("0 g 0 0 20 20 re f")},
       {size, "<< /Type /Page /Parent 4 0 R /Contents " + std::to_string(size + 1) + " 0 R >>"},
       {size + 1, pdf_fixtures::streamObject("0 g 230 130 20 20 re f")}},
      size + 2);
  const auto document = PdfKitDocument::openCopy(pdf_fixtures::bytesOf(updated));
  ASSERT_EQ(document->pageCount(), kLong + 1);
  struct Case {
    int page;
    PixelBounds square;
  } cases[] = {{kLong - 1, {138, 130, 147, 139}}, {kLong, {0, 130, 19, 149}}, {kLong + 1, {230, 0, 249, 19}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_NE(document->pageFile(c.page), nullptr);
    EXPECT_EQ(drawn(document, c.page), c.square);
  }
}

TEST(PdfKitPageIndex, DamagedLongFilesAreReadWholeAndSaySo) {
  const auto caught = kitLine;
  // Every object lies 40 bytes after where the cross-references say: poppler finds
  // them again.
  std::string file = pdf_fixtures::textOf(markedPdf(kLong));
  file.insert(file.find('\n') + 1, "%" + std::string(38, ' ') + "\n");
  std::shared_ptr<PdfKitDocument> moved;
  EXPECT_EQ(caught([&] { moved = PdfKitDocument::openCopy(pdf_fixtures::bytesOf(file)); }),
            "pdf: the document is read whole (no cross-reference table)");
  ASSERT_TRUE(moved->isValid());
  EXPECT_EQ(moved->pageCount(), kLong);
  EXPECT_EQ(moved->pageFile(kLong), nullptr);
  EXPECT_EQ(drawn(moved, kLong), markOf(kLong));

  // The last page's content cannot be read (it says it is longer than it is, or its
  // cross-reference entry is broken): that page is read from the whole file, the
  // others on their own.
  const std::string objects = pdf_fixtures::handWrittenPdf(treeObjects());
  const size_t lastObject = objects.rfind(" obj", objects.rfind("endstream"));
  const size_t lastEntry = objects.rfind("xref\n0 ") + std::string("xref\n0 145\n").size() + (4 + 2 * kLong) * 20;
  ASSERT_EQ(objects.substr(lastEntry + 11, 7), "00000 n");
  for (const std::string& damaged : {std::string(objects).replace(objects.find("/Length", lastObject), 10, "/Length 99"),
                                     std::string(objects).replace(lastEntry + 17, 1, "x")}) {
    const auto cut = PdfKitDocument::openCopy(pdf_fixtures::bytesOf(damaged));
    ASSERT_EQ(cut->pageCount(), kLong);
    EXPECT_NE(cut->pageFile(kLong - 1), nullptr);
    EXPECT_EQ(caught([&] { EXPECT_EQ(cut->pageFile(kLong), nullptr); }),
              "pdf: page 70 is read from the whole document (an object of the page cannot be read)");
    EXPECT_EQ(cut->pageGeometry(kLong)->media, (PdfKitRect{0, 0, 250, 150}));
  }

  // A page tree counting more pages than the file has objects: poppler says what it holds.
  EXPECT_EQ(caught([&] {
              EXPECT_EQ(PdfKitDocument::openCopy(pdf_fixtures::bytesOf(pdf_fixtures::handWrittenPdf({
                                                     "<< /Type /Catalog /Pages 2 0 R >>",
                                                     "<< /Type /Pages /Kids [3 0 R] /Count 500 >>",
                                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                                                 })))
                            ->pageFile(1),
                        nullptr);
            }),
            "pdf: the document is read whole (no page count)");
}

// Files whose cross-references are streams, their plain objects in object streams or
// not: every page is read on its own, with what the tree above it gives.
TEST(PdfKitPageIndex, CrossReferenceStreamsServeEveryPage) {
  using pdf_stream_fixtures::Options;
  Options stored, offsets, packed, rows, storedPacked, tableLeavesOut, tableFrees;
  stored.objectStreams = false, stored.compressed = false, stored.predictor = 0;
  offsets.objectStreams = false;                 // offsets only, in rows of PNG "up"
  packed.perStream = 10;                         // object streams of ten objects
  rows.predictor = 15, rows.perStream = 30;      // rows of each PNG filter in turn
  storedPacked.compressed = false, storedPacked.predictor = 0;
  tableLeavesOut.table = Options::Table::LeavesOut;
  tableFrees.table = Options::Table::Frees, tableFrees.perStream = 7;
  const struct {
    const char* name;
    Options options;
  } cases[] = {{"stored", stored},         {"offsets", offsets},   {"object streams", packed},
               {"predictor rows", rows},    {"stored object streams", storedPacked},
               {"a table leaving out the streams' objects", tableLeavesOut},
               {"a table freeing the streams' objects", tableFrees}};
  const std::string marked = pdf_fixtures::textOf(markedPdf(kLong));
  const std::string tree = pdf_fixtures::handWrittenPdf(treeObjects());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto document =
        PdfKitDocument::openCopy(pdf_fixtures::bytesOf(pdf_stream_fixtures::withXrefStream(marked, c.options)));
    ASSERT_EQ(document->pageCount(), kLong);
    for (int page : {1, 36, kLong}) {
      SCOPED_TRACE(page);
      EXPECT_NE(document->pageFile(page), nullptr);
      EXPECT_EQ(drawn(document, page), markOf(page));
    }
    const auto inherited =
        PdfKitDocument::openCopy(pdf_fixtures::bytesOf(pdf_stream_fixtures::withXrefStream(tree, c.options)));
    ASSERT_EQ(inherited->pageCount(), kLong);
    for (const auto& [page, media, rotation] :
         {std::tuple{1, PdfKitRect{0, 0, 300, 200}, 90}, std::tuple{kLong, PdfKitRect{0, 0, 250, 150}, 0}}) {
      SCOPED_TRACE(page);
      EXPECT_NE(inherited->pageFile(page), nullptr);
      const auto geometry = inherited->pageGeometry(page);
      ASSERT_TRUE(geometry);
      EXPECT_EQ(geometry->media, media);
      EXPECT_EQ(geometry->rotation, rotation);
    }
    EXPECT_EQ(drawn(inherited, kLong), (PixelBounds{140, 130, 149, 139}));
  }
}

// A file of object streams updated with a table or with a stream of its own.
TEST(PdfKitPageIndex, AStreamFileUpdatedShowsItsNewPages) {
  pdf_stream_fixtures::Options packed;
  packed.perStream = 10;
  const std::string file = pdf_stream_fixtures::withXrefStream(pdf_fixtures::handWrittenPdf(treeObjects()), packed);
  const size_t sized = file.rfind("/Size ");
  const int size = std::stoi(file.substr(sized + 6));  // new objects come after the object streams
  std::string second;
  for (int page = 36; page <= kLong + 1; ++page) second += std::to_string(page <= kLong ? 4 + page : size) + " 0 R ";
  const std::vector<std::pair<int, std::string>> objects = {
      {4, "<< /Type /Pages /Parent 2 0 R /MediaBox [0 0 250 150] /Count 36 /Kids [" + second + "] >>"},
      {2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 71 /MediaBox [0 0 300 200]"
          " /Resources << /ColorSpace << /Ink /DeviceGray >> >> >>"},
      {4 + 2 * kLong, pdf_fixtures::streamObject("0 g 0 0 20 20 re f")},
      {size, "<< /Type /Page /Parent 4 0 R /Contents " + std::to_string(size + 1) + " 0 R >>"},
      {size + 1, pdf_fixtures::streamObject("0 g 230 130 20 20 re f")}};
  for (const std::string& updated :
       {withUpdate(file, objects, size + 2), pdf_stream_fixtures::withStreamUpdate(file, objects, size + 2)}) {
    const auto document = PdfKitDocument::openCopy(pdf_fixtures::bytesOf(updated));
    ASSERT_EQ(document->pageCount(), kLong + 1);
    struct Case {
      int page;
      PixelBounds square;
    } cases[] = {{kLong - 1, {138, 130, 147, 139}}, {kLong, {0, 130, 19, 149}}, {kLong + 1, {230, 0, 249, 19}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.page);
      EXPECT_NE(document->pageFile(c.page), nullptr);
      EXPECT_EQ(drawn(document, c.page), c.square);
    }
  }
}

// Cross-reference streams the index does not read: poppler reads the file whole (and
// repairs what it can).
TEST(PdfKitPageIndex, OddCrossReferenceStreamsAreReadWholeAndSaySo) {
  pdf_stream_fixtures::Options offsets;
  offsets.objectStreams = false;  // poppler finds the objects again by their "obj"
  const std::string file = pdf_stream_fixtures::withXrefStream(pdf_fixtures::textOf(markedPdf(kLong)), offsets);
  const size_t dict = file.rfind("/Type /XRef");
  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string out = file;
    return out.replace(out.find(from, dict), from.size(), to);
  };
  const size_t data = file.find("stream\n", dict) + 7;
  const struct {
    const char* name;
    std::string file, why;
  } cases[] = {
      {"another filter", edited("/FlateDecode", "/LZWDecode"), "a filter the index does not read"},
      {"another predictor", edited("/Predictor 12", "/Predictor 2"), "decoding parameters the index does not read"},
      {"parameters by reference", edited("/DecodeParms <<", "/DecodeParms 1 0 R /Other <<"),
       "decoding parameters the index does not read"},
      {"broken data", std::string(file).replace(data + 20, 4, "\xFF\x01\xFE\x02"), "a broken stream"},
      {"fields too wide", edited("/W [1 4 2]", "/W [1 4 9]"), "a cross-reference stream with broken widths"},
      {"rows wider than the data", edited("/W [1 4 2]", "/W [1 5 2]"),
       "a cross-reference stream shorter than its index says"},
      {"more rows than the data", edited("/W [1 4 2]", "/W [1 4 2] /Index [0 40 100 500]"),
       "a cross-reference stream shorter than its index says"},
      {"no type", edited("/Type /XRef", "/Type /XRaf"), "no cross-reference stream"},
      {"a loop", pdf_stream_fixtures::withStreamUpdate(file, {}, std::stoi(file.substr(file.rfind("/Size ") + 6)), {},
                                                       true),
       "cross-references loop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<PdfKitDocument> document;
    EXPECT_EQ(kitLine([&] { document = PdfKitDocument::openCopy(pdf_fixtures::bytesOf(c.file)); }),
              "pdf: the document is read whole (" + c.why + ")");
    // Whatever poppler makes of it: no page of it on its own.
    EXPECT_EQ(document->pageFile(kLong), nullptr);
    if (document->isValid()) {
      EXPECT_EQ(drawn(document, kLong), markOf(kLong));
    }
  }

  // An object stream that cannot be read (it counts more objects than it lists, or its
  // data is broken): the pages it holds are read from the whole file, the others on
  // their own.
  pdf_stream_fixtures::Options packed;
  packed.perStream = 10;  // pages 67 to 70 in the last
  const std::string streams = pdf_stream_fixtures::withXrefStream(pdf_fixtures::handWrittenPdf(treeObjects()), packed);
  const size_t last = streams.rfind("/Type /ObjStm /N 4 ");
  ASSERT_NE(last, std::string::npos);
  const size_t lastData = streams.find("stream\n", last) + 7;
  for (const std::string& damaged : {std::string(streams).replace(last, 19, "/Type /ObjStm /N 9 "),
                                     std::string(streams).replace(lastData + 10, 4, "\xFF\x01\xFE\x02")}) {
    const auto document = PdfKitDocument::openCopy(pdf_fixtures::bytesOf(damaged));
    ASSERT_EQ(document->pageCount(), kLong);
    EXPECT_NE(document->pageFile(kLong - 4), nullptr);
    EXPECT_EQ(kitLine([&] { EXPECT_EQ(document->pageFile(kLong), nullptr); }),
              "pdf: page 70 is read from the whole document (a page-tree kid cannot be read)");
  }
}

// A long stream is decoded once for the documents that read it (a file opened again,
// or updated, holds the same one); each document still reads what its own file says.
TEST(PdfKitPageIndex, DocumentsShareTheLongStreamsTheirFilesHold) {
  constexpr int kPages = 2400;  // stored rows of 7 bytes: more than 16 KB
  const auto pagesOf = [](int side) {
    std::string kids;
    for (int i = 0; i < kPages; ++i) kids += std::to_string(i + 3) + " 0 R ";
    const std::string box = "[0 0 " + std::to_string(side) + " " + std::to_string(side) + "]";
    std::vector<std::string> objects(2 + kPages, "<< /Type /Page /Parent 2 0 R /MediaBox " + box + " >>");
    objects[0] = "<< /Type /Catalog /Pages 2 0 R >>";
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) + " >>";
    pdf_stream_fixtures::Options stored;
    stored.objectStreams = false, stored.compressed = false, stored.predictor = 0;
    return pdf_stream_fixtures::withXrefStream(pdf_fixtures::handWrittenPdf(objects), stored);
  };
  const std::string file = pagesOf(10);
  const int size = std::stoi(file.substr(file.rfind("/Size ") + 6));
  const std::string updated = pdf_stream_fixtures::withStreamUpdate(
      file, {{2 + kPages, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 30 30] >>"}}, size);
  struct Case {
    const char* name;
    std::string file;
    double first, last;  // the sides of the first and last pages
  } cases[] = {{"the file", file, 10, 10},
               {"opened again", file, 10, 10},
               {"updated", updated, 10, 30},
               {"another of the same length", pagesOf(200), 200, 200},
               {"the first again", file, 10, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto document = PdfKitDocument::openCopy(pdf_fixtures::bytesOf(c.file));
    ASSERT_EQ(document->pageCount(), kPages);
    EXPECT_NE(document->pageFile(kPages), nullptr);
    EXPECT_EQ(document->pageGeometry(1)->media, (PdfKitRect{0, 0, c.first, c.first}));
    EXPECT_EQ(document->pageGeometry(kPages)->media, (PdfKitRect{0, 0, c.last, c.last}));
  }
}
