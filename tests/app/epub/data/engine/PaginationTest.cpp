/*
 * Runs whole pagination passes over generated EPUB and TXT books and checks what they leave
 * behind: the order of progress codes, the page starts, the two cache files and the place the
 * reader was at. The usual path is to set up the engine, choose a record directory if cache files
 * matter, open the book and wait for a code: 1 when the pages are known, 3 when the files are
 * dealt with too, 4 after a stop. Where a setting is changed later, the log is cleared first,
 * since an old code would end the wait at once. The other tests check settings, file names and
 * file reading without opening a book.
 */
#include "app/epub/data/engine/SZEbookReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "tests/app/epub/data/engine/EngineTestFonts.h"
#include "tests/app/epub/data/engine/EpubTestBooks.h"
#include "tests/app/epub/data/engine/PaginationTestSupport.h"
#include "tools/pagefile/SampleEbooks.h"

namespace {

using epub_pagination_test::ProgressLog;
using epub_pagination_test::setUpEngine;

// A small EPUB: four chapters, the third with a picture wider than the page and a
// smaller one, and a short last one.
std::string writeSampleEpub(const epub_test_books::ScratchFolder& folder) {
  std::vector<SampleEbooks::Chapter> chapters = SampleEbooks::chapters(4, 3000, 0, 7);
  chapters[2].pictures.push_back(SampleEbooks::png(900, 500));
  chapters[2].pictures.push_back(SampleEbooks::png(200, 300));
  chapters[3].text = "最后一章。\n";
  std::vector<uint8_t> bytes = SampleEbooks::epub("样书", chapters);
  const std::string path = folder.file("book.epub");
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

std::string writeSampleTxt(const epub_test_books::ScratchFolder& folder, size_t bytes) {
  const std::string path = folder.file("book.txt");
  epub_test_books::writeFile(path, SampleEbooks::gbkTxtBook(bytes, 3));
  return path;
}

TEST(SZEbookReader, FreshOpenReportsEveryStepThenReopenUsesTheCacheFile) {
  epub_test_books::ScratchFolder folder;
  const std::string book = writeSampleEpub(folder);
  std::filesystem::create_directory(folder.file("pagefile"));
  ProgressLog log;
  {
    // The inner block destroys this engine before the second one opens the same book and cache
    // directory.
    SZEbookReader engine;
    setUpEngine(engine, log, 320, 480);
    engine.Layout().SetCurrentBookRecordFileDir(folder.file("pagefile"));
    ASSERT_EQ(engine.OpenEbook(book), 1);
    ASSERT_TRUE(log.waitFor(3));
    const std::vector<int> codes = log.codes();
    // The shortest accepted run is 0, 2, at least one 5, then 1 and 3, which makes five codes. The
    // check also keeps the indexing below in range.
    ASSERT_GE(codes.size(), 5u);
    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(codes[1], 2);
    EXPECT_EQ(codes[codes.size() - 2], 1);
    EXPECT_EQ(codes.back(), 3);
    bool percent = false;
    // Covers the codes between the first two and the last two. The bound is written as k + 2 <
    // size() so that nothing is subtracted from an unsigned size.
    for (size_t k = 2; k + 2 < codes.size(); ++k) {
      EXPECT_TRUE(codes[k] == 2 || codes[k] == 5) << codes[k];
      percent = percent || codes[k] == 5;
    }
    EXPECT_TRUE(percent);
    EXPECT_EQ(engine.Pages().GetCalcState(), 1);
    EXPECT_GT(engine.Pages().GetTotalPageNum(), 10);
    EXPECT_EQ(engine.Pages().GetPageRecords().size(), 4u);
    // Code 3 is the last to arrive, after the files are written. Waiting only for 1 would let this
    // check run too early.
    EXPECT_TRUE(std::filesystem::exists(engine.Layout().PageRecordFileName()));
    EXPECT_TRUE(std::filesystem::exists(engine.Layout().MuciRangeFileName()));
    EXPECT_EQ(engine.Pages().GetChapterPageNumberRange().size(), 4u);
  }

  // The same settings again: 0 and 1 at once, nothing laid out, then 3.
  ProgressLog again;
  SZEbookReader engine;
  setUpEngine(engine, again, 320, 480);
  engine.Layout().SetCurrentBookRecordFileDir(folder.file("pagefile"));
  ASSERT_EQ(engine.OpenEbook(book), 1);
  ASSERT_TRUE(again.waitFor(3));
  // Neither 2 nor 5 appears, which shows that no chapter was laid out and the page list came from
  // the file.
  EXPECT_EQ(again.codes(), (std::vector<int>{0, 1, 3}));
  EXPECT_GT(engine.Pages().GetTotalPageNum(), 10);
}

TEST(SZEbookReader, MeasuredPageEndsAreTheDrawnOnes) {
  epub_test_books::ScratchFolder folder;
  for (const std::string& book : {writeSampleEpub(folder), writeSampleTxt(folder, 60000)}) {
    ProgressLog log;
    SZEbookReader engine;
    setUpEngine(engine, log, 320, 480);
    ASSERT_EQ(engine.OpenEbook(book), 1);
    // No record directory is set in this test, so code 1 is enough: the page starts are complete
    // and no file is looked at.
    ASSERT_TRUE(log.waitFor(1));
    const SZEbookReader::PageRecords records = engine.Pages().GetPageRecords();
    std::vector<myBookRecord> starts;
    // Puts the page starts of all chapters into one list, so that each page can be compared with
    // the one after it.
    for (const auto& [file, pages] : records) starts.insert(starts.end(), pages.begin(), pages.end());
    ASSERT_FALSE(starts.empty());
    SZImageBit24 page;
    t_PageOutData out;
    int pictures = 0;
    for (size_t n = 0; n < starts.size(); ++n) {
      uint32_t size = 0;
      // The last argument gives the place to draw from. Each page is drawn from its measured
      // start, so an error on one page does not carry over to the next.
      ASSERT_NE(engine.DrawCurrentPage(page, size, out, &starts[n]), nullptr) << book << " page " << n;
      EXPECT_EQ(size, page.GetSize());
      pictures += int(out.images.size());
      // Inside a chapter, the place where drawing stopped must equal the next measured start. On a
      // chapter's last page it must be the start of the following chapter, even after the last
      // one: with chapters 0 to 3, the final page gives fileIndex 4.
      if (n + 1 < starts.size() && starts[n + 1].fileIndex == starts[n].fileIndex) {
        EXPECT_EQ(out.next, starts[n + 1]) << book << " page " << n + 1;
      } else {
        EXPECT_EQ(out.next.fileIndex, starts[n].fileIndex + 1) << book << " page " << n;
        EXPECT_EQ(out.next.contentIndex, 0);
      }
      // A page with neither text nor a picture would mean that measuring had made an empty page.
      EXPECT_FALSE(out.words.lines.empty() && out.images.empty()) << book << " page " << n;
    }
    if (book.ends_with(".epub")) {
      // Both pictures drawn, the wide one at the free width.
      EXPECT_EQ(pictures, 2);
    }
  }
}

TEST(SZEbookReader, StopWhileCountingWritesNoFile) {
  epub_test_books::ScratchFolder folder;
  const std::string book = writeSampleTxt(folder, 400000);
  ProgressLog log;
  SZEbookReader engine;
  setUpEngine(engine, log, 320, 480);
  // The records go to the folder that holds the book, so a file left by the stopped pass would
  // turn up in the listing below.
  engine.Layout().SetCurrentBookRecordFileDir(folder.path());
  // The first code 5 arrives while pages are still being counted, and the hook calls Stop from
  // inside that callback, on the pagination thread.
  log.onCode(5, [&] { engine.Stop(); });
  ASSERT_EQ(engine.OpenEbook(book), 1);
  ASSERT_TRUE(log.waitFor(4));
  EXPECT_EQ(log.textOf(4), "calc stop");
  engine.CloseEbook();
  // Checked after closing, when the pass can no longer report that it finished.
  EXPECT_FALSE(log.contains(1));
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_EQ(entry.path().extension(), ".txt");
    // The extension alone would not be enough, because the cache files also end in .txt. Only the
    // full name shows that the book is the single file there.
    EXPECT_EQ(entry.path().filename(), "book.txt");
  }
}

// A sample text book open at 320 x 480.
struct OpenTxtBook {
  // Members are destroyed in reverse order: the engine first, while the log its callback points to
  // and the folder with its book still exist.
  epub_test_books::ScratchFolder folder;
  ProgressLog log;
  SZEbookReader engine;
  // The first chapter's pages once the book is open and its first pass has ended; none
  // when it did not open.
  std::vector<myBookRecord> open(size_t bytes) {
    setUpEngine(engine, log, 320, 480);
    // The wait is skipped when the book does not open, as no code 1 would come and the test would
    // hang for the full minute.
    if (engine.OpenEbook(writeSampleTxt(folder, bytes)) != 1 || !log.waitFor(1)) return {};
    // The caller gets its own copy of the list, so it can still compare the old pages after a zoom
    // has replaced them.
    return engine.Pages().GetPageRecords()[0];
  }
};

TEST(SZEbookReader, ZoomKeepsThePageOfTheFirstCharacter) {
  OpenTxtBook book;
  const std::vector<myBookRecord> before = book.open(200000);
  // Page 40, at index 39, is used below. It lies well inside the chapter, so there are pages on
  // both sides of it.
  ASSERT_GT(before.size(), 40u);
  SZEbookReader& engine = book.engine;
  ProgressLog& log = book.log;
  const myBookRecord first = before[39];
  // The place must be set before the zoom, because the new pass looks for the page that holds it.
  engine.Pages().SetCurrentRecord(first);
  log.clear();
  engine.SetZoomRatio(2);
  // Code 2 comes when a chapter is laid out, before the whole book is done, so the current page
  // must already be right at that point.
  ASSERT_TRUE(log.waitFor(2));
  const std::vector<myBookRecord> pages = engine.Pages().GetCurrentChapterPages();
  const int index = engine.Pages().GetCurrentPageIndex();
  ASSERT_GE(index, 0);
  ASSERT_LT(size_t(index), pages.size());
  EXPECT_EQ(engine.Pages().GetCurrentRecord(), pages[size_t(index)]);
  // The new page starts at or before the old first character, and the page after it starts beyond
  // it. Together the two checks prove that this page holds the character, though it need not begin
  // with it.
  EXPECT_LE(pages[size_t(index)], first);
  ASSERT_LT(size_t(index) + 1, pages.size());
  EXPECT_GT(pages[size_t(index) + 1], first);
  EXPECT_GT(pages.size(), before.size());  // larger letters, more pages
  ASSERT_TRUE(log.waitFor(1));
}

// A new page size paginates again and keeps the pages gone back through; a zoom forgets them.
TEST(SZEbookReader, NewPageSizeKeepsTheHistoryAndZoomForgetsIt) {
  OpenTxtBook book;
  const std::vector<myBookRecord> pages = book.open(200000);
  ASSERT_GT(pages.size(), 3u);
  EbookPages& shown = book.engine.Pages();
  // The history is filled by hand, so the test does not depend on drawing or turning pages.
  shown.PushRecordIntoBuffer(pages[1]);
  shown.PushRecordIntoBuffer(pages[2]);
  shown.SetCurrentRecord(pages[2]);

  book.log.clear();
  ASSERT_EQ(book.engine.DispOutChage(480, 320), 1);
  ASSERT_TRUE(book.log.waitFor(1));
  // The remembered places are starts from the old page size. They are kept unchanged, not moved to
  // the new page starts.
  EXPECT_EQ(shown.GetHistory(), (std::vector<myBookRecord>{pages[1], pages[2]}));

  book.log.clear();
  book.engine.SetZoomRatio(2);
  ASSERT_TRUE(book.log.waitFor(1));
  EXPECT_TRUE(shown.GetHistory().empty());
}

TEST(SZEbookReader, SettingsAndSizes) {
  ProgressLog log;
  SZEbookReader engine;
  EXPECT_EQ(engine.DispOutChage(320, 480), 0);  // before Init
  setUpEngine(engine, log, 320, 480);
  EXPECT_EQ(engine.Init(320, 480, 0), 0);  // once
  // The size is the one already set and no book is open, so the call succeeds without starting a
  // pass, and the log stays empty.
  EXPECT_EQ(engine.DispOutChage(320, 480), 1);
  EXPECT_TRUE(log.codes().empty());

  Content node;
  node.style.fontSize = 16;
  engine.SetZoomRatio(-6);
  // Each zoom step changes the size by 2, so -6 gives -12. A 16 pixel font would shrink to 4, but
  // the size is held at 6.
  EXPECT_EQ(engine.Layout().GetZoomValue(), -12);
  EXPECT_EQ(engine.Layout().FontPixelsFor(node), 6);
  SZEbookReader retina;
  retina.SetFont("arial", epub_test_fonts::kChineseFont, true);
  retina.SetFont("times", epub_test_fonts::kLatinFont, false);
  ASSERT_EQ(retina.Init(100, 100, 1), 1);
  retina.Layout().SetScreenRatio(2.0f);
  retina.SetZoomRatio(2);
  // The zoom is added before the screen ratio is applied: (16 + 2 * 2) * 2 = 40.
  EXPECT_EQ(retina.Layout().FontPixelsFor(node), 40);

  // A path of 300 characters and a file that does not exist are both refused with 0, and the plain
  // white background stays in use.
  EXPECT_EQ(engine.Background().SetBgFilePath(std::string(300, 'a')), 0);
  EXPECT_FALSE(engine.Background().IsBackgroundPicture());
  EXPECT_EQ(engine.Background().SetBgFilePath("/no/such/picture.bmp"), 0);
  EXPECT_EQ(engine.Background().GetBackground().GetOriPixel(3, 3), 0xFFFFFFu);
  engine.Background().SetClrBackG(SZImageBase::MakeRGBQuad(10, 20, 30));
  // Red is in the high byte: 10, 20 and 30 are 0x0A, 0x14 and 0x1E.
  EXPECT_EQ(engine.Background().GetBackground().GetOriPixel(3, 3), 0x0A141Eu);

  // A BMP picture is tiled over the background.
  epub_test_books::ScratchFolder folder;
  SZImageBit24 tile;
  tile.Init(3, 2);
  tile.SetDesPixel(0, 0, SZImageBase::MakeRGBQuad(255, 0, 0), 255);
  const std::string tilePath = folder.file("tile.bmp");
  std::ofstream(tilePath, std::ios::binary).write(reinterpret_cast<const char*>(tile.GetBMP()), tile.GetSize());
  EXPECT_EQ(engine.Background().SetBgFilePath(tilePath), 1);
  EXPECT_TRUE(engine.Background().IsBackgroundPicture());
  EXPECT_EQ(engine.Background().GetBackground().GetOriPixel(0, 0), 0xFF0000u);
  // The tile is 3 wide and 2 high, so point (3, 2) is its corner (0, 0) again, one tile further on
  // in both directions. Point (1, 0) was never painted and reads 0, not the colour set before, so
  // the picture covers that colour.
  EXPECT_EQ(engine.Background().GetBackground().GetOriPixel(3, 2), 0xFF0000u);
  EXPECT_EQ(engine.Background().GetBackground().GetOriPixel(1, 0), 0u);
}

TEST(SZEbookReader, CacheFileNames) {
  SZEbookReader engine;
  engine.SetFont("arial", epub_test_fonts::kChineseFont, true);
  engine.SetFont("times", epub_test_fonts::kLatinFont, false);
  ASSERT_EQ(engine.Init(640, 1136, 0), 1);
  engine.Layout().SetMrginLeft(100);
  engine.Layout().SetMrginRight(100);
  engine.Layout().SetMrginTop(100);
  engine.Layout().SetMrginBottom(100);
  engine.Layout().SetCurrentBookRecordFileDir("/books/a/pagefile");
  // A slash is added to the directory, so file names can be appended directly.
  EXPECT_EQ(engine.Layout().GetRecordFileDir(), "/books/a/pagefile/");
  // The page size, both font names and the margins are part of the name, so pages measured under
  // other settings are not read by mistake. The range file has the same name with "muci" put
  // before the last number.
  EXPECT_EQ(engine.Layout().PageRecordFileName(), "/books/a/pagefile/640c1136 arial times 0 100 100 100 100 2 6 1 1.txt");
  EXPECT_EQ(engine.Layout().MuciRangeFileName(), "/books/a/pagefile/640c1136 arial times 0 100 100 100 100 2 6 1muci 1.txt");
  engine.Layout().SetCurrentBookRecordFileDir("");
  EXPECT_EQ(engine.Layout().GetRecordFileDir(), "/books/a/pagefile/");
}

TEST(SZEbookReader, PageRecordFileIsReadBack) {
  epub_test_books::ScratchFolder folder;
  SZEbookReader engine;
  engine.SetFont("arial", epub_test_fonts::kChineseFont, true);
  engine.SetFont("times", epub_test_fonts::kLatinFont, false);
  ASSERT_EQ(engine.Init(640, 1136, 0), 1);
  engine.Layout().SetCurrentBookRecordFileDir(folder.path());
  EXPECT_FALSE(engine.readLastCalcPageRecord());
  // Each row is one page start: chapter, node and offset. Chapter 0 gets two pages here and
  // chapter 1 gets one.
  ASSERT_TRUE(epub_test_books::writeFile(engine.Layout().PageRecordFileName(), "0 0 0\n0 5 120\n1 0 0\n"));
  // The current place is set before reading, since reading also works out the current page index.
  // This record is the second row, so the index becomes 1.
  engine.Pages().SetCurrentRecord({0, 5, 120});
  EXPECT_TRUE(engine.readLastCalcPageRecord());
  EXPECT_EQ(engine.Pages().GetTotalPageNum(), 3);
  const SZEbookReader::PageRecords records = engine.Pages().GetPageRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records.at(0).size(), 2u);
  EXPECT_EQ(records.at(1).size(), 1u);
  EXPECT_EQ(records.at(0)[1], (myBookRecord{0, 5, 120}));
  EXPECT_TRUE(engine.Pages().IsRecordsComplete());
  EXPECT_EQ(engine.Pages().GetCurrentPageIndex(), 1);
  // Without a range file the ranges are computed again; with one, read.
  EXPECT_FALSE(engine.ReadLastMuciPageRange());
  // A row holds an entry's id with its first and last page, so entry 2 covers page 3 alone.
  ASSERT_TRUE(epub_test_books::writeFile(engine.Layout().MuciRangeFileName(), "1 1 2\n2 3 3\n"));
  EXPECT_TRUE(engine.ReadLastMuciPageRange());
  EXPECT_EQ(engine.Pages().GetChapterPageNumberRange().at(2), std::make_pair(3, 3));
  // A long damaged line is read as far as its numbers go.
  ASSERT_TRUE(epub_test_books::writeFile(engine.Layout().PageRecordFileName(), "0 0 0\n0 7\n"));
  // The old place, node 5 at offset 120, is not in the new file, so the record goes back to the
  // start of the book first.
  engine.Pages().SetCurrentRecord({});
  EXPECT_TRUE(engine.readLastCalcPageRecord());
  // The second row has only two numbers. The missing offset becomes 0 and the page is kept.
  EXPECT_EQ(engine.Pages().GetPageRecords().at(0)[1], (myBookRecord{0, 7, 0}));
}

