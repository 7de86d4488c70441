/*
 * Tests the reader's bridge to the layout engine: opening books, turning pages, chapter titles,
 * contents and covers, on books generated at run time. Progress arrives as number codes through
 * PaginationProgress, which passes some of them to a delegate; here that is Reports, which may be
 * called from another thread. A return of 0 from openEpub says only that the book is open, so a
 * test waits for code 3 before it relies on the page total. The delegate is set before opening, or
 * early codes would be missed.
 */
#include "app/epub/data/ePubParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "tests/app/epub/data/ReaderTestFonts.h"
#include "tests/app/epub/data/engine/EpubTestBooks.h"
#include "tests/app/shelf/data/ShelfTestHome.h"
#include "tools/pagefile/SampleEbooks.h"

namespace {

// The delegate's reports, waited on by the tests.
class Reports : public epubParserDelegate {
 public:
  // The code is stored and the hook taken out under the lock, but the hook runs after its release:
  // the mutex is not recursive, so a hook leading to another report on the same thread would block
  // itself. Waiters are notified after the hook returns.
  void cal_pages_done(int code, const std::string&) override {
    std::function<void()> hook;
    {
      std::lock_guard lock(m_mutex);
      m_codes.push_back(code);
      if (code == m_hookCode) hook = std::move(m_hook);
    }
    if (hook) hook();
    m_changed.notify_all();
  }
  // Searches every code kept since the last clear, so one that arrived before the call counts too.
  // Gives false after 60 seconds.
  bool waitFor(int code) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(60), [&] {
      return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
    });
  }
  // Holds one hook at a time, and it has to be set before the code can arrive; a code already kept
  // does not run it.
  void onCode(int code, std::function<void()> hook) {
    std::lock_guard lock(m_mutex);
    m_hookCode = code;
    m_hook = std::move(hook);
  }
  std::vector<int> codes() {
    std::lock_guard lock(m_mutex);
    return m_codes;
  }
  void clear() {
    std::lock_guard lock(m_mutex);
    m_codes.clear();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<int> m_codes;
  int m_hookCode = 0;
  std::function<void()> m_hook;
};

// The reader's fonts where start-up puts them, and books to read.
class ePubParserTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the scratch home is in place when the fonts are
  // copied.
  ePubParserTest() {
    epub_test_fonts::installReaderFonts();
  }

  // A front chapter outside the contents, then three chapters with entries.
  std::string epubBook() {
    std::vector<SampleEbooks::Chapter> chapters = SampleEbooks::chapters(4, 1200, 1, 21);
    // Without a title the chapter gets no contents entry, yet it still counts as file 0.
    chapters[0].title.clear();
    const std::vector<uint8_t> bytes = SampleEbooks::epub("书", chapters);
    const std::string path = folder.file("book.epub");
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  ShelfTestHome home;
  epub_test_books::ScratchFolder folder;
  Reports reports;
};

