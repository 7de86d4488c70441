#include <gtest/gtest.h>

#include <filesystem>

#include "app/foundation/SqliteConnectionPool.h"
#include "app/foundation/sqliteObject.h"
#include "tests/app/foundation/StoreTestHome.h"

// The stores reuse their thread's open connection to a file; every operation
// still behaves as if it had opened the file itself.
namespace {

constexpr const char* kFile = "pooled.sqlite3";

class SqliteConnectionPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SqliteConnectionPool::closeIdle();
    ASSERT_TRUE(store.createSqlite());
    ASSERT_TRUE(store.exec_sql("CREATE TABLE t (a INTEGER)"));
  }
  void TearDown() override { SqliteConnectionPool::closeIdle(); }

  StoreTestHome home;
  sqliteObject store{kFile};
};

TEST_F(SqliteConnectionPoolTest, EachOperationSeesWhatOthersCommittedBeforeIt) {
  EXPECT_EQ(store.countInTable("SELECT count(*) FROM t"), 0);
  ASSERT_TRUE(StoreTestHome::execRaw(kFile, "INSERT INTO t VALUES (1)"));
  EXPECT_EQ(store.countInTable("SELECT count(*) FROM t"), 1);
  ASSERT_TRUE(StoreTestHome::execRaw(kFile, "ALTER TABLE t ADD b TEXT; CREATE TABLE u (c INTEGER)"));
  EXPECT_TRUE(store.tableHasColumn("t", "b"));
  EXPECT_TRUE(store.hasTable("u"));
}

TEST_F(SqliteConnectionPoolTest, NothingStaysInATransactionOrLockedBetweenOperations) {
  ASSERT_TRUE(store.openSQLite());
  ASSERT_TRUE(store.execOpen("BEGIN IMMEDIATE"));
  ASSERT_TRUE(store.execOpen("INSERT INTO t VALUES (5)"));
  store.closeSQLite();  // left inside the transaction
  // Another connection, which would fail at once on a lock, writes; the row of
  // the unfinished transaction is gone.
  ASSERT_TRUE(StoreTestHome::execRaw(kFile, "INSERT INTO t VALUES (6)"));
  EXPECT_EQ(StoreTestHome::queryRaw(kFile, "SELECT a FROM t"), (std::vector<std::string>{"6"}));
  EXPECT_EQ(store.countInTable("SELECT count(*) FROM t"), 1);
  // An idle connection after a completed read holds no lock either.
  ASSERT_TRUE(StoreTestHome::execRaw(kFile, "INSERT INTO t VALUES (7)"));
}

TEST_F(SqliteConnectionPoolTest, AFileDeletedOrReplacedIsOpenedAfresh) {
  EXPECT_EQ(store.countInTable("SELECT count(*) FROM t"), 0);
  const std::string path = StoreTestHome::pathOf(kFile);
  std::filesystem::remove(path);
  EXPECT_FALSE(store.openSQLite());
  EXPECT_FALSE(store.hasTable("t"));

  ASSERT_TRUE(store.createSqlite());
  ASSERT_TRUE(store.exec_sql("CREATE TABLE u (b INTEGER)"));
  EXPECT_TRUE(store.hasTable("u"));
  EXPECT_FALSE(store.hasTable("t"));

  // Replaced under its name by another file.
  sqliteObject other("other.sqlite3");
  ASSERT_TRUE(other.createSqlite());
  ASSERT_TRUE(other.exec_sql("CREATE TABLE v (c INTEGER)"));
  std::filesystem::rename(StoreTestHome::pathOf("other.sqlite3"), path);
  EXPECT_TRUE(store.hasTable("v"));
  EXPECT_FALSE(store.hasTable("u"));
}

TEST_F(SqliteConnectionPoolTest, NestedOperationsOnOneFileUseTheirOwnConnections) {
  ASSERT_TRUE(store.openSQLite());
  {
    sqliteObject inner(kFile);
    EXPECT_TRUE(inner.exec_sql("INSERT INTO t VALUES (1)"));
  }
  EXPECT_EQ(store.changes(), 0) << "the outer connection ran nothing";
  store.closeSQLite();
  EXPECT_EQ(store.countInTable("SELECT count(*) FROM t"), 1);
}

}  // namespace
