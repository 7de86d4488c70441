/*
 * Checks connections and their statements against a real database file: reuse of prepared
 * statements, locks, lifetimes, bound values, errors and copied pages. Each test starts from a
 * three-row table in a folder of its own. Results are read back through statements, and a second
 * connection shows what the first one holds locked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"

namespace {

class SqliteConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id together keep tests that run in parallel processes off each other's
    // file.
    folder_ = std::filesystem::temp_directory_path() /
              ("qm-sqlite-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "t.sqlite3").string();
    db_ = SqliteConnection::open(path_, {.create = true});
    // A fatal failure in SetUp keeps the test body from running, so no test uses a null
    // connection.
    ASSERT_TRUE(db_);
    ASSERT_TRUE(db_->exec("CREATE TABLE t (a INTEGER, b TEXT); INSERT INTO t VALUES (1, 'x'), (2, 'y'), (3, 'z')"));
  }
  void TearDown() override {
    // The connection goes before the folder that holds its file.
    db_.reset();
    std::filesystem::remove_all(folder_);
  }

  // Goes on from wherever the statement stands and takes column 0 of each row. A failed step ends
  // the loop just as the last row does.
  std::vector<std::string> textsOf(SqliteStatement& statement) {
    std::vector<std::string> texts;
    while (statement.next()) texts.push_back(statement.text(0));
    return texts;
  }

  std::filesystem::path folder_;
  std::string path_;
  std::unique_ptr<SqliteConnection> db_;
};

TEST_F(SqliteConnectionTest, AReusedStatementComesBackResetWithNoValuesBound) {
  constexpr const char* kQuery = "SELECT b FROM t WHERE a >= ? OR ? IS NULL ORDER BY a";
  {
    // The scope ends this statement's life, so its text is free to be handed out again below.
    SqliteStatement first = db_->reused(kQuery);
    ASSERT_TRUE(first.ok());
    // 0 is not NULL, so only a >= 2 selects: y first, then z, which is left unread.
    first.bindAll(2, 0);
    ASSERT_TRUE(first.next());  // left after its first row
    EXPECT_EQ(first.text(0), "y");
  }
  SqliteStatement again = db_->reused(kQuery);
  // From the first row again, and the second value unbound (NULL): every row.
  EXPECT_EQ(textsOf(again), (std::vector<std::string>{"x", "y", "z"}));
  // textsOf() ran the statement to its end, so it is reset before new values are bound. a >= 3
  // leaves z.
  again.reset();
  again.bindAll(3, 0);
  EXPECT_EQ(textsOf(again), (std::vector<std::string>{"z"}));
}

TEST_F(SqliteConnectionTest, TheSameTextInUseTwiceGivesTwoStatements) {
  SqliteStatement outer = db_->reused("SELECT a FROM t ORDER BY a");
  std::vector<int64_t> pairs;
  while (outer.next()) {
    // outer is still in use, so the same text has to give a second statement; with one shared
    // cursor this loop would use up outer's rows. Each pair is outer * 10 + inner, so 2 and 3 give
    // 23.
    SqliteStatement inner = db_->reused("SELECT a FROM t ORDER BY a");
    while (inner.next()) pairs.push_back(outer.int64(0) * 10 + inner.int64(0));
  }
  EXPECT_EQ(pairs, (std::vector<int64_t>{11, 12, 13, 21, 22, 23, 31, 32, 33}));
}

// A statement left half-read holds the file's read lock while it lives; once it is
// gone (kept or not) another connection writes without waiting.
TEST_F(SqliteConnectionTest, AStatementGoneHoldsNoLock) {
  auto writer = SqliteConnection::open(path_, {});
  ASSERT_TRUE(writer);
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "reused" : "its own");
    {
      SqliteStatement reading = kept ? db_->reused("SELECT a FROM t") : db_->prepare("SELECT a FROM t");
      ASSERT_TRUE(reading.next());
      EXPECT_TRUE(db_->hasStatementUnderWay());
      // The refused BEGIN opens no transaction on writer, so the one after the scope can start
      // afresh.
      EXPECT_FALSE(writer->exec("BEGIN EXCLUSIVE")) << "the half-read statement holds the file";
    }
    EXPECT_FALSE(db_->hasStatementUnderWay());
    // SET a = a takes the write lock without changing a value, and COMMIT frees the file for the
    // second round.
    ASSERT_TRUE(writer->exec("BEGIN EXCLUSIVE; UPDATE t SET a = a; COMMIT"));
  }
}

TEST_F(SqliteConnectionTest, AStatementMayOutliveItsConnection) {
  SqliteStatement kept = db_->reused("SELECT b FROM t ORDER BY a");
  SqliteStatement own = db_->prepare("SELECT b FROM t ORDER BY a DESC");
  // Neither statement has been stepped yet, so all their rows are read after the connection object
  // is gone.
  db_.reset();
  EXPECT_EQ(textsOf(kept), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(textsOf(own), (std::vector<std::string>{"z", "y", "x"}));
}

TEST_F(SqliteConnectionTest, ValuesOfEveryKindAreBoundAndReadBack) {
  ASSERT_TRUE(db_->exec("CREATE TABLE v (i INTEGER, r REAL, s TEXT, n TEXT)"));
  // Needs more than 32 bits, so a value cut to int on the way in or out would show.
  const long long big = 1LL << 40;
  ASSERT_TRUE(db_->reused("INSERT INTO v VALUES (?, ?, ?, ?)").bindAll(big, 2.5, std::string("文"), nullptr).run());
  ASSERT_TRUE(db_->reused("INSERT INTO v VALUES (?, ?, ?, ?)")
                  .bindValues({SqliteValue(int64_t{7}), SqliteValue(nullptr), SqliteValue(std::string()),
                               SqliteValue(std::string("n"))})
                  .run());
  // changes() counts the latest insert alone, while the row id runs on through the table.
  EXPECT_EQ(db_->changes(), 1);
  EXPECT_EQ(db_->lastInsertRowId(), 2);
  SqliteStatement rows = db_->prepare("SELECT i, r, s, n FROM v ORDER BY rowid");
  ASSERT_TRUE(rows.next());
  EXPECT_EQ(rows.int64(0), big);
  EXPECT_DOUBLE_EQ(rows.real(1), 2.5);
  EXPECT_EQ(rows.text(2), "文");
  EXPECT_EQ(rows.optionalText(3), std::nullopt);
  ASSERT_TRUE(rows.next());
  EXPECT_TRUE(rows.isNull(1));
  EXPECT_EQ(rows.optionalText(2), std::string()) << "an empty text stays a text";
  // Here an empty text counts as no text, unlike in optionalText() above.
  EXPECT_EQ(rows.nonEmptyText(2), std::nullopt);
  EXPECT_FALSE(rows.next());
  EXPECT_TRUE(rows.done());
}

TEST_F(SqliteConnectionTest, FailuresAreReportedNotHidden) {
  SqliteStatement bad = db_->reused("SELECT nothing FROM nowhere");
  EXPECT_FALSE(bad.ok());
  EXPECT_FALSE(bad.next());
  // next() returns false at the end of the rows and on a failure alike; done() tells the two
  // apart.
  EXPECT_FALSE(bad.done());
  EXPECT_EQ(bad.text(0), "");
  std::string error;
  EXPECT_FALSE(db_->exec("INSERT INTO nowhere VALUES (1)", &error));
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
  EXPECT_FALSE(db_->inTransaction());
  ASSERT_TRUE(db_->exec("BEGIN"));
  EXPECT_TRUE(db_->inTransaction());
  ASSERT_TRUE(db_->exec("ROLLBACK"));
  std::string why;
  // Without create, a missing file is an error and not a new database, and the reason goes into
  // the caller's string.
  EXPECT_FALSE(SqliteConnection::open((folder_ / "missing.sqlite3").string(), {}, &why));
  EXPECT_FALSE(why.empty());
}

TEST_F(SqliteConnectionTest, ADeletedFileIsSeenAndPagesCopyIntoAnotherDatabase) {
  const std::vector<unsigned char> pages = db_->serialize();
  ASSERT_FALSE(pages.empty());
  EXPECT_FALSE(db_->fileHasMoved());
  // The connection stays open while its path disappears.
  std::filesystem::remove(path_);
  EXPECT_TRUE(db_->fileHasMoved());

  auto copy = SqliteConnection::open((folder_ / "copy.sqlite3").string(), {.create = true});
  ASSERT_TRUE(copy);
  // The copy never ran CREATE TABLE; table t and its rows come with the pages.
  ASSERT_TRUE(copy->copyFrom(pages));
  SqliteStatement rows = copy->prepare("SELECT b FROM t ORDER BY a");
  EXPECT_EQ(textsOf(rows), (std::vector<std::string>{"x", "y", "z"}));
  // No pages at all is refused, not taken for an empty database.
  EXPECT_FALSE(copy->copyFrom({}));
}

}  // namespace
