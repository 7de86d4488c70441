/*
 * Checks how a reader finds and turns pages, first with the whole page list known and then with
 * the pagination pass stopped early, when a page is laid out from the asked place. Books are
 * written to a scratch folder and opened, and the test thread waits on a ProgressLog code before
 * it looks at page state, because pagination reports from its own thread. The remaining tests need
 * no pagination for most of their checks: word boxes scaled to points, page ranges worked out from
 * contents entries, and covers and text excerpts read from a book.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/epub/data/engine/CBook.h"
#include "app/epub/data/engine/SZEbookReader.h"
#include "tests/app/epub/data/engine/EpubTestBooks.h"
#include "tests/app/epub/data/engine/PaginationTestSupport.h"
#include "tools/pagefile/SampleEbooks.h"

namespace {

using epub_pagination_test::ProgressLog;
using epub_pagination_test::setUpEngine;

// A TXT book of one 1,000-character line (one node).
std::string writeOneLineTxt(const epub_test_books::ScratchFolder& folder) {
  std::string line;
  // Offsets in the tests count characters, not bytes, so this line has places 0 to 999 whatever
  // its encoded length.
  for (int i = 0; i < 1000; ++i) line += "书";
  const std::string path = folder.file("line.txt");
  epub_test_books::writeFile(path, SampleEbooks::toGbk(line + "\n"));
  return path;
}

TEST(SZEbookReaderLookUp, APlaceInsideAPageFindsThatPage) {
  epub_test_books::ScratchFolder folder;
  const std::string book = writeOneLineTxt(folder);
  const std::string records = folder.file("pagefile");
  std::filesystem::create_directory(records);

  // All pages known (read back from a page file): offset 300 lies on the page that
  // starts at 250.
  {
    // The engine keeps a pointer to the log for its callback, so the log is declared first and is
    // destroyed after the engine.
    ProgressLog log;
    SZEbookReader engine;
    setUpEngine(engine, log, 320, 480);
    engine.Layout().SetCurrentBookRecordFileDir(records);
    // The file name is derived from the page settings and the directory, so both must be set
    // before this line. The three rows are page starts, and OpenEbook takes them instead of laying
    // the book out.
    ASSERT_TRUE(epub_test_books::writeFile(engine.Layout().PageRecordFileName(), "0 0 0\n0 0 250\n0 0 420\n"));
    ASSERT_EQ(engine.OpenEbook(book), 1);
    ASSERT_TRUE(log.waitFor(3));
    ASSERT_TRUE(engine.GetPageByRecord({0, 0, 0}, 300, false));
    EXPECT_EQ(engine.Pages().GetCurrentRecord(), (myBookRecord{0, 0, 250}));
    EXPECT_EQ(engine.Pages().GetCurrentPageNum(), 2);
    // The starts are 0, 250 and 420. A place one character short of a start already counts as the
    // next page: 419 gives page 3, while 418 still gives page 2.
    EXPECT_EQ(engine.Pages().GetPageNumberByRecord({0, 0, 0}, 421), 3);
    EXPECT_EQ(engine.Pages().GetPageNumberByRecord({0, 0, 0}, 419), 3);  // one short of a page start
    EXPECT_EQ(engine.Pages().GetPageNumberByRecord({0, 0, 0}, 418), 2);

    SZImageBit24 page;
    t_PageOutData out;
    uint32_t size = 0;
    // Page numbers run from 1 to 3 here. A number outside that range draws nothing and leaves the
    // current record where it was, as the check after the two calls shows.
    EXPECT_EQ(engine.GotoPage(0, page, size, out), nullptr);
    EXPECT_EQ(engine.GotoPage(4, page, size, out), nullptr);
    EXPECT_EQ(engine.Pages().GetCurrentRecord(), (myBookRecord{0, 0, 250}));
    ASSERT_NE(engine.GotoPage(3, page, size, out), nullptr);
    // With the full list known, turning past the last page gives error 3. The stopped pass further
    // down gives error 2 for the same move.
    EXPECT_EQ(engine.NextPage(page, size, out), nullptr);
    EXPECT_EQ(engine.GetLastError(), 3);
    ASSERT_NE(engine.PrevPage(page, size, out), nullptr);
    EXPECT_EQ(engine.Pages().GetCurrentPageNum(), 2);
  }

  // While pagination runs (stopped after the first chapter), without keep the page
  // is drawn from the place itself.
  ProgressLog log;
  SZEbookReader engine;
  setUpEngine(engine, log, 320, 480);
  // The hook has to be in place before OpenEbook starts the pass, or code 2 could arrive
  // unnoticed. It runs inside the progress callback, and code 4 then confirms the stop.
  log.onCode(2, [&] { engine.Stop(); });
  ASSERT_EQ(engine.OpenEbook(book), 1);
  ASSERT_TRUE(log.waitFor(4));
  // State 0 means that the page list is unfinished, which is what sends the calls below down the
  // other path.
  ASSERT_EQ(engine.Pages().GetCalcState(), 0);
  SZImageBit24 page;
  t_PageOutData out;
  uint32_t size = 0;
  EXPECT_EQ(engine.PrevPage(page, size, out), nullptr);  // before any page was drawn
  ASSERT_NE(engine.DrawCurrentPage(page, size, out), nullptr);
  // The page just drawn is the first of the book, so there is nothing before it, and the refusal
  // is reported as error 1.
  EXPECT_EQ(engine.PrevPage(page, size, out), nullptr);
  EXPECT_EQ(engine.GetLastError(), 1);
  ASSERT_NE(engine.GetPageByRecord({0, 0, 0}, 300, page, size, out, false), nullptr);
  ASSERT_FALSE(out.words.lines.empty());
  // The same request gave the page starting at 250 in the first block. Here the first word drawn
  // is character 300 itself.
  EXPECT_EQ(out.words.lines[0].words[0].offset, 300);
  EXPECT_EQ(engine.GotoPage(1, page, size, out), nullptr);  // not all pages known
  EXPECT_EQ(engine.GetPageByRecord({5, 0, 0}, 0, false), false);  // past the book

  // The end of the book while paginating: error 2.
  ASSERT_NE(engine.GetPageByRecord({0, 0, 0}, 990, page, size, out, false), nullptr);
  EXPECT_EQ(out.next, (myBookRecord{1, 0, 0}));
  EXPECT_EQ(engine.NextPage(page, size, out), nullptr);
  EXPECT_EQ(engine.GetLastError(), 2);
}

TEST(SZEbookReaderLookUp, EpubPagesTurnAcrossChaptersWhilePaginating) {
  epub_test_books::ScratchFolder folder;
  const std::vector<uint8_t> bytes = SampleEbooks::epub("书", SampleEbooks::chapters(3, 1500, 0, 9));
  const std::string path = folder.file("turn.epub");
  // The stream is a temporary, closed at the end of this statement, so the file is complete on
  // disk before the engine opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  ProgressLog log;
  SZEbookReader engine;
  setUpEngine(engine, log, 320, 480);
  log.onCode(2, [&] { engine.Stop(); });
  ASSERT_EQ(engine.OpenEbook(path), 1);
  ASSERT_TRUE(log.waitFor(4));
  SZImageBit24 page;
  t_PageOutData out;
  uint32_t size = 0;
  ASSERT_TRUE(engine.GetPageByRecord({0, 0, 0}, 0, true));
  ASSERT_NE(engine.DrawCurrentPage(page, size, out), nullptr);
  // The list starts with the page already on screen, so that the way back can be checked right
  // down to the first page.
  std::vector<myBookRecord> forward{engine.Pages().GetCurrentRecord()};
  while (engine.NextPage(page, size, out) != nullptr) forward.push_back(engine.Pages().GetCurrentRecord());
  // The loop ends on any null result. The error code shows that it was the end of the book and not
  // a failed draw.
  EXPECT_EQ(engine.GetLastError(), 2);
  EXPECT_EQ(forward.back().fileIndex, 2);
  // And back again over the same page starts.
  for (size_t k = forward.size() - 1; k > 0; --k) {
    ASSERT_NE(engine.PrevPage(page, size, out), nullptr) << k;
    EXPECT_EQ(engine.Pages().GetCurrentRecord(), forward[k - 1]) << k;
  }
  EXPECT_EQ(engine.PrevPage(page, size, out), nullptr);
  EXPECT_EQ(engine.GetLastError(), 1);
}

TEST(SZEbookReaderLookUp, WordBoxesInPoints) {
  SZEbookReader engine;
  engine.SetFont("simhei", epub_test_fonts::kChineseFont, true);
  engine.SetFont("times", epub_test_fonts::kLatinFont, false);
  ASSERT_EQ(engine.Init(640, 960, 1), 1);
  // At ratio 2 the pixel values are halved with the fraction dropped: 101 becomes 50 and 41
  // becomes 20.
  engine.Layout().SetScreenRatio(2.0f);
  pageWordinfo words;
  words.lines.emplace_back();
  wordinfo word;
  word.x = 101;
  word.y = 41;
  word.width = 31;
  word.height = 32;
  words.lines[0].words.push_back(word);
  word.x = 140;
  words.lines[0].words.push_back(word);
  engine.Layout().ProcessPageWordInfo(words);
  EXPECT_EQ(words.lines[0].words[0].x, 50);
  EXPECT_EQ(words.lines[0].words[0].y, 20);
  EXPECT_EQ(words.lines[0].x, 50);
  // The line reaches from the left edge of its first word to the right edge of its last: 140 + 31
  // - 101 = 70 pixels, which is 35 points.
  EXPECT_EQ(words.lines[0].width, (140 + 31 - 101) / 2);
  EXPECT_EQ(words.lines[0].height, 16);
}

TEST(SZEbookReaderContents, RangesOfEntries) {
  using Entries = std::vector<EbookContents::ContentsEntry>;
  using Ranges = SZEbookReader::RangeMap;
  struct Case {
    const char* name;
    Entries entries;
    Ranges expected;
  };
  // An entry holds its id, level and first page. Its range ends just before the next entry of the
  // same or a higher level, or at the last page, 12. In the third case entry 1 runs to page 8
  // because the next level 1 entry starts on 9. Two entries on page 5 give {5, 5} and {6, 8}, so
  // ranges of one level do not overlap.
  const Case cases[] = {
      {"three chapters", {{1, 1, 1}, {2, 1, 5}, {3, 1, 9}}, {{1, {1, 4}}, {2, {5, 8}}, {3, {9, 12}}}},
      {"two on one page", {{1, 1, 5}, {2, 1, 5}, {3, 1, 9}}, {{1, {5, 5}}, {2, {6, 8}}, {3, {9, 12}}}},
      {"a chapter with two subsections",
       {{1, 1, 1}, {2, 2, 3}, {3, 2, 6}, {4, 1, 9}},
       {{1, {1, 8}}, {2, {3, 5}}, {3, {6, 8}}, {4, {9, 12}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(EbookContents::ComputeRanges(c.entries, 12), c.expected) << c.name;

  const std::multimap<int, _ChapterLevel> table = {
      {1, {U"一", 1}}, {2, {U"一.1", 2}}, {3, {U"一.2", 2}}, {4, {U"二", 1}}};
  const Ranges ranges = EbookContents::ComputeRanges(cases[2].entries, 12);
  // Page 7 lies in entry 1 (pages 1 to 8) and in entry 3 (pages 6 to 8), and the last argument
  // picks the level. Level 3 does not exist here, so the deepest entry found is used. Level 0, or
  // page 13 past the end, gives id -1.
  EXPECT_EQ(EbookContents::FindChapter(ranges, table, 7, 2).id, 3);
  EXPECT_EQ(EbookContents::FindChapter(ranges, table, 7, 1).id, 1);
  EXPECT_EQ(EbookContents::FindChapter(ranges, table, 7, 3).id, 3);
  EXPECT_EQ(EbookContents::FindChapter(ranges, table, 7, 3).title, U"一.2");
  EXPECT_EQ(EbookContents::FindChapter(ranges, table, 7, 0).id, -1);
  EXPECT_EQ(EbookContents::FindChapter(ranges, table, 13, 1).id, -1);
}

TEST(SZEbookReaderContents, ExcerptsCoversAndBookInformation) {
  epub_test_books::ScratchFolder folder;
  epub_test_books::Entries entries = epub_test_books::sampleBook();
  // The pair is bound by reference, so the new cover goes into the list that is archived below.
  for (auto& [name, content] : entries) {
    if (name == "OEBPS/Images/cover.jpg") content = SampleEbooks::png(600, 800);
  }
  const std::string path = folder.file("cover.epub");
  ASSERT_TRUE(epub_test_books::writeArchive(path, entries));

  // A bare engine reads a book's information and cover.
  SZEbookReader bare;
  SZEbookReader::BookInfo info = bare.GetBookInfo(path, 100, 900);
  EXPECT_EQ(info.title, U"Sample");
  EXPECT_EQ(info.creator, U"Writer");
  ASSERT_FALSE(info.cover.empty());
  const auto unscaled = SZImageBase::FromBMPFile(info.cover);
  ASSERT_TRUE(unscaled);
  EXPECT_EQ(unscaled->GetWidth(), 600);  // its height fits the box
  EXPECT_EQ(unscaled->GetHeight(), 800);
  // The cover is 800 high and the box only 200, so it is scaled to exactly the box, 100 by 200,
  // without keeping its proportions.
  info = bare.GetBookInfo(path, 100, 200);
  const auto scaled = SZImageBase::FromBMPFile(info.cover);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->GetWidth(), 100);
  EXPECT_EQ(scaled->GetHeight(), 200);
  EXPECT_TRUE(bare.GetBookInfo(folder.file("missing.epub"), 100, 200).cover.empty());

  // Excerpts run on into the next node.
  const std::vector<uint8_t> bytes = SampleEbooks::epub("书", SampleEbooks::chapters(1, 800, 0, 4));
  const std::string book = folder.file("excerpt.epub");
  std::ofstream(book, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  ProgressLog log;
  SZEbookReader engine;
  setUpEngine(engine, log, 320, 480);
  ASSERT_EQ(engine.OpenEbook(book), 1);
  ASSERT_TRUE(log.waitFor(3));
  int file = 0;
  SZEbookReader::ChapterNodes nodes;
  ASSERT_EQ(engine.GetHtmlContent(file, nodes), 1);
  size_t first = 0;
  // Looks for two neighbouring nodes long enough for the excerpt: the last 5 characters of one and
  // the first 15 of the next make up the 20 asked for.
  while (first + 1 < nodes->size() && ((*nodes)[first]->text().size() < 5 || (*nodes)[first + 1]->text().size() < 15)) {
    ++first;
  }
  ASSERT_LT(first + 1, nodes->size());
  const std::u32string_view a = (*nodes)[first]->text();
  const std::u32string_view b = (*nodes)[first + 1]->text();
  const std::optional<std::u32string> excerpt =
      engine.GetContentByRecordAndLength({0, int(first), 0}, int(a.size()) - 5, 20);
  ASSERT_TRUE(excerpt);
  EXPECT_EQ(*excerpt, std::u32string(a.substr(a.size() - 5)) + std::u32string(b.substr(0, 15)));
  EXPECT_FALSE(engine.GetContentByRecordAndLength({9, 0, 0}, 0, 20));
  // The bare engine read a cover from this same path, so the empty result comes from the open
  // book, which must stay open.
  EXPECT_TRUE(engine.GetBookInfo(path, 10, 10).cover.empty());  // the engine has a book open
  EXPECT_TRUE(engine.IsOpen());
}

}  // namespace
