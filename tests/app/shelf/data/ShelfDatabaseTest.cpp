/*
 * Exercises the shelf's SQLite store and the bookmarks beside it: a missing database, the table's
 * columns, book rows, groups, the queue of changes, note versions, recent books and concurrent
 * writers. Most tests write through the store and read back through it, and use raw queries where
 * the record would hide what the row holds. Many operations open the database themselves, but the
 * inner ones work only on a connection that is already open. A list comes back as null when the
 * database is missing and as empty when the table has no rows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/bookmark/bookMark.h"
#include "app/shelf/data/records/classification_info.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/shelf/data/sqlite/fvBookTables.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "tests/app/shelf/data/ShelfTestHome.h"

namespace {

// The order tag is what the shelf sorts by, so tests pass it to fix the expected order. Fields not
// set here keep the record's defaults.
book_info shelfBook(const std::string& fvid, int order) {
  book_info book;
  book.m_fvid = fvid;
  book.m_book_name = "书 " + fvid;
  book.m_n_order_tag = order;
  return book;
}

// The order of the list is kept, so comparing the ids checks the sorting as well as the contents.
std::vector<std::string> idsOf(const fvBookSQLite::BookList& books) {
  std::vector<std::string> ids;
  for (const auto& book : books) ids.push_back(book->m_fvid);
  return ids;
}

TEST(ShelfDatabaseMissing, OperationsFailWithoutMakingTheFile) {
  // The false argument leaves the home without a database. Each call then has to report failure in
  // its own form, such as null, false, 0 or the version "0", and the last check makes sure that
  // none of them created the file on the way.
  ShelfTestHome home(false);
  fvBookSQLite store;
  EXPECT_EQ(store.EnumLocalBookEx(), nullptr);
  EXPECT_EQ(store.EnumLocalBook(), nullptr);
  EXPECT_EQ(store.EnumRecentBook(), nullptr);
  EXPECT_FALSE(store.EnumLocalBookFVID());
  EXPECT_FALSE(store.addBookWithInfor(shelfBook("1", 0)));
  EXPECT_FALSE(store.exist_in_sql("SELECT * FROM local_book"));
  EXPECT_EQ(store.count_in_sql("SELECT * FROM local_book"), 0);
  EXPECT_EQ(store.GetNoteVersionWithFVid("1", "u"), "0");
  EXPECT_FALSE(store.saveToBookAsyTableWithInfors(Json::array({{{"uid", "u"}, {"key", "k"}, {"src", "1"}, {"op", "0"}}})));
  EXPECT_FALSE(store.GetBookStatus("1")) << "an inner operation without a connection";
  bookMark marks;
  EXPECT_EQ(marks.getDefaultBookMark("1"), "1");
  EXPECT_EQ(marks.getDefaultBookMark_text("1"), 0);
  EXPECT_EQ(marks.getAllBookMarkOfBook("1"), nullptr);
  EXPECT_FALSE(marks.setDefaultBookMark("1", "000001.pdg"));
  EXPECT_FALSE(ShelfTestHome::databaseExists());
}

class ShelfDatabaseTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the home exists before the store
  // and outlives it.
  ShelfTestHome home;
  fvBookSQLite store;
};

TEST_F(ShelfDatabaseTest, StartupUpgradeGivesTheColumnsInOrderOnce) {
  ASSERT_TRUE(store.addStartupColumns()) << "a second upgrade adds nothing and succeeds";
  // The column is already there, so this must change nothing. A second copy would make the list of
  // names below differ from the expected one.
  store.addFieldToLocalBookTable("rzid", "VARCHAR");
  std::vector<std::string> names;
  for (const auto& column : StoreTestHome::columnsOf(fvBookSQLite::kFileName, fvBookSQLite::kLocalBookTable)) {
    // A column is described as its name, a space and its type, so the text before the first space
    // is the name.
    names.push_back(column.substr(0, column.find(' ')));
  }
  // SQLite appends added columns at the end of a table, so the shipped columns come first and the
  // startup ones follow in the order they are listed.
  std::vector<std::string> expected = fvBookTables::shippedColumns(fvBookSQLite::kLocalBookTable);
  for (const auto& column : fvBookSQLite::startupColumns()) expected.push_back(column.name);
  EXPECT_EQ(names, expected);
  // The constant has to grow together with the list of startup columns, or this fails.
  EXPECT_EQ(names.size(), size_t(fvBookSQLite::kLocalBookColumns));
  EXPECT_TRUE(store.tableHasColumn("local_book", "isGroup"));
  EXPECT_FALSE(store.tableHasColumn("local_book", "nothing"));
}

TEST_F(ShelfDatabaseTest, ABookRoundTripsThroughItsRow) {
  book_info book;
  // The apostrophes in the id and the title would end a quoted string in SQL, so they must reach
  // the row, and match in the lookup, as plain data.
  book.m_fvid = "O'Neil-7";
  book.m_book_name = "It's a title";
  book.m_author = "作者";
  book.m_subject = "subject";
  book.m_n_bookType = 4;
  book.m_remote_cover_url = "http://covers.test/1.jpg";
  book.m_start_page = "000001.pdg";
  book.m_n_pages = 321;
  book.m_f_progress = 0.99f;
  book.m_n_status = 2;
  book.m_n_download_mode = 3;
  book.m_remote_book_url = "book://1";
  book.m_n_order_tag = 5;
  book.m_rzid = "rz1";
  book.m_unitid = 1234;
  book.m_n_openRecords = 1;
  book.m_key_d = "d1";
  book.m_publisher = "pub";
  book.m_publish_date = "2001";
  book.m_n_bookSource = 7;
  book.m_introduce = "intro";
  book.m_file_md5 = "abc";
  ASSERT_TRUE(store.addBookWithInfor(book));
  ASSERT_TRUE(store.exist_in_sql("SELECT * FROM local_book WHERE fvid = ?", {book.m_fvid}));

  const auto read = store.getLocolBookInfoByFVID("O'Neil-7");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_book_name, "It's a title");
  EXPECT_EQ(read->m_file_dir, "O'Neil-7") << "the folder is named by the id";
  EXPECT_EQ(read->m_f_progress, 0.0f) << "only the whole part of a progress is stored";
  EXPECT_EQ(read->m_n_pages, 321);
  EXPECT_EQ(read->m_n_status, 2);
  EXPECT_EQ(read->m_n_download_mode, 3);
  EXPECT_EQ(read->m_start_page, "000001.pdg");
  EXPECT_EQ(read->m_unitid, 1234);
  EXPECT_EQ(read->m_n_bookSource, 7);
  EXPECT_EQ(read->m_key_d, "d1");
  EXPECT_EQ(read->m_file_md5, "abc");
  EXPECT_EQ(read->m_n_openRecords, 1);
  // Raw queries show what the insert itself writes: group -1, which is how a book stands on the
  // top level, and no current page at all instead of a 0.
  EXPECT_EQ(StoreTestHome::queryRaw(fvBookSQLite::kFileName, "SELECT groupId FROM local_book"),
            std::vector<std::string>{"-1"});
  EXPECT_EQ(StoreTestHome::queryRaw(fvBookSQLite::kFileName, "SELECT current_page FROM local_book"),
            std::vector<std::string>{"NULL"});

  EXPECT_TRUE(store.updateBookTotalPages("O'Neil-7", 400));
  EXPECT_TRUE(store.updateBookCurrentPages("O'Neil-7", 12));
  // The text (null) is six ordinary characters, not an SQL NULL. The progress of 0.5 reads back
  // unchanged, so the column can hold a fraction and it is the insert that cuts 0.99 down to 0.
  ASSERT_TRUE(store.exec_sql("UPDATE local_book SET fileMd5 = '(null)', download_progress = 0.5"));
  const auto updated = store.getLocolBookInfoByFVID("O'Neil-7");
  EXPECT_EQ(updated->m_n_pages, 400);
  EXPECT_EQ(updated->m_n_current_page, 12);
  EXPECT_EQ(updated->m_f_progress, 0.5f);
  EXPECT_EQ(updated->m_file_md5, "") << "a stored \"(null)\" reads as empty";
  EXPECT_EQ(store.getLocolBookInfoByFVID("missing"), nullptr);
}

TEST_F(ShelfDatabaseTest, TheShelfReadsAsTwoLevels) {
  // The rows go in out of order, so the result has to come from the tags. On the top level the
  // empty group has 0, the other group 1 and the single book 2, while inside the group in-a has 0
  // and in-b has 1.
  book_info group = shelfBook("group20240101090000", 1);
  group.type = book_info::kTypeGroup;
  book_info empty = shelfBook("group20240101090001", 0);
  empty.type = book_info::kTypeGroup;
  for (const auto& book : {shelfBook("top", 2), group, empty, shelfBook("in-b", 1), shelfBook("in-a", 0),
                           shelfBook("orphan", 0)}) {
    ASSERT_TRUE(store.addBookWithInfor(book));
  }
  // The group updates run on the connection opened here, unlike the inserts above and the lists
  // below, which manage without an open call.
  ASSERT_TRUE(store.openSQLite());
  store.updateGroupId(group.m_fvid, "in-a");
  store.updateGroupId(group.m_fvid, "in-b");
  // No row has this group id, so the book is neither a top level entry nor a member of a listed
  // group. Its row still exists, and the flat list below includes it.
  store.updateGroupId("group-gone", "orphan");
  group.m_book_name = "新组";
  store.updateGroupTitle(group);
  store.closeSQLite();

  const auto shelf = store.EnumLocalBookEx();
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(idsOf(*shelf), (std::vector<std::string>{"group20240101090001", "group20240101090000", "top"}))
      << "the orphan shows on neither level";
  // The store keeps the list it has just returned, as the same object and not as a copy.
  EXPECT_EQ(store.array(), shelf);
  const auto& withBooks = (*shelf)[1];
  EXPECT_EQ(withBooks->type, book_info::kTypeGroup);
  EXPECT_EQ(withBooks->m_book_name, "新组");
  EXPECT_EQ(idsOf(withBooks->subData), (std::vector<std::string>{"in-a", "in-b"}));
  EXPECT_EQ((*shelf)[0]->type, book_info::kTypeGroup);
  EXPECT_TRUE((*shelf)[0]->subData.empty()) << "a group without members";

  const auto flat = store.EnumLocalBook();
  ASSERT_NE(flat, nullptr);
  // Every row counts here, whatever its level: two groups, one single book, two members and the
  // orphan.
  EXPECT_EQ(flat->size(), 6u);
  for (const auto& book : *flat) EXPECT_EQ(book->type, 0) << "no group information in the flat list";
  EXPECT_EQ(store.EnumLocalBookFVID()->size(), 6u);
}

TEST_F(ShelfDatabaseTest, EmptyTablesGiveEmptyListsAndNoQueue) {
  // An empty table gives an empty list, and null is left to mean failure. The queue differs,
  // because without rows it gives no list at all.
  ASSERT_NE(store.EnumLocalBook(), nullptr);
  EXPECT_TRUE(store.EnumLocalBook()->empty());
  EXPECT_FALSE(store.allAsyBookInfors()) << "no queued row reads as nothing";
  EXPECT_TRUE(store.EnumBookClassification()->empty());
  EXPECT_EQ(store.GetMaxClassID(), 0);
  // Class 3 is inserted before class 1, so the list must be ordered by id. The highest id is 3
  // although there are only two rows, which a plain count would get wrong.
  ASSERT_TRUE(store.exec_sql("INSERT INTO book_classification VALUES (?, ?), (?, ?)",
                             {int64_t(3), "三", int64_t(1), "一"}));
  const auto classes = store.EnumBookClassification();
  ASSERT_EQ(classes->size(), 2u);
  EXPECT_EQ((*classes)[0]->m_nClassID, 1);
  EXPECT_EQ((*classes)[0]->m_strClassName, "一");
  EXPECT_EQ(store.GetMaxClassID(), 3);
}

TEST_F(ShelfDatabaseTest, QueuedChangesKeepOnlyCompleteAddsAndRemoves) {
  // The time is fixed so that the stored timestamp is known. The clock is shared by the whole
  // program, so the real one is put back as soon as the rows are saved.
  Clock::useVirtual();
  Clock::setVirtual(1767272400.0);  // 2026-01-01 21:00:00 in Shanghai
  // Only b1 and b4 may be queued. An add needs content, which b2 lacks, and a remove does not, so
  // b4 passes. The operation 2 of b3 is not taken, b5 and b6 have no user, and the last entry is
  // not an object.
  const Json changes = Json::array({
      {{"uid", "u1"}, {"key", "b1"}, {"src", 6}, {"op", "1"}, {"content", "{\"title\":\"t\"}"}},
      {{"uid", "u1"}, {"key", "b2"}, {"src", "6"}, {"op", "1"}, {"content", ""}},
      {{"uid", "u1"}, {"key", "b3"}, {"src", "6"}, {"op", "2"}},
      {{"uid", "u1"}, {"key", "b4"}, {"src", "6"}, {"op", "0"}},
      {{"uid", ""}, {"key", "b5"}, {"src", "6"}, {"op", "0"}},
      {{"key", "b6"}, {"src", "6"}, {"op", "0"}},
      "not a dictionary",
  });
  // Entries that are left out do not make the call fail.
  EXPECT_TRUE(store.saveToBookAsyTableWithInfors(changes));
  Clock::useReal();
  const auto queued = store.allAsyBookInfors();
  ASSERT_TRUE(queued);
  ASSERT_EQ(queued->size(), 2u);
  // The origin was given as the number 6 and comes back as text, like that of b4.
  EXPECT_EQ((*queued)[0], (Json{{"uid", "u1"}, {"key", "b1"}, {"src", "6"}, {"op", "1"}, {"content", "{\"title\":\"t\"}"}}));
  EXPECT_EQ((*queued)[1], (Json{{"uid", "u1"}, {"key", "b4"}, {"src", "6"}, {"op", "0"}, {"content", ""}}));
  EXPECT_EQ(StoreTestHome::queryRaw(fvBookSQLite::kFileName, "SELECT updateTime FROM ASY_BOOK LIMIT 1"),
            std::vector<std::string>{"2026-01-01 09:00:00"}) << "the hour on the 12-hour dial";

  // The first entry is a whole queued row and removes it. The second lacks src, so b4 stays, and
  // the call still reports success.
  EXPECT_TRUE(store.deleteAsyBookInfors(Json::array({(*queued)[0], {{"uid", "u1"}, {"key", "b4"}, {"op", "0"}}})));
  EXPECT_EQ(store.allAsyBookInfors()->size(), 1u) << "a change without its origin deletes nothing";
  EXPECT_TRUE(store.deleteAsyBookInforWithCondition("DELETE FROM ASY_BOOK"));
  EXPECT_FALSE(store.allAsyBookInfors());
}

TEST_F(ShelfDatabaseTest, NoteVersionsAreOneRowPerBookAndUser) {
  // The second save replaces the first, as both name the same book and user. The one without a
  // book id is dropped, so four saves leave two rows. A pair that was never saved reads as version
  // "0".
  store.SaveNoteVersion("3", "b1", "u1");
  store.SaveNoteVersion("4", "b1", "u1");
  store.SaveNoteVersion("9", "b1", "u2");
  store.SaveNoteVersion("9", "", "u2");
  EXPECT_EQ(store.GetNoteVersionWithFVid("b1", "u1"), "4");
  EXPECT_EQ(store.GetNoteVersionWithFVid("b1", "u2"), "9");
  EXPECT_EQ(store.GetNoteVersionWithFVid("b2", "u1"), "0");
  EXPECT_EQ(store.count_in_sql("SELECT * FROM book_version"), 2);
}

TEST_F(ShelfDatabaseTest, RecentBooksCarryTheirStateAndPosition) {
  // Only this book is on the shelf, so it is the only recent one with a state to pick up.
  book_info onShelf = shelfBook("111", 0);
  onShelf.m_n_status = 1;
  ASSERT_TRUE(store.addBookWithInfor(onShelf));
  for (const char* id : {"111", "222", "333", "444"}) {
    // The statement gives no time, so the order in which the rows are inserted decides which book
    // is newest.
    ASSERT_TRUE(store.exec_sql(
        "INSERT INTO recent_book (title, file_name, page_num, booktype, book_source, path_url) VALUES (?,?,?,?,?,?)",
        {std::string("t") + id, id, int64_t(50), int64_t(0), int64_t(1), "http://p/" + std::string(id)}));
  }
  // Positions are kept apart from the recent rows, as a page name for some books and a number for
  // others. They have to be set before the list is read, because reading it combines the two.
  bookMark marks;
  ASSERT_TRUE(marks.setDefaultBookMark("111", "000123.pdg"));
  ASSERT_TRUE(marks.setDefaultBookMark("222", "000123"));
  ASSERT_TRUE(marks.setDefaultBookMark_text("333", 42));

  const auto recent = store.EnumRecentBook();
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(idsOf(*recent), (std::vector<std::string>{"444", "333", "222", "111"})) << "newest first";
  EXPECT_EQ((*recent)[3]->m_n_status, 1);
  EXPECT_EQ((*recent)[3]->m_n_current_page, 123) << "\"000123.pdg\" gives page 123";
  EXPECT_EQ((*recent)[2]->m_n_current_page, 0) << "exactly six characters give nothing";
  EXPECT_EQ((*recent)[2]->m_n_status, 0) << "not on the shelf";
  EXPECT_EQ((*recent)[1]->m_n_current_page, 42);
  EXPECT_EQ((*recent)[0]->m_n_current_page, 0);
  // The value of file_name comes back both as the id and as the folder, while the title is t444.
  EXPECT_EQ((*recent)[0]->m_file_dir, "444");
  EXPECT_EQ((*recent)[0]->m_n_book_source, 1);
  EXPECT_EQ((*recent)[0]->m_remote_book_url, "http://p/444");
}

TEST_F(ShelfDatabaseTest, CompleteBooksNeedTheirFolder) {
  book_info book = shelfBook("12345", 0);
  // The book does not have status 1 yet, so it passes although its folder does not exist. With
  // status 1 the folder is looked for.
  EXPECT_TRUE(store.checkFile(book)) << "only complete books are checked";
  book.m_n_status = 1;
  EXPECT_FALSE(store.checkFile(book));
  std::filesystem::create_directories(AppHome::libraryPath() + "/private_document/12345");
  EXPECT_TRUE(store.checkFile(book));
  // Followed as a path, this id leads to the folder created above. The refusal therefore comes
  // from the form of the id and not from a missing folder.
  book.m_fvid = "../private_document/12345";
  EXPECT_FALSE(store.checkFile(book)) << "an id that is not one name has no folder";
}

TEST_F(ShelfDatabaseTest, CountIsTheQuerysRowsAndNeverRunsAWrite) {
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(store.addBookWithInfor(shelfBook("c" + std::to_string(i), i)));
  // The rows to count are those the query returns, so a limit and a grouping both matter. The tags
  // 0 to 4 grouped by being above 1 give two rows, {0, 1} and {2, 3, 4}. The text with the quote
  // is bound as a value and matches no id. A missing table and the two writes count as 0.
  struct Case { const char* query; SqlArgs values; int64_t rows; };
  for (const Case& c : {
           Case{"SELECT * FROM local_book", {}, 5},
           Case{"SELECT fvid FROM local_book WHERE fvid = ? OR fvid = ?", {"c1", "c3"}, 2},
           Case{"SELECT fvid FROM local_book WHERE fvid = ?", {"' OR 1=1 --"}, 0},
           Case{"SELECT fvid FROM local_book ORDER BY fvid LIMIT 3;", {}, 3},
           Case{"SELECT order_tag FROM local_book GROUP BY order_tag > 1", {}, 2},
           Case{"SELECT * FROM no_such_table", {}, 0},
           Case{"DELETE FROM local_book", {}, 0},
           Case{"UPDATE local_book SET title = ?", {"x"}, 0},
       }) {
    EXPECT_EQ(store.count_in_sql(c.query, c.values), c.rows) << c.query;
  }
  // A count of 0 does not show that a write was held back, so the table itself is checked after
  // the loop.
  EXPECT_EQ(store.count_in_sql("SELECT * FROM local_book WHERE title = ?", {"x"}), 0) << "the update ran";
  EXPECT_EQ(store.count_in_sql("SELECT * FROM local_book"), 5) << "the delete ran";
}

// Each writer's connection finds the file locked by the other's again and again: it
// waits its turn for as long as the other keeps landing rows, however slow the
// machine, and every insert reports that it landed.
TEST_F(ShelfDatabaseTest, TwoWritersOnTwoThreadsBothLand) {
  // Each thread builds its own store and so uses its own connection. The prefix keeps the ids of
  // the two threads apart, which lets all 2 × 500 rows exist side by side.
  auto writer = [](const std::string& prefix, int& lost) {
    fvBookSQLite own;
    for (int i = 0; i < 500; ++i) lost += !own.addBookWithInfor(shelfBook(prefix + std::to_string(i), i));
  };
  int lostFirst = 0, lostSecond = 0;
  // A thread copies its arguments unless they are wrapped in a reference. Each counter belongs to
  // one thread and is read only after the join, so no lock is needed.
  std::thread first(writer, "a", std::ref(lostFirst));
  std::thread second(writer, "b", std::ref(lostSecond));
  first.join();
  second.join();
  EXPECT_EQ(lostFirst, 0);
  EXPECT_EQ(lostSecond, 0);
  EXPECT_EQ(store.count_in_sql("SELECT fvid FROM local_book"), 1000);
}

}  // namespace
