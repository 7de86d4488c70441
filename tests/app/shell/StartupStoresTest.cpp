#include <gtest/gtest.h>

#include "app/foundation/rssSqlite.h"
#include "app/shell/StartupStores.h"
#include "platform/core/NSUserDefaults.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace {

class StartupStoresTest : public ::testing::Test {
 protected:
  void TearDown() override { NSUserDefaults::standardUserDefaults().removeObjectForKey("last_version_of_app"); }
  StoreTestHome home;
};

TEST_F(StartupStoresTest, SubscriptionDatabaseGetsItsTables) {
  createRSSSqlite();
  rssSqlite store;
  for (const char* table : {rssSqlite::kSourceTable, rssSqlite::kResourceTable, rssSqlite::kHomepageTable,
                            rssSqlite::kBoundAppTable, rssSqlite::kFolderTable}) {
    EXPECT_TRUE(store.hasTable(table)) << table;
  }
  EXPECT_TRUE(store.tableHasColumn(rssSqlite::kFolderTable, "cfOrder"));
}

TEST_F(StartupStoresTest, CollectionsGoOnlyAfterAVersionBelowSeven) {
  const struct {
    const char* lastVersion;
    bool dropped;
  } cases[] = {{"6.9", true}, {"5", true}, {"7", false}, {"7.1", false}, {"", false}, {nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastVersion ? c.lastVersion : "(none)");
    rssSqlite store;
    ASSERT_TRUE(store.createRssSqlite());
    ASSERT_TRUE(store.exec_sql("CREATE TABLE IF NOT EXISTS collections (a)"));
    auto& defaults = NSUserDefaults::standardUserDefaults();
    if (c.lastVersion) defaults.setString(c.lastVersion, "last_version_of_app");
    else defaults.removeObjectForKey("last_version_of_app");
    createRSSSqlite();
    EXPECT_EQ(store.hasTable(rssSqlite::kCollectionsTable), !c.dropped);
  }
}

}  // namespace