// The engine's progress without an engine: only codes 1, 3, 4 and 5 reach the
// delegate, every code is kept, and a wait ends at the first code after a reset.
TEST(PaginationProgressTest, CodesReachTheDelegateAndEndTheWait) {
  PaginationProgress progress;
  Reports seen;
  progress.setDelegate(&seen);
  for (int code : {2, 1, 6, 3, 4, 5}) PaginationProgress::DoConverCallback(&progress, nullptr, code);
  EXPECT_EQ(seen.codes(), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(progress.m_epub_status(), 5);
  PaginationProgress::DoConverCallback(nullptr, "none", 1);
  EXPECT_EQ(seen.codes().size(), 4u) << "no context, no report";

  // The wait watches lastCode, which is cleared here, while m_epub_status keeps 5 until
  // clearStatus.
  progress.reset();
  EXPECT_EQ(progress.lastCode(), 0);
  EXPECT_EQ(progress.m_epub_status(), 5) << "callers still see the last code";
  // Code 2 is not passed to the delegate but still ends the wait. The thread may report before or
  // after the wait begins, and both orders have to work.
  std::thread pass([&] { PaginationProgress::DoConverCallback(&progress, "1/3", 2); });
  progress.waitForPagination();
  pass.join();
  EXPECT_EQ(progress.lastCode(), 2);
  progress.clearStatus();
  EXPECT_EQ(progress.m_epub_status(), 0);
}

TEST_F(ePubParserTest, SetUpAndOpening) {
  std::unique_ptr<ePubParser> bridge = ePubParser::initWithSize({320, 480}, 1);
  ASSERT_TRUE(bridge);
  // The view's 320 by 480 is laid out at twice the size in each direction.
  EXPECT_EQ(bridge->engine()->Layout().GetWidth(), 640);
  EXPECT_EQ(bridge->engine()->Layout().GetHeight(), 960);
  EXPECT_EQ(bridge->engine()->Layout().GetChineseFontName(), "arial");
  EXPECT_EQ(bridge->engine()->Layout().GetLatinFontName(), "times");
  EXPECT_EQ(bridge->getFontSizeNum(), 8);
  // After a failed open the bridge stays usable: later calls answer with kNotOpen or an empty
  // page.
  EXPECT_EQ(bridge->openEpub(folder.file("missing.epub")), ePubParser::kNotOpen);
  EXPECT_EQ(bridge->getPagesNum(), ePubParser::kNotOpen);
  EXPECT_TRUE(bridge->gotoPage(1).empty());
  EXPECT_EQ(bridge->gotoPageByChapterID(1), ePubParser::kNotOpen);
}

TEST_F(ePubParserTest, PagesBeforeAndAfterPagination) {
  // Stopped while counting: not all pages are known.
  const std::string txt = folder.file("long.txt");
  ASSERT_TRUE(epub_test_books::writeFile(txt, SampleEbooks::gbkTxtBook(300000, 5)));
  std::unique_ptr<ePubParser> bridge = ePubParser::initWithSize({320, 480}, 1);
  ASSERT_TRUE(bridge);
  bridge->progress().setDelegate(&reports);
  // Set before openEpub so that the count is stopped from inside the report of code 5; code 4 then
  // marks the stopped count.
  reports.onCode(5, [&] { bridge->Stop(); });
  ASSERT_EQ(bridge->openEpub(txt), 0);
  ASSERT_TRUE(reports.waitFor(4));
  EXPECT_TRUE(bridge->gotoPage(1).empty());
  EXPECT_FALSE(bridge->getChapterTitleOfEpubBookmark({}));
  // The current page can be drawn without a finished count, whereas going to a page by number
  // needs one.
  EXPECT_FALSE(bridge->drawCurrentPage().empty());
  // Three bytes a pixel plus a 54-byte BMP header make 1843254 bytes. A row of 1920 bytes divides
  // by 4, so it needs no padding.
  EXPECT_EQ(bridge->currentImageData().size(), size_t(640) * 960 * 3 + 54);

  // A whole book.
  std::unique_ptr<ePubParser> reader = ePubParser::initWithSize({320, 480}, 1);
  ASSERT_TRUE(reader);
  Reports done;
  reader->progress().setDelegate(&done);
  ASSERT_EQ(reader->openEpub(epubBook()), 0);
  ASSERT_TRUE(done.waitFor(3));
  const int total = reader->getPagesNum();
  ASSERT_GT(total, 4);
  // Pages run from 1 to the total, and both neighbours of that range give an empty page.
  EXPECT_TRUE(reader->gotoPage(0).empty());
  EXPECT_TRUE(reader->gotoPage(total + 1).empty());
  EXPECT_FALSE(reader->gotoPage(total).empty());
  // The reader stands on the last page after the gotoPage above, so there is no next page and one
  // step back lands on total - 1.
  EXPECT_FALSE(reader->NextPage());
  EXPECT_EQ(reader->lastError(), 3);
  EXPECT_FALSE(reader->PrevPage().empty());
  EXPECT_EQ(reader->CurrentPageNum(), total - 1);

  // Chapter titles: the front chapter has no entry.
  EXPECT_EQ(reader->getChapterTitleOfEpubBookmark({}), std::optional<std::string>("未知章节"));
  epubBookmarkInfo second;
  // File numbers start at 0 with the front chapter, so file 2 is the third chapter.
  second.fileID = 2;
  EXPECT_EQ(reader->getChapterTitleOfEpubBookmark(second), std::optional<std::string>("第3章"));
  // In UTF-8 the title takes 3 + 1 + 3 = 7 bytes, and substr counts bytes.
  EXPECT_EQ(reader->getAbstractOfEpubBookmark(second).substr(0, 7), "第3章");

  ASSERT_FALSE(reader->gotoPage(1).empty());
  const std::optional<epubBookmarkInfo> start = reader->getBookmarkInfo();
  ASSERT_TRUE(start);
  EXPECT_EQ(start->fileID, 0);
  EXPECT_EQ(start->chapterTitle, "未知章节");

  reader->getCatelogue();
  // Four chapters give three entries; the first is 第2章, which can't start on page 1 because the
  // front chapter is there.
  ASSERT_EQ(reader->m_catelogue().size(), 3u);
  EXPECT_EQ(reader->m_catelogue()[0].chapterName, "第2章");
  EXPECT_GT(reader->m_catelogue()[0].startPageNum, 1);
  EXPECT_EQ(reader->m_catelogue()[2].endPageNum, total);
  EXPECT_EQ(reader->gotoPageByChapterID(reader->m_catelogue()[1].chapterID), 0);
  EXPECT_EQ(reader->CurrentPageNum(), reader->m_catelogue()[1].startPageNum);

  // The same size again replays the finished state.
  done.clear();
  reader->setOutPageSize(320, 480);
  // Read without waiting: both codes have to arrive before setOutPageSize returns.
  EXPECT_EQ(done.codes(), (std::vector<int>{1, 3}));
}

TEST_F(ePubParserTest, ACoverReadForAnImportLeavesTheOpenReaderAlone) {
  std::unique_ptr<ePubParser> reader = ePubParser::initWithSize({320, 480}, 1);
  ASSERT_TRUE(reader);
  reader->progress().setDelegate(&reports);
  ASSERT_EQ(reader->openEpub(epubBook()), 0);

  epub_test_books::Entries entries = epub_test_books::sampleBook();
  for (auto& [name, content] : entries) {
    // The entry keeps its .jpg name but now holds PNG data. At 360 by 500 it has the same
    // proportions as the requested 180 by 250.
    if (name == "OEBPS/Images/cover.jpg") content = SampleEbooks::png(360, 500);
  }
  const std::string imported = folder.file("imported.epub");
  ASSERT_TRUE(epub_test_books::writeArchive(imported, entries));
  // A second parser, made without initWithSize, reads the cover while the first has its book open
  // and may still be counting.
  ePubParser bare;
  const std::vector<uint8_t> cover = bare.getEpubCover(imported, {180, 250});
  const auto picture = SZImageBase::FromBMPFile(cover);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetWidth(), 180);
  EXPECT_EQ(picture->GetHeight(), 250);

  // The first reader must still be open, draw, finish its count and turn pages, which would fail
  // if the two parsers shared an open book.
  EXPECT_TRUE(reader->engine()->IsOpen());
  EXPECT_FALSE(reader->drawCurrentPage().empty());
  ASSERT_TRUE(reports.waitFor(3));
  EXPECT_FALSE(reader->gotoPage(2).empty());
}

}  // namespace
