// Opening a shelf book without the screen: the first opening's record, the recently
// read list, and one opening at a time.
#include "app/shelf/data/reading/ShelfReading.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/RunLoop.h"
#include "tests/app/shelf/data/ShelfTestHome.h"

namespace shelf_reading_test {

// The returned record is the one that was stored, so a test can open it and then compare it with
// what the database holds.
std::shared_ptr<book_info> storedBook(const std::string& fvid, int64_t openRecords) {
  auto book = std::make_shared<book_info>();
  book->m_fvid = fvid;
  book->m_file_dir = fvid;
  book->m_book_name = "书" + fvid;
  book->m_n_openRecords = openRecords;
  book->m_remote_book_url = "http://books.test/" + fvid + ".epub";
  fvBookSQLite().addBookWithInfor(*book);
  return book;
}

// The answer of one opening, awaited on the main loop.
std::optional<bool> openAndWait(ShelfReading& reading, const std::shared_ptr<book_info>& book) {
  // The answer starts out empty, which keeps a wait that ran out after ten seconds apart from an
  // opening that was refused with false.
  std::optional<bool> answer;
  reading.open(book, [&answer](bool opening) { answer = opening; });
  RunLoop::main().runUntil([&] { return answer.has_value(); }, 10);
  return answer;
}

TEST(ShelfReadingTest, AnOpeningCountsOnlyTheFirstOpenAndPutsTheBookFirstOnTheRecentList) {
  ShelfTestHome home;
  // A count of 0 becomes 1, but a count of 3 stays 3, so this field marks that a book has been
  // opened and is not a running total. Both cases share one home, so the second book has to go
  // ahead of the first on the recent list.
  const struct {
    const char* fvid;
    int64_t openRecords;  // before the opening
    int64_t stored;       // the store's count after it
  } cases[] = {{"first", 0, 1}, {"again", 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fvid);
    ShelfReading reading;
    auto book = storedBook(c.fvid, c.openRecords);
    EXPECT_EQ(openAndWait(reading, book), std::optional<bool>(true));
    EXPECT_TRUE(reading.isOpening()) << "until the reader is shown";
    // The answer alone does not end an opening. Until this call the object refuses the next one.
    reading.readerShown();
    EXPECT_FALSE(reading.isOpening());
    const auto stored = fvBookSQLite().getLocolBookInfoByFVID(c.fvid);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->m_n_openRecords, c.stored);
    const auto recent = fvBookSQLite().EnumRecentBook();
    ASSERT_TRUE(recent && !recent->empty());
    EXPECT_EQ(recent->front()->m_fvid, c.fvid);
    EXPECT_EQ(recent->front()->m_remote_book_url, book->m_remote_book_url);
  }
}

TEST(ShelfReadingTest, ASecondOpeningWhileOneRunsDoesNothing) {
  ShelfTestHome home;
  ShelfReading reading;
  auto first = storedBook("one", 0);
  auto second = storedBook("two", 0);
  EXPECT_EQ(openAndWait(reading, first), std::optional<bool>(true));
  // The refused book must leave no trace, so its count stays 0 and the recent list keeps its
  // single entry.
  EXPECT_EQ(openAndWait(reading, second), std::optional<bool>(false));
  EXPECT_EQ(fvBookSQLite().getLocolBookInfoByFVID("two")->m_n_openRecords, 0);
  const auto recent = fvBookSQLite().EnumRecentBook();
  ASSERT_TRUE(recent);
  ASSERT_EQ(recent->size(), 1u);
  EXPECT_EQ(recent->front()->m_fvid, "one");
  reading.readerShown();
  EXPECT_EQ(openAndWait(reading, second), std::optional<bool>(true));
  EXPECT_EQ(fvBookSQLite().EnumRecentBook()->front()->m_fvid, "two");
}

TEST(ShelfReadingTest, TheRecentListKeepsTheNewestTenAndAReopenedBookMovesToTheFront) {
  ShelfTestHome home;
  // One book more than the limit goes in, r0 to r10, so the oldest, r0, drops off. The ids checked
  // below fit a limit of ten and have to change along with the constant.
  for (int i = 0; i < ShelfReading::kMaxRecentBooks + 1; ++i) {
    book_info book;
    book.m_fvid = "r" + std::to_string(i);
    book.m_file_dir = book.m_fvid;
    // These books have no row on the shelf, and the recent list takes them all the same.
    ShelfReading::putOnRecentList(book);
  }
  auto recent = fvBookSQLite().EnumRecentBook();
  ASSERT_EQ(recent->size(), static_cast<size_t>(ShelfReading::kMaxRecentBooks));
  EXPECT_EQ(recent->front()->m_fvid, "r10");
  EXPECT_EQ(recent->back()->m_fvid, "r1");
  book_info again;
  again.m_fvid = "r4";
  again.m_file_dir = "r4";
  // The book is already listed, so its entry moves and takes the new address. A second entry for
  // it would push another book off the end.
  ShelfReading::putOnRecentList(again, "http://books.test/r4.epub");
  recent = fvBookSQLite().EnumRecentBook();
  ASSERT_EQ(recent->size(), static_cast<size_t>(ShelfReading::kMaxRecentBooks));
  EXPECT_EQ(recent->front()->m_fvid, "r4");
  EXPECT_EQ(recent->front()->m_remote_book_url, "http://books.test/r4.epub");
}

}  // namespace shelf_reading_test
