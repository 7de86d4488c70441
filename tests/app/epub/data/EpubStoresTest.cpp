/*
 * Tests the stores for reader settings and bookmarks against a SQLite file in a scratch home, and
 * the order and text form of a reading position. Tests write through the store classes and often
 * check the outcome with raw SQL, so a store's own reading can't hide a wrong write. Bookmarks and
 * the last position share the table bookMark_book, where bk_isdefault tells them apart. Each
 * database test makes its ShelfTestHome before the stores that use it.
 */
#include <gtest/gtest.h>

#include "app/shelf/data/bookmark/epubBookmarkController.h"
#include "app/shelf/data/sqlite/epubConfigurate.h"
#include "app/epub/data/records/epubPageCacheInfo.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/records/BookMarkCells.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "tests/app/shelf/data/ShelfTestHome.h"

namespace {

// The abstract holds both kinds of quote and a DROP TABLE, so adding such a bookmark would break
// if its text were pasted into the SQL.
epubBookmarkInfo place(int file, int content, int offset, const std::string& title = "") {
  epubBookmarkInfo info;
  info.fileID = file;
  info.contentID = content;
  info.offset = offset;
  info.chapterTitle = title;
  info.date = "2026-12-17";
  info.abstractWords = "书里的'文字\"; DROP TABLE bookMark_book; --";
  return info;
}

// Counts the rows a query returns, so the query has to select rows; a SELECT COUNT(*) would always
// give 1.
int64_t rows(const std::string& sql) { return int64_t(StoreTestHome::queryRaw(fvBookSQLite::kFileName, sql).size()); }

TEST(epubConfigurate, OneSharedRowHoldsTheSettings) {
  ShelfTestHome home;
  // Starts without the table to show that the first read creates it.
  StoreTestHome::execRaw(fvBookSQLite::kFileName, "DROP TABLE IF EXISTS epub_configuration_v2");
  epubConfigurate store;
  EXPECT_FALSE(store.getConfiuration(nullptr));  // the table is made, no row yet
  EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE name = 'epub_configuration_v2'"), 1);
  epubConfigurationInfo settings;
  settings.zoomRatio = 2;
  settings.flip_mode = 1;
  EXPECT_TRUE(store.saveConfiuration(settings));
  // The second save replaces the first. A negative ratio and a zero mode must come back as they
  // are, not as missing values.
  settings.zoomRatio = -3;
  settings.flip_mode = 0;
  EXPECT_TRUE(store.saveConfiuration(settings));
  EXPECT_EQ(rows("SELECT book_fvid FROM epub_configuration_v2"), 1);
  const std::optional<epubConfigurationInfo> read = store.getConfiuration(nullptr);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->zoomRatio, -3);
  EXPECT_EQ(read->flip_mode, 0);

  // A row under a book's own id sits beside the shared one; deleting by that book may remove only
  // its own row, and clearing removes the rest.
  StoreTestHome::execRaw(fvBookSQLite::kFileName, "INSERT INTO epub_configuration_v2 (book_fvid) VALUES ('b1')");
  book_info book;
  book.m_fvid = "b1";
  EXPECT_TRUE(store.deleteConfiurationOfBook(book));
  EXPECT_EQ(StoreTestHome::queryRaw(fvBookSQLite::kFileName, "SELECT book_fvid FROM epub_configuration_v2"),
            std::vector<std::string>{"global_configeration"});
  EXPECT_TRUE(store.clearAllConfiguration());
  EXPECT_FALSE(store.getConfiuration(nullptr));
}

TEST(epubConfigurate, WithoutTheDatabaseNothingHappens) {
  // With the file gone, reads give no value and saves give false. The file check runs after the
  // settings calls and again after the bookmark calls, because opening a SQLite file in its
  // default mode would create it.
  ShelfTestHome home(false);
  std::filesystem::remove(StoreTestHome::pathOf(fvBookSQLite::kFileName));
  epubConfigurate store;
  EXPECT_FALSE(store.openSQLite());
  EXPECT_FALSE(store.getConfiuration(nullptr));
  EXPECT_FALSE(store.saveConfiuration({}));
  EXPECT_FALSE(ShelfTestHome::databaseExists());
  epubBookmarkController marks;
  marks.addBookmark(nullptr, "b");
  // No value means the store could not be read; a query that merely matches nothing gives an empty
  // list instead.
  EXPECT_FALSE(marks.getAllEpubBookmark("b"));
  EXPECT_FALSE(marks.GetAllBookMark("SELECT * FROM bookMark_book"));
  EXPECT_FALSE(ShelfTestHome::databaseExists());
}

