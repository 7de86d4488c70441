/*
 * Tests the store of catalogues and search words against a real SQLite file in a test home. Many
 * calls go through a fresh VevAvovSQLite object, so their results have to come from the file and
 * not from an earlier object's memory. createSqlite makes the file and its tables and must run
 * first; the fixture sees to that, while the first test begins without it to see how calls behave
 * when there is no file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bookstore/data/VevAvovSQLite.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

Opds_VevAvov catalogueOf(const std::string& title, const std::string& link, const std::string& search = "",
                         int32_t type = Opds_VevAvov::kTypeUser, const std::string& subTitle = "") {
  Opds_VevAvov c;
  c.title = title;
  c.linkUrl = link;
  c.searchUrl = search;
  c.type = type;
  c.subTitle = subTitle;
  return c;
}

std::vector<std::string> titlesOf(const VevAvovSQLite::Catalogues& catalogues) {
  std::vector<std::string> titles;
  for (const auto& c : catalogues) titles.push_back(c->title);
  return titles;
}

// A failed query gives -1, so an error cannot pass for an empty table. The table name is joined
// into the text because an SQL parameter can stand for a value but not for a name.
int64_t rowCount(const std::string& table) {
  VevAvovSQLite store;
  return store.integerOfQuery("SELECT COUNT(*) FROM " + table).value_or(-1);
}

class CatalogueDatabaseTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the file is created with the test home already in
  // place.
  CatalogueDatabaseTest() { EXPECT_TRUE(VevAvovSQLite().createSqlite()); }
  StoreTestHome home;
};

}  // namespace

// Does without the fixture, which would already have created the file.
TEST(VevAvovSQLiteFile, MissingFileAndCreationAtStart) {
  StoreTestHome home;
  VevAvovSQLite store;
  EXPECT_FALSE(store.openSQLite()) << "opening never makes the file";
  EXPECT_FALSE(store.databaseFileExists());
  // Without a file, reads give empty lists and an insert gives false, so callers need no check of
  // their own.
  EXPECT_TRUE(store.getAllOpds().empty());
  EXPECT_TRUE(store.getUserOpds().empty());
  EXPECT_FALSE(store.insertHistoryWithSearchWord("词"));
  EXPECT_TRUE(store.getAllSearchHistory().empty());

  EXPECT_TRUE(VevAvovSQLite().createSqlite());
  EXPECT_TRUE(VevAvovSQLite().createSqlite()) << "a second start finds both tables";
  ASSERT_TRUE(store.openSQLite());
  EXPECT_TRUE(store.haveTable(VevAvovSQLite::kUserOpdsTable));
  EXPECT_TRUE(store.haveTable(VevAvovSQLite::kSearchHistoryTable));
  store.closeSQLite();
}

TEST_F(CatalogueDatabaseTest, CataloguesAreKeptOncePerFeed) {
  EXPECT_TRUE(VevAvovSQLite().getAllOpds().empty());
  const int64_t before = VevAvovSQLite::insertDateNow();
  const Opds_VevAvov first = catalogueOf("甲", "http://o.test/a.xml", "http://o.test/s?query=");
  EXPECT_TRUE(VevAvovSQLite().insertOpdsToLocalSQLite(&first));
  EXPECT_FALSE(VevAvovSQLite().insertOpdsToLocalSQLite(&first)) << "the same catalogue exists";
  // isExist compares the search address as well as the feed address, so this looks like a new
  // catalogue to it. The insert still fails, because the table takes a feed address once.
  const Opds_VevAvov otherSearch = catalogueOf("乙", "http://o.test/a.xml", "http://o.test/t?query=");
  EXPECT_FALSE(VevAvovSQLite().isExist(otherSearch));
  EXPECT_FALSE(VevAvovSQLite().insertOpdsToLocalSQLite(&otherSearch)) << "the feed address is unique";
  const Opds_VevAvov noSearch = catalogueOf("丙", "http://o.test/c.xml");
  // isExist cannot stop a duplicate of this one, so the unique feed address alone refuses the
  // second insert.
  EXPECT_TRUE(VevAvovSQLite().insertOpdsToLocalSQLite(&noSearch));
  EXPECT_FALSE(VevAvovSQLite().isExist(noSearch)) << "a catalogue without a search address never matches";
  EXPECT_FALSE(VevAvovSQLite().insertOpdsToLocalSQLite(&noSearch));
  EXPECT_FALSE(VevAvovSQLite().insertOpdsToLocalSQLite(nullptr));
  EXPECT_EQ(rowCount(VevAvovSQLite::kUserOpdsTable), 2);

  const auto all = VevAvovSQLite().getAllOpds();
  ASSERT_EQ(titlesOf(all), (std::vector<std::string>{"甲", "丙"}));
  EXPECT_GT(all[0]->idInSql, 0);
  EXPECT_EQ(all[1]->searchUrl, "");
  EXPECT_EQ(all[1]->content, "");
  const auto inserted = VevAvovSQLite().integerOfQuery("SELECT insertDate FROM user_opds WHERE title = '甲'");
  // The clock's second may turn between the insert and this look.
  EXPECT_GE(inserted, before);
  EXPECT_LE(inserted, VevAvovSQLite::insertDateNow());
}

TEST_F(CatalogueDatabaseTest, BuiltInCataloguesSortByTheTextOfTheirPosition) {
  // Inserted as 2, 10, 1 to tell the orders apart. getSystemOpds sorts by subTitle as text, where
  // "1" comes before "10" and "10" before "2". getOpdsWithType(-1) returns both types in the order
  // of insertion, and getAllOpds, despite its name, leaves the built-in ones out.
  for (const auto& [title, position] : {std::pair{"二", "2"}, std::pair{"十", "10"}, std::pair{"一", "1"}}) {
    const Opds_VevAvov c = catalogueOf(title, std::string("http://b.test/") + position, "", Opds_VevAvov::kTypeBuiltIn, position);
    ASSERT_TRUE(VevAvovSQLite().insertOpdsToLocalSQLite(&c));
  }
  const Opds_VevAvov mine = catalogueOf("我的", "http://m.test/");
  ASSERT_TRUE(VevAvovSQLite().insertOpdsToLocalSQLite(&mine));
  EXPECT_EQ(titlesOf(VevAvovSQLite().getSystemOpds()), (std::vector<std::string>{"一", "十", "二"}));
  EXPECT_EQ(titlesOf(VevAvovSQLite().getAllOpds()), (std::vector<std::string>{"我的"}));
  EXPECT_EQ(titlesOf(VevAvovSQLite().getOpdsWithType(-1)), (std::vector<std::string>{"二", "十", "一", "我的"}));
  EXPECT_EQ(VevAvovSQLite().getSystemOpds()[0]->type, Opds_VevAvov::kTypeBuiltIn);
}

TEST_F(CatalogueDatabaseTest, UpdatesAndDeletions) {
  const Opds_VevAvov a = catalogueOf("甲", "http://o.test/a.xml", "http://o.test/s?query=");
  const Opds_VevAvov b = catalogueOf("乙", "http://o.test/b.xml");
  ASSERT_TRUE(VevAvovSQLite().insertOpdsToLocalSQLite(&a));
  ASSERT_TRUE(VevAvovSQLite().insertOpdsToLocalSQLite(&b));

  Opds_VevAvov renamed = a;
  renamed.title = "新甲";
  renamed.linkUrl = "http://o.test/a2.xml";
  EXPECT_TRUE(VevAvovSQLite().updateVevAvovInfor(renamed, "http://o.test/a.xml"));
  Opds_VevAvov clash = b;
  clash.title = "撞";
  clash.linkUrl = "http://o.test/a2.xml";
  // The address a2.xml now belongs to the first row, so the whole update is rejected, title
  // included. The return value does not show this; a caller has to read the row back.
  EXPECT_TRUE(VevAvovSQLite().updateVevAvovInfor(clash, "http://o.test/b.xml")) << "true whatever the step gave";
  auto all = VevAvovSQLite().getAllOpds();
  ASSERT_EQ(titlesOf(all), (std::vector<std::string>{"新甲", "乙"}));
  EXPECT_EQ(all[1]->linkUrl, "http://o.test/b.xml") << "the clashing row keeps its values";

  Opds_VevAvov wrongType = b;
  wrongType.type = Opds_VevAvov::kTypeBuiltIn;
  // Deletion matches the type as well, so the user's row with this address stays, and the call
  // still returns true.
  EXPECT_TRUE(VevAvovSQLite().deleteVevAvovInfor(wrongType));
  EXPECT_EQ(rowCount(VevAvovSQLite::kUserOpdsTable), 2);
  EXPECT_TRUE(VevAvovSQLite().deleteVevAvovInfor(b));
  EXPECT_EQ(titlesOf(VevAvovSQLite().getAllOpds()), (std::vector<std::string>{"新甲"}));
  EXPECT_TRUE(VevAvovSQLite().deleteAllVevAvovInfor());
  EXPECT_TRUE(VevAvovSQLite().getAllOpds().empty());
}

TEST_F(CatalogueDatabaseTest, SearchHistory) {
  for (const char* word : {"诗经", "C++ & co", "楚辞"}) EXPECT_TRUE(VevAvovSQLite().insertHistoryWithSearchWord(word));
  EXPECT_FALSE(VevAvovSQLite().insertHistoryWithSearchWord("诗经")) << "a word is stored once";
  EXPECT_FALSE(VevAvovSQLite().insertHistoryWithSearchWord(""));
  EXPECT_EQ(VevAvovSQLite().getAllSearchHistory(), (std::vector<std::string>{"诗经", "C++ & co", "楚辞"}));
  // A word saved without a user is stored under UNKNOWN, and the deletion below that passes an
  // empty user id reaches it.
  EXPECT_EQ(VevAvovSQLite().valueForSqliteKey("SELECT user_uuid FROM search_history WHERE search_word = ?", {std::string("楚辞")}),
            "UNKNOWN");

  // Word, user and tag must all match. The first call has another user, the second another tag,
  // and removing nothing still counts as success.
  EXPECT_TRUE(VevAvovSQLite().deleteHistoryWithSearchWord("楚辞", "u-1", 0));
  EXPECT_TRUE(VevAvovSQLite().deleteHistoryWithSearchWord("楚辞", "", 1));
  EXPECT_EQ(VevAvovSQLite().getAllSearchHistory().size(), 3u) << "another user or tag removes nothing";
  EXPECT_TRUE(VevAvovSQLite().deleteHistoryWithSearchWord("楚辞", "", 0));
  EXPECT_EQ(VevAvovSQLite().getAllSearchHistory(), (std::vector<std::string>{"诗经", "C++ & co"}));
  EXPECT_FALSE(VevAvovSQLite().deleteHistoryWithSearchWord("", "", 0));
  EXPECT_TRUE(VevAvovSQLite().deleteAllSearchHistory());
  EXPECT_TRUE(VevAvovSQLite().getAllSearchHistory().empty());
}

TEST_F(CatalogueDatabaseTest, MovingCataloguesOutOfTheOlderTable) {
  // The older table is added to the file the fixture made. The rows leave out several columns, so
  // the reader meets NULL as well as empty text.
  ASSERT_TRUE(StoreTestHome::execRaw(VevAvovSQLite::kFileName,
                                     "CREATE TABLE vevAvovList (ID INTEGER PRIMARY KEY AUTOINCREMENT, title VARCHAR, "
                                     "subTitle VARCHAR, content VARCHAR, linkUrl VARCHAR, searchUrl VARCHAR, vevAvovType INTEGER);"
                                     "INSERT INTO vevAvovList (title, linkUrl, vevAvovType) VALUES ('旧甲', 'http://o/1', 0);"
                                     "INSERT INTO vevAvovList (title, linkUrl, vevAvovType) VALUES ('内置', 'http://o/2', 1);"
                                     "INSERT INTO vevAvovList (title, subTitle, linkUrl, vevAvovType) VALUES ('旧乙', '', 'http://o/3', 0);"));
  VevAvovSQLite store;
  ASSERT_TRUE(store.openSQLite());
  // The order is read, save, then drop, because the drop removes the old rows for good. The
  // built-in row is not among those read, so it goes with the table.
  const auto old = store.getUserOpdsFromOldTable();
  ASSERT_EQ(titlesOf(old), (std::vector<std::string>{"旧甲", "旧乙"}));
  EXPECT_TRUE(store.saveMultiOpdsToLocalSQLite(old));
  EXPECT_FALSE(store.saveMultiOpdsToLocalSQLite({}));
  EXPECT_TRUE(store.dropOldTable(VevAvovSQLite::kOldTable));
  EXPECT_FALSE(store.haveTable(VevAvovSQLite::kOldTable));
  store.closeSQLite();
  EXPECT_EQ(titlesOf(VevAvovSQLite().getAllOpds()), (std::vector<std::string>{"旧甲", "旧乙"}));
}
