/*
 * Runs the startup functions that create the app's SQLite stores and checks the files, tables and
 * columns they leave behind. Each test works in a temporary store home, calls one or more of these
 * functions, then opens the same database through a store object to inspect it. Some tests first
 * prepare an older state, such as a user table with few columns or a remembered app version, to
 * see how startup brings it up to date.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "app/course/data/sqlite/VelDoSqlite.h"
#include "app/foundation/state/QMStatSqlite.h"
#include "app/academic/data/store/academicSqlite.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/foundation/state/webAppSqlite.h"
#include "app/forwarding/data/common/TransmitSqlite.h"
#include "app/group/data/GroupSqlite.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/petal/data/PetalSqlite.h"
#include "app/resource/data/store/RssUserFolders.h"
#include "app/shell/StartupStores.h"
#include "platform/core/NSUserDefaults.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

class StartupStoresTest : public ::testing::Test {
 protected:
  // The remembered version is set by one test and steers createRSSSqlite, so it is removed after
  // every test to keep it from reaching the next.
  void TearDown() override { NSUserDefaults::standardUserDefaults().removeObjectForKey("last_version_of_app"); }
  StoreTestHome home;
};

TEST_F(StartupStoresTest, SubscriptionDatabaseGetsItsTables) {
  createRSSSqlite();
  rssSqlite store;
  for (const char* table : {rssSqlite::kSourceTable, rssSqlite::kResourceTable, rssSqlite::kHomepageTable,
                            rssSqlite::kBoundAppTable, RssUserFolders::kFolderTable}) {
    EXPECT_TRUE(store.hasTable(table)) << table;
  }
  EXPECT_TRUE(store.tableHasColumn(RssUserFolders::kFolderTable, "cfOrder"));
}

TEST_F(StartupStoresTest, CollectionsGoOnlyAfterAVersionBelowSeven) {
  const struct {
    const char* lastVersion;
    // Versions compare with seven as the limit: "6.9" and "5" lose the table, "7" and "7.1" keep
    // it. An empty or absent version also keeps it, as no older app is known to have run.
    bool dropped;
  } cases[] = {{"6.9", true}, {"5", true}, {"7", false}, {"7.1", false}, {"", false}, {nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastVersion ? c.lastVersion : "(none)");
    rssSqlite store;
    ASSERT_TRUE(store.createRssSqlite());
    // The rows share one database. After "7" the table is still there, so for "7.1" a plain CREATE
    // TABLE would fail.
    ASSERT_TRUE(store.exec_sql("CREATE TABLE IF NOT EXISTS collections (a)"));
    auto& defaults = NSUserDefaults::standardUserDefaults();
    if (c.lastVersion) defaults.setString(c.lastVersion, "last_version_of_app");
    else defaults.removeObjectForKey("last_version_of_app");
    createRSSSqlite();
    EXPECT_EQ(store.hasTable(rssSqlite::kCollectionsTable), !c.dropped);
  }
}

TEST_F(StartupStoresTest, OtherStoresGetTheirFilesAndTables) {
  // With the folder gone, the startup calls have to make it again, so the mode checked below is
  // the one they give it.
  std::filesystem::remove_all(sqliteObject::storeFolder());
  CreateDatabaseFile();
  createFVVideoSqlite();
  createAcademicSqlite();
  createWebAppSqlite();
  createQMStatSqlite();
  createGroupSqlite();
  createNoteSqlite();
  createTransmitSqlite();

  struct stat info {};
  ASSERT_EQ(::stat(sqliteObject::storeFolder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(StoreTestHome::pathOf(marrowLitSqlite::kFileName).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the user database is readable by its owner only";

  const struct {
    const char* file;
    std::vector<const char*> tables;
  } stores[] = {{fvVideoSqlite::kFileName, {"play_list", "local_video"}},
                {academicSqlite::kFileName, {"scanhistory", "search_record"}},
                {webAppSqlite::kFileName, {"searchRecords"}},
                {QMStatSqlite::kFileName, {"stat_list"}},
                {GroupSqlite::kFileName, {"groupInfoTable", "search_record", "topicPublishCacheTable"}},
                {NoteSqlite::kFileName, {"noteInfoTable", "noteFileInfoTable", "noteImageInfoTable", "replyCacheTable"}},
                {TransmitSqlite::kFileName, {"transmitHistoryTable"}}};
  for (const auto& store : stores) {
    // Opened by file name through the base class, so the check does not depend on the individual
    // store classes.
    sqliteObject file(store.file);
    for (const char* table : store.tables) EXPECT_TRUE(file.hasTable(table)) << store.file << " " << table;
  }
}

TEST_F(StartupStoresTest, AnOlderUserTableGetsItsLaterColumns) {
  marrowLitSqlite store;
  ASSERT_TRUE(store.createSqlite());
  // The table already exists with two columns, so creating it again cannot supply the later ones;
  // startup has to add them to the existing table.
  ASSERT_TRUE(store.exec_sql("CREATE TABLE user_infor(userUID_ VARCHAR, name_ VARCHAR)"));
  CreateDatabaseFile();
  EXPECT_TRUE(store.tableHasColumn(marrowLitSqlite::kUserTable, "codeInfoJson_"));
  EXPECT_TRUE(store.tableHasColumn(marrowLitSqlite::kUserTable, "unitconfigJson_"));
}

TEST_F(StartupStoresTest, CourseStoreGetsItsChapterTable) {
  createVelDoSqlite();
  createVelDoSqlite();  // a second start leaves the file as it is
  EXPECT_TRUE(VelDoSqlite().hasTable(VelDoSqlite::kChapterTable));
}

TEST_F(StartupStoresTest, FlowerStoreGetsItsTableWithTheStamp) {
  createFlowerSqlite();
  PetalSqlite store;
  EXPECT_TRUE(store.hasTable(PetalSqlite::kFlowerTable));
  // The column is checked apart from the table, since a table of that name could exist without it.
  EXPECT_TRUE(store.tableHasColumn(PetalSqlite::kFlowerTable, "fd_vs"));
}

}  // namespace