TEST(epubBookmarkController, BookmarksAndTheLastPosition) {
  ShelfTestHome home;
  epubBookmarkController marks;
  const epubBookmarkInfo first = place(2, 5, 100, "第一章");
  marks.addBookmark(&first, "");  // no book id: nothing
  marks.addBookmark(nullptr, "b");
  EXPECT_EQ(rows("SELECT bk_id FROM bookMark_book WHERE bk_name = 'b'"), 0);
  marks.addBookmark(&first, "b");
  const epubBookmarkInfo second = place(3, 0, 0);
  marks.addBookmark(&second, "b");

  // The last position is one default row, never listed, found or deleted as a
  // bookmark.
  marks.saveDefaultBookmark(&first, "b");
  // Replaces the first default row, so the position read back is 3,0,0.
  marks.saveDefaultBookmark(&second, "b");
  EXPECT_EQ(rows("SELECT bk_id FROM bookMark_book WHERE bk_name = 'b' AND bk_isdefault = 1"), 1);
  const std::optional<epubBookmarkInfo> last = marks.getDefaultBookmark("b");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->compareTo(second), 0);
  // This position is stored twice, as a bookmark and as the last position; only the bookmark row
  // may go.
  marks.deleteBookmark(second, "b");
  EXPECT_TRUE(marks.existDefaultBookMark("b"));
  EXPECT_FALSE(marks.isExistBookmark(second, "b"));
  EXPECT_TRUE(marks.isExistBookmark(first, "b"));

  std::optional<std::vector<epubBookmarkInfo>> listed = marks.getAllEpubBookmark("b");
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_EQ((*listed)[0].compareTo(first), 0);
  EXPECT_EQ((*listed)[0].chapterTitle, "第一章");
  EXPECT_EQ((*listed)[0].abstractWords, first.abstractWords);  // bound, not spliced
  EXPECT_EQ((*listed)[0].date, "2026-12-17");

  // One damaged row leaves the others listed.
  StoreTestHome::execRaw(fvBookSQLite::kFileName,
                         "INSERT INTO bookMark_book (bk_name, bk_pages, bk_isdefault) VALUES ('b', '4,1', 0)");
  // The text '4,1' has two numbers where a position needs three, so that row is skipped and the
  // list holds the first bookmark alone.
  listed = marks.getAllEpubBookmark("b");
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->size(), 1u);

  // A default row of two numbers yields no position.
  EXPECT_TRUE(marks.setDefaultBookmark("c", "7,8"));
  EXPECT_FALSE(marks.getDefaultBookmark("c"));
  // The text is stored unchecked and can still be read raw; only turning it into a position fails.
  EXPECT_EQ(marks._getDefaultBookmark("c"), "7,8");

  // Unlike deleteBookmark, this also removes the default row, and the damaged one with it.
  marks.deleteAllBookmark("b");
  EXPECT_EQ(rows("SELECT bk_id FROM bookMark_book WHERE bk_name = 'b'"), 0);
}

TEST(epubBookmarkController, AQueryGivesRowsFilledByColumnPosition) {
  ShelfTestHome home;
  epubBookmarkController marks;
  EXPECT_FALSE(marks.GetAllBookMark(""));
  const epubBookmarkInfo first = place(2, 5, 100, "第一章");
  marks.addBookmark(&first, "b");
  EXPECT_TRUE(marks.setDefaultBookmark("b", "7,8,9"));

  // Sorting by bk_isdefault puts the bookmark at index 0 and the last position at index 1.
  auto rowsOfBook = marks.GetAllBookMark("SELECT * FROM bookMark_book WHERE bk_name = 'b' ORDER BY bk_isdefault");
  ASSERT_TRUE(rowsOfBook);
  ASSERT_EQ(rowsOfBook->size(), 2u);
  EXPECT_EQ((*rowsOfBook)[0]->bk_name, "b");
  EXPECT_EQ((*rowsOfBook)[0]->bk_title, "第一章");
  EXPECT_EQ((*rowsOfBook)[0]->bk_pages, first.positionText());
  EXPECT_EQ((*rowsOfBook)[0]->bk_isdefault, 0);
  EXPECT_EQ((*rowsOfBook)[1]->bk_pages, "7,8,9");
  EXPECT_EQ((*rowsOfBook)[1]->bk_isdefault, 1);

  // Fewer columns fill the first fields only.
  auto ids = marks.GetAllBookMark("SELECT bk_id, bk_name FROM bookMark_book WHERE bk_isdefault = 1");
  // Since fields are filled by position, a shorter query has to name the leading columns in table
  // order; bk_pages was not asked for and stays empty.
  ASSERT_TRUE(ids);
  ASSERT_EQ(ids->size(), 1u);
  EXPECT_EQ((*ids)[0]->bk_name, "b");
  EXPECT_TRUE((*ids)[0]->bk_pages.empty());
  EXPECT_TRUE(marks.GetAllBookMark("SELECT * FROM bookMark_book WHERE bk_name = 'none'")->empty());
}

// File is compared first, then content, then offset: 2,5,100 comes before 2,6,0 because 5 is less
// than 6, whatever the offsets.
TEST(epubBookmarkInfo, OrderAndText) {
  EXPECT_EQ(place(2, 5, 100).compareTo(place(2, 6, 0)), -1);
  EXPECT_EQ(place(2, 6, 0).compareTo(place(2, 5, 100)), 1);
  EXPECT_EQ(place(2, 5, 100).compareTo(place(2, 5, 100)), 0);
  EXPECT_EQ(place(3, 0, 0).compareTo(place(2, 9, 9)), 1);
  EXPECT_EQ(place(2, 5, 100).positionText(), "2,5,100");
  EXPECT_EQ(place(-1, 0, 7).positionText(), "-1,0,7");
  const auto parsed = epubBookmarkInfo::fromPositionText("4,0,12");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->compareTo(place(4, 0, 12)), 0);
  EXPECT_FALSE(epubBookmarkInfo::fromPositionText("4,0"));

  // A page record keeps its start and end positions even when it is given no picture bytes.
  const auto page = epubPageCacheInfo::epubPageCachePageStartRecord(place(1, 2, 3), place(1, 2, 90), {});
  EXPECT_TRUE(page->_bmpData.empty());
  EXPECT_EQ(page->_pageEndRecord.offset, 90);
}

}  // namespace
