/*
 * Exercises the table of flower configurations from a missing file through creation, saving,
 * clearing and dropping. Saving adds rows, and reading picks the newest one, either of one type or
 * of all. The file and the table have to be created before a row can be saved. Raw queries beside
 * the store check what its own methods do not show.
 */
#include "app/petal/data/PetalSqlite.h"

#include <gtest/gtest.h>

#include "tests/app/foundation/StoreTestHome.h"

namespace petal_sqlite_test {

class PetalSqliteTest : public ::testing::Test {
 protected:
  StoreTestHome home;
  PetalSqlite store;
};

TEST_F(PetalSqliteTest, EveryConfigurationIsANewRowAndTheNewestIsRead) {
  EXPECT_TRUE(store.getFlowerConfigInfo().empty()) << "no file yet";
  // -1 means that no configuration of this type was found, whether the file, the table's rows or
  // only that type is absent. A query that cannot be prepared gives -2 instead.
  EXPECT_EQ(store.getFlowerConfigVersionWithType(0), -1);
  ASSERT_TRUE(store.createPetalSqlite());
  ASSERT_TRUE(store.createPetalTables());
  EXPECT_TRUE(store.getFlowerConfigInfo().empty()) << "no row yet";
  EXPECT_TRUE(store.getFlowerConfigVersion().empty());

  ASSERT_TRUE(store.saveFlowerConfigWithJson(R"({"version":1})", 1, 4, 0));
  ASSERT_TRUE(store.saveFlowerConfigWithJson(R"({"version":2})", 2, 4, 0));
  ASSERT_TRUE(store.saveFlowerConfigWithJson(R"({"version":9})", 9, 3, 1));
  // The row of type 1 is newer, yet this call returns type 0 with version 2, while
  // getFlowerConfigVersion below returns version 9.
  EXPECT_EQ(store.getFlowerConfigInfo(), (Json{{"version", 2}, {"type", 0}, {"vs", 4}, {"jsonstr", R"({"version":2})"}}));
  EXPECT_EQ(store.getFlowerConfigVersionWithType(0), 2);
  EXPECT_EQ(store.getFlowerConfigVersionWithType(7), -1);
  EXPECT_EQ(store.getFlowerConfigVersion(), (Json{{"version", 9}, {"vs", 3}})) << "the newest row of any type";
  EXPECT_EQ(StoreTestHome::queryRaw(PetalSqlite::kFileName, "SELECT count(*) FROM flower_config"),
            std::vector<std::string>{"3"})
      << "rows are only added";
  // A time such as "YYYY-MM-DD HH:MM:SS" has 19 characters, and a fresh row carries the same time
  // in both columns.
  EXPECT_EQ(StoreTestHome::queryRaw(PetalSqlite::kFileName,
                                    "SELECT insertTime = updateTime AND length(insertTime) = 19 FROM flower_config "
                                    "LIMIT 1"),
            std::vector<std::string>{"1"});

  ASSERT_TRUE(store.clearFlowerConfigRecord());
  EXPECT_TRUE(store.getFlowerConfigInfo().empty());
}

TEST_F(PetalSqliteTest, AnOlderTableGetsTheStampColumnAndAMissingTextIsLeftOut) {
  ASSERT_TRUE(store.createPetalSqlite());
  // Builds the table by hand without a column for the stamp and adds a row without JSON text.
  // createPetalTables must then extend the existing table and keep its row.
  ASSERT_TRUE(StoreTestHome::execRaw(
      PetalSqlite::kFileName,
      "CREATE TABLE flower_config (ID INTEGER PRIMARY KEY AUTOINCREMENT, fd_version INTEGER, fd_type INTEGER, "
      "fd_json VARCHAR, insertTime VARCHAR NOT NULL DEFAULT (datetime('now','localtime')), "
      "updateTime VARCHAR NOT NULL DEFAULT (datetime('now','localtime')));"
      "INSERT INTO flower_config (fd_version, fd_type) VALUES (5, 0)"));
  ASSERT_TRUE(store.createPetalTables());
  EXPECT_EQ(store.getFlowerConfigInfo(), (Json{{"version", 5}, {"type", 0}, {"vs", 0}}))
      << "a row stored before the stamp existed has stamp 0 and no text";

  ASSERT_TRUE(store.dropTable(PetalSqlite::kFlowerTable));
  EXPECT_EQ(store.getFlowerConfigVersionWithType(0), -2) << "the query does not prepare";
  // After a failed query the result holds only version 0, without the "vs" key that a found row
  // brings.
  EXPECT_EQ(store.getFlowerConfigVersion(), (Json{{"version", 0}}));
  EXPECT_FALSE(store.saveFlowerConfigWithJson("{}", 1, 4, 0));
}

}  // namespace petal_sqlite_test
