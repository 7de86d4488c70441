/*
 * Runs the SQLite wrapper, the guards built on it (session, transaction, table batch) and the SQL
 * text helpers against real files in a temporary store folder. Most tests call createSqlite first,
 * since opening alone does not make a file. The query and exec helpers open the file for
 * themselves, while runOnOpen and execOpen work on a connection already held by openSQLite, a
 * session or a batch. What a guard leaves behind is read from isOpen, from a second wrapper on the
 * same file, or through StoreTestHome's direct SQLite calls.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTableBatch.h"
#include "app/foundation/SqliteTransaction.h"
#include "app/foundation/SqlText.h"
#include "app/foundation/sqliteObject.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

// A bare name: the wrapper and StoreTestHome::pathOf both place it in the store folder, so a test
// can look at one file from both sides.
constexpr const char* kBaseFile = "base.sqlite3";

class SqliteObjectTest : public ::testing::Test {
 protected:
  // Declared before the store, so the folder exists when the wrapper is built and is still there
  // when the wrapper is destroyed. GoogleTest builds a new fixture for each test, so no file is
  // carried over from the one before.
  StoreTestHome home;
  sqliteObject store{kBaseFile};
};

// The failed open comes first, while there is no file; afterwards it could no longer show that
// opening creates nothing.
TEST_F(SqliteObjectTest, OpenNeverCreatesAndCreateKeepsContent) {
  EXPECT_FALSE(store.openSQLite());
  EXPECT_FALSE(store.isOpen());
  EXPECT_FALSE(std::filesystem::exists(StoreTestHome::pathOf(kBaseFile)));

  ASSERT_TRUE(store.createSqlite());
  struct stat info {};
  ASSERT_EQ(::stat(StoreTestHome::pathOf(kBaseFile).c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries; 0600 leaves reading and writing
  // to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  ASSERT_TRUE(store.exec_sql("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (7);"));
  // A second create on an existing file succeeds and keeps its content: the 7 read next is the
  // value stored in the single row, not a number of rows.
  ASSERT_TRUE(store.createSqlite());
  EXPECT_EQ(store.countInTable("SELECT a FROM t"), 7);
}

TEST_F(SqliteObjectTest, QueryHelpers) {
  ASSERT_TRUE(store.createSqlite());
  ASSERT_TRUE(store.exec_sql("CREATE TABLE t (a INTEGER, type TEXT); INSERT INTO t VALUES (1, 'x'), (5, 'y');"));

  // No matching row gives 0, which a caller cannot tell from a stored 0.
  EXPECT_EQ(store.countInTable("SELECT a FROM t WHERE a > 9"), 0);
  // Despite its name the helper returns the first column's value, not a row count. The rows come
  // as 1 then 5 and each overwrites the one before, so the ORDER BY decides the answer.
  EXPECT_EQ(store.countInTable("SELECT a FROM t ORDER BY a"), 5) << "the last row wins";
  EXPECT_EQ(store.countInTable("SELECT a FROM t WHERE type = ?", {std::string("x")}), 1);
  EXPECT_TRUE(store.hasTable("t"));
  EXPECT_FALSE(store.hasTable("missing"));
  EXPECT_TRUE(store.exist_in_sql("SELECT 1 FROM t WHERE a = ?", {int64_t{5}}));
  EXPECT_FALSE(store.exist_in_sql("SELECT 1 FROM t WHERE a = ?", {int64_t{6}}));
  // The same last-row rule holds for texts: 'x' comes first, 'y' replaces it. Here no row is
  // nullopt rather than an empty text.
  EXPECT_EQ(store.valueForSqliteKey("SELECT type FROM t ORDER BY a"), "y");
  EXPECT_EQ(store.valueForSqliteKey("SELECT type FROM t WHERE a = 9"), std::nullopt);
}

// The order queries of the stores tell a missing file (nothing) from an empty table (0).
TEST_F(SqliteObjectTest, IntegerOfQueryTellsAMissingFileFromNoRows) {
  // The query names no table, so a missing file is the one thing that can make it fail.
  // countInTable turns that same failure into 0.
  EXPECT_EQ(store.integerOfQuery("SELECT 1"), std::nullopt);
  EXPECT_EQ(store.countInTable("SELECT 1"), 0);
  ASSERT_TRUE(store.createSqlite());
  ASSERT_TRUE(store.exec_sql("CREATE TABLE t (a INTEGER)"));
  EXPECT_EQ(store.integerOfQuery("SELECT a FROM t"), 0);
  ASSERT_TRUE(store.exec_sql("INSERT INTO t VALUES (3), (4)"));
  EXPECT_EQ(store.integerOfQuery("SELECT a FROM t ORDER BY a"), 4);
}

TEST_F(SqliteObjectTest, ColumnsAreComparedCaseSensitively) {
  ASSERT_TRUE(store.createSqlite());
  ASSERT_TRUE(store.exec_sql("CREATE TABLE t (type TEXT)"));
  EXPECT_TRUE(store.tableHasColumn("t", "type"));
  EXPECT_FALSE(store.tableHasColumn("t", "Type"));
  // The wrapper's own check compares exactly and does not find "Type", so the column is really
  // added, and SQLite refuses it because its column names ignore case.
  EXPECT_FALSE(store.addFieldToTable("t", "Type", "INTEGER")) << "SQLite itself sees the same column";
  // An exact match counts as done even though the declared type differs (TEXT in the table,
  // INTEGER asked for). This lets the call be repeated on a table that already has the column.
  EXPECT_TRUE(store.addFieldToTable("t", "type", "INTEGER"));
  EXPECT_FALSE(store.addFieldToTable("missing", "a", "INTEGER"));
  EXPECT_TRUE(store.addFieldToTable("t", "added", "INTEGER DEFAULT 0 "));
  EXPECT_TRUE(store.tableHasColumn("t", "added"));
}

TEST_F(SqliteObjectTest, MissingColumnsAreAddedInOrder) {
  ASSERT_TRUE(store.createSqlite());
  ASSERT_TRUE(store.exec_sql("CREATE TABLE t (a TEXT, c INTEGER)"));
  // Column c exists and is passed over; b and d are appended behind a and c in the order given.
  // The default of d is not part of the type SQLite reports, so it reads back as plain "d
  // INTEGER".
  EXPECT_TRUE(store.addFieldsToTable("t", {{"b", "VARCHAR"}, {"c", "INTEGER"}, {"d", "INTEGER DEFAULT 1"}}));
  EXPECT_EQ(StoreTestHome::columnsOf(kBaseFile, "t"),
            (std::vector<std::string>{"a TEXT", "c INTEGER", "b VARCHAR", "d INTEGER"}));
  EXPECT_FALSE(store.addFieldsToTable("missing", {{"b", "VARCHAR"}}));
}

TEST_F(SqliteObjectTest, ExecRunsUntilTheFirstFailure) {
  ASSERT_TRUE(store.createSqlite());
  // The second statement fails because table a exists by then. With no transaction around the two,
  // the first is already committed and stays.
  EXPECT_FALSE(store.exec_sql("CREATE TABLE a (x); CREATE TABLE a (x);"));
  EXPECT_TRUE(store.hasTable("a"));
}

TEST_F(SqliteObjectTest, IntegersReadAsSixtyFourBits) {
  ASSERT_TRUE(store.createSqlite());
  ASSERT_TRUE(store.exec_sql("CREATE TABLE t (a INTEGER)"));
  // 2147483653, just past the signed 32-bit range; cut to 32 bits it would read back as
  // -2147483643.
  const int64_t big = (int64_t{1} << 31) + 5;
  ASSERT_TRUE(store.runOnce("INSERT INTO t VALUES (?)", {big}).completed);
  EXPECT_EQ(store.countInTable("SELECT a FROM t"), big);
}

// The stores once read text columns three ways (one let an empty text replace a
// record's default); there is one rule now.
TEST_F(SqliteObjectTest, TextColumnsKeepTheRecordsDefaultWhenNullOrEmpty) {
  ASSERT_TRUE(store.createSqlite());
  ASSERT_TRUE(store.exec_sql("CREATE TABLE t (a TEXT, b TEXT, c TEXT); INSERT INTO t VALUES (NULL, '', 'x');"));
  // Filled beforehand, so a field that readText leaves alone can be told from one it sets to an
  // empty text.
  std::vector<std::string> fields(3, "default");
  std::vector<std::optional<std::string>> nonEmpty;
  // The single row holds NULL, an empty text and 'x'. readText writes only for the third, and
  // nonEmptyText gives nullopt for the first two, so callers need not handle NULL and empty apart.
  ASSERT_TRUE(store.forEachRow("SELECT a, b, c FROM t", {}, [&](const SqliteStatement& row) {
    for (int column = 0; column < 3; ++column) {
      row.readText(column, fields[column]);
      nonEmpty.push_back(row.nonEmptyText(column));
    }
  }));
  EXPECT_EQ(fields, (std::vector<std::string>{"default", "default", "x"}));
  EXPECT_EQ(nonEmpty, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "x"}));
}

TEST_F(SqliteObjectTest, TransactionRollsBackWhenNotCommitted) {
  ASSERT_TRUE(store.createSqlite());
  ASSERT_TRUE(store.exec_sql("CREATE TABLE t (a INTEGER UNIQUE); INSERT INTO t VALUES (1);"));
  // The connection is held by hand because BEGIN, the statements and the end of the transaction
  // must all run on the same one; runOnOpen does not open the file itself.
  ASSERT_TRUE(store.openSQLite());
  {
    SqliteTransaction transaction(store);
    ASSERT_TRUE(transaction.began());
    EXPECT_TRUE(store.runOnOpen("DELETE FROM t", {}).completed);
    // Leaves without commit, as a failed step would.
  }
  {
    // Can begin only because the first guard's destructor ended its transaction; SQLite does not
    // nest BEGIN on one connection.
    SqliteTransaction transaction(store);
    EXPECT_TRUE(store.runOnOpen("INSERT INTO t VALUES (2)", {}).completed);
    EXPECT_TRUE(transaction.commit());
  }
  store.closeSQLite();
  // Read over a separate connection, so only committed rows show: the 1 whose deletion was rolled
  // back and the 2 that was committed.
  EXPECT_EQ(StoreTestHome::queryRaw(kBaseFile, "SELECT a FROM t ORDER BY a"), (std::vector<std::string>{"1", "2"}));
}

TEST(SqlTextTest, NamesQuotingAndLikeEscapes) {
  EXPECT_TRUE(SqlText::isNameSafeId("ab-12_cd"));
  // One id for each kind of refusal: empty, space, single quote, double quote with a statement
  // behind it, dot, and a letter outside ASCII.
  for (const char* id : {"", "a b", "a'b", "x\"; DROP TABLE t--", "a.b", "é"}) {
    EXPECT_FALSE(SqlText::isNameSafeId(id)) << id;
  }
  // A double quote inside an identifier is doubled, so it cannot end the quoted name early: a"b
  // becomes "a""b".
  EXPECT_EQ(SqlText::quotedIdentifier("a\"b"), "\"a\"\"b\"");
  // The backslash is escaped along with % and _, or one in the text would be taken as escaping the
  // character after it. SQLite heeds these escapes only when the LIKE has an ESCAPE clause naming
  // the backslash.
  EXPECT_EQ(SqlText::likeEscaped("50%_a\\"), "50\\%\\_a\\\\");
}

}  // namespace

// A session holds the file open for its scope and closes it on every way out, an early
// return included; on a missing file it opens nothing and closes nothing.
TEST_F(SqliteObjectTest, SessionClosesOnEveryWayOut) {
  {
    const SqliteSession session(store);
    EXPECT_FALSE(session);
    EXPECT_FALSE(store.isOpen());
  }
  ASSERT_TRUE(store.createSqlite());
  // The -1 stands for a session that did not open, so the 0 and 1 expected below also prove that
  // each call got past that check. The session's destructor runs as the lambda returns, before
  // isOpen is read again.
  const auto countWithEarlyReturn = [this](bool early) -> int64_t {
    const SqliteSession session(store);
    if (!session) return -1;
    EXPECT_TRUE(store.isOpen());
    if (early) return 0;
    return 1;
  };
  EXPECT_EQ(countWithEarlyReturn(true), 0);
  EXPECT_FALSE(store.isOpen());
  EXPECT_EQ(countWithEarlyReturn(false), 1);
  EXPECT_FALSE(store.isOpen());
}

// A store that wraps a sqliteObject (as the shelf's does) takes a session too: its own open
// runs once, and its close only after an open that worked, on every way out.
TEST_F(SqliteObjectTest, ASessionOnAWrappingStoreClosesOnlyWhatItOpened) {
  // Counts the calls a session makes and passes them on. It holds the store by reference, so
  // store.isOpen() shows what the wrapper's calls did.
  struct WrappingStore {
    sqliteObject& inner;
    int opens = 0;
    int closes = 0;
    bool openSQLite() {
      ++opens;
      return inner.openSQLite();
    }
    void closeSQLite() {
      ++closes;
      inner.closeSQLite();
    }
  };
  WrappingStore wrapper{store};
  {
    const SqliteSession session(wrapper);
    EXPECT_FALSE(session);
  }
  EXPECT_EQ(wrapper.opens, 1);
  EXPECT_EQ(wrapper.closes, 0) << "a file that did not open is not closed";

  ASSERT_TRUE(store.createSqlite());
  const auto readWithEarlyReturn = [&](bool early) {
    const SqliteSession session(wrapper);
    if (!session || early) return;
    EXPECT_TRUE(store.isOpen());
  };
  for (const bool early : {true, false}) {
    // Compared with the count before the call, so each way out must add exactly one close of its
    // own.
    const int closesBefore = wrapper.closes;
    readWithEarlyReturn(early);
    EXPECT_EQ(wrapper.closes, closesBefore + 1) << (early ? "early return" : "to the end");
    EXPECT_FALSE(store.isOpen());
  }
  // One open that failed on the missing file and one for each of the two passes of the loop.
  EXPECT_EQ(wrapper.opens, 3);
}

// A store's table making in a batch lands as one commit: another connection to the
// file sees none of it until the batch ends, then all of it; the helpers inside run on
// the held connection, and the file is closed and unlocked afterwards.
TEST_F(SqliteObjectTest, ATableBatchLandsItsTablesAndColumnsAsOneCommit) {
  ASSERT_TRUE(store.createSqlite());
  ASSERT_TRUE(store.exec_sql("CREATE TABLE old (a INTEGER)"));
  // A second wrapper has its own connection, so it sees the batch's work only once that is
  // committed.
  sqliteObject other{kBaseFile};
  {
    const SqliteTableBatch tables(store);
    ASSERT_TRUE(tables.together());
    EXPECT_TRUE(store.exec_sql("CREATE TABLE IF NOT EXISTS first (a INTEGER)"));
    {
      // A session nested in the batch borrows the open connection. If its end closed the file, the
      // batch's transaction would be lost with it and the table made here rolled back.
      const SqliteSession session(store);
      EXPECT_TRUE(session);
      EXPECT_TRUE(store.execOpen("CREATE TABLE IF NOT EXISTS second (b TEXT)"));
    }
    EXPECT_TRUE(store.isOpen()) << "a session inside the batch keeps its connection";
    EXPECT_TRUE(store.addFieldToTable("old", "added", "VARCHAR"));
    EXPECT_TRUE(store.addFieldsToTable("first", {{"c", "INTEGER"}}));
    EXPECT_TRUE(store.hasTable("second"));
    EXPECT_TRUE(store.tableHasColumn("old", "added"));
    EXPECT_FALSE(other.hasTable("first"));
    EXPECT_FALSE(other.hasTable("second"));
    EXPECT_FALSE(other.tableHasColumn("old", "added"));
  }
  EXPECT_FALSE(store.isOpen());
  EXPECT_TRUE(other.hasTable("first"));
  EXPECT_TRUE(other.hasTable("second"));
  EXPECT_TRUE(other.tableHasColumn("old", "added"));
  EXPECT_TRUE(other.tableHasColumn("first", "c"));
  EXPECT_TRUE(other.exec_sql("INSERT INTO first (a, c) VALUES (1, 2)")) << "no lock is left";
}

// On a missing file there is nothing to hold: the statements fail one by one as
// without a batch, and none makes the file.
TEST_F(SqliteObjectTest, ATableBatchOnAMissingFileHoldsNothing) {
  {
    const SqliteTableBatch tables(store);
    EXPECT_FALSE(tables.together());
    EXPECT_FALSE(store.exec_sql("CREATE TABLE t (a INTEGER)"));
    EXPECT_FALSE(store.isOpen());
  }
  EXPECT_FALSE(std::filesystem::exists(StoreTestHome::pathOf(kBaseFile)));
}