TEST(SZEbookReader, TwoZoomsKeepTwoFiles) {
  epub_test_books::ScratchFolder folder;
  const std::string book = writeSampleTxt(folder, 30000);
  // The records get a folder of their own, so the book is not counted among the files at the end.
  const std::string records = folder.file("pagefile");
  std::filesystem::create_directory(records);
  ProgressLog log;
  SZEbookReader engine;
  setUpEngine(engine, log, 320, 480);
  engine.Layout().SetCurrentBookRecordFileDir(records);
  ASSERT_EQ(engine.OpenEbook(book), 1);
  ASSERT_TRUE(log.waitFor(3));
  // The name follows the current zoom, so it has to be saved before the zoom changes.
  const std::string first = engine.Layout().PageRecordFileName();
  const int firstTotal = engine.Pages().GetTotalPageNum();
  log.clear();
  engine.SetZoomRatio(1);
  ASSERT_TRUE(log.waitFor(3));
  EXPECT_NE(engine.Layout().PageRecordFileName(), first);
  EXPECT_TRUE(std::filesystem::exists(first));
  EXPECT_TRUE(std::filesystem::exists(engine.Layout().PageRecordFileName()));
  // Back to the first zoom: its file is found, nothing laid out.
  log.clear();
  engine.SetZoomRatio(0);
  ASSERT_TRUE(log.waitFor(3));
  // The same three codes as when a book is reopened: the file of the first zoom was still there
  // and still matched.
  EXPECT_EQ(log.codes(), (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(engine.Pages().GetTotalPageNum(), firstTotal);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(records)) files += entry.is_regular_file();
  EXPECT_EQ(files, 4);  // two page files, two range files, nothing half-written
}

}  // namespace
