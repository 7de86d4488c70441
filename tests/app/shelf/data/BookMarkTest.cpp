/*
 * Writes bookmarks through bookMark, reads them back through the same object, and in places
 * queries bookMark_book directly to check the rows themselves. The table holds two kinds of row
 * for a book: one last position, overwritten in place, and any number of page bookmarks. The tests
 * pin that neither kind shows up in queries for the other, and that only deleting by book name
 * alone removes both.
 */
#include <gtest/gtest.h>

#include "app/shelf/data/records/BookMarkCells.h"
#include "app/shelf/data/bookmark/bookMark.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "tests/app/shelf/data/ShelfTestHome.h"

namespace {

// The page goes in twice, as text in bk_pages and as a number in bk_order, so page 12 gives "12"
// and 12. The remaining values are fixed, so they can be compared after reading back.
BookMarkCells pageMark(const std::string& book, int page, const std::string& title = "") {
  BookMarkCells mark;
  mark.bk_name = book;
  mark.bk_title = title;
  mark.bk_pages = std::to_string(page);
  mark.bk_order = page;
  mark.bk_date = "2026-01-01";
  mark.bk_time = "09:15:00";
  mark.bk_fvid = 77;
  return mark;
}

class BookMarkTest : public ::testing::Test {
 protected:
  // Counts the position row and the page bookmarks together. The name is bound to the placeholder,
  // so the quote in O'Neil needs no escaping.
  int64_t rowsOf(const std::string& book) {
    return fvBookSQLite().count_in_sql("SELECT * FROM bookMark_book WHERE bk_name = ?", {book});
  }
  ShelfTestHome home;
  bookMark marks;
};

TEST_F(BookMarkTest, ABookNeverOpenedStartsAtItsFirstPage) {
  EXPECT_EQ(marks.getDefaultBookMark("b"), "1");
  EXPECT_EQ(marks.getDefaultBookMark_text("b"), 0);
  EXPECT_EQ(marks.getAllBookMarkOfBook("b"), nullptr) << "nothing, not an empty list";
  EXPECT_FALSE(marks.setDefaultBookMark("b", "")) << "a page-file position needs its name";
}

TEST_F(BookMarkTest, TheLastPositionIsOneRowUpdatedInPlace) {
  EXPECT_TRUE(marks.setDefaultBookMark("b", "000001.pdg"));
  EXPECT_TRUE(marks.setDefaultBookMark("b", "000017.pdg"));
  EXPECT_EQ(marks.getDefaultBookMark("b"), "000017.pdg");
  EXPECT_EQ(rowsOf("b"), 1);

  EXPECT_TRUE(marks.setDefaultBookMark_text("n", 3));
  // Zero is a real position and must replace the 3; code that took 0 for "nothing to store" would
  // leave 3 here.
  EXPECT_TRUE(marks.setDefaultBookMark_text("n", 0));
  EXPECT_EQ(marks.getDefaultBookMark_text("n"), 0);
  EXPECT_TRUE(marks.setDefaultBookMark_text("n", 8));
  EXPECT_EQ(marks.getDefaultBookMark_text("n"), 8);
  EXPECT_EQ(marks.getDefaultBookMark("n"), "1") << "a numbered position has no page file";
  EXPECT_EQ(StoreTestHome::queryRaw(fvBookSQLite::kFileName, "SELECT bk_type FROM bookMark_book WHERE bk_name = 'n'"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(rowsOf("n"), 1);
}

TEST_F(BookMarkTest, PageBookmarksAreApartFromTheLastPosition) {
  // The position "0" is chosen to look like page 0, so a lookup that compared the page alone would
  // take it for a bookmark.
  ASSERT_TRUE(marks.setDefaultBookMark("b", "0"));
  EXPECT_FALSE(marks.isExistBookMarkByNameAndPage("b", 0)) << "the last position is no bookmark";
  EXPECT_EQ(marks.getAllBookMarkOfBook("b"), nullptr);
  ASSERT_TRUE(marks.setDefaultBookMark("b", "000001.pdg"));

  EXPECT_TRUE(marks.setBookMark(pageMark("b", 0)));
  EXPECT_TRUE(marks.setBookMark(pageMark("b", 0)));
  EXPECT_TRUE(marks.setBookMark(pageMark("b", 12, "Chapter's end")));
  EXPECT_TRUE(marks.isExistBookMarkByNameAndPage("b", 0)) << "page index 0 is the first page";
  const auto listed = marks.getAllBookMarkOfBook("b");
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->size(), 3u) << "the same page twice is two rows";
  EXPECT_EQ((*listed)[2]->bk_title, "Chapter's end");
  EXPECT_EQ((*listed)[2]->bk_pages, "12");
  EXPECT_EQ((*listed)[2]->bk_order, 12);
  EXPECT_EQ((*listed)[2]->bk_time, "09:15:00");
  EXPECT_EQ((*listed)[2]->bk_fvid, 77);
  EXPECT_GT((*listed)[2]->bk_id, 0);
  EXPECT_EQ(StoreTestHome::queryRaw(fvBookSQLite::kFileName,
                                    "SELECT bk_title FROM bookMark_book WHERE bk_pages = '12' OR bk_order = 0"),
            (std::vector<std::string>{"NULL", "NULL", "Chapter's end"}))
      << "a bookmark without a title stores none";

  // One call removes both rows of page 0, which leaves one of the three.
  EXPECT_TRUE(marks.deleteBookMarkByNameAndPage("b", 0));
  EXPECT_FALSE(marks.isExistBookMarkByNameAndPage("b", 0));
  EXPECT_EQ(marks.getAllBookMarkOfBook("b")->size(), 1u);
  EXPECT_EQ(marks.getDefaultBookMark("b"), "000001.pdg") << "the last position stays";
}

TEST_F(BookMarkTest, DeletingABooksMarksTakesItsPositionToo) {
  ASSERT_TRUE(marks.setBookMark(pageMark("O'Neil", 4)));
  ASSERT_TRUE(marks.setDefaultBookMark("O'Neil", "000004.pdg"));
  // The second book has a mark on the same page 4, which shows that the delete goes by name.
  ASSERT_TRUE(marks.setBookMark(pageMark("other", 4)));
  EXPECT_TRUE(marks.isExistBookMarkByNameAndPage("O'Neil", 4));
  EXPECT_TRUE(marks.deleteBookMarkByName("O'Neil"));
  EXPECT_EQ(marks.getDefaultBookMark("O'Neil"), "1");
  EXPECT_EQ(rowsOf("O'Neil"), 0);
  EXPECT_EQ(rowsOf("other"), 1);
}

}  // namespace
