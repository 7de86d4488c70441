#include "app/shell/StartupStores.h"

#include <cstdlib>
#include <string>

#include "app/foundation/rssSqlite.h"
#include "platform/core/NSUserDefaults.h"

namespace {

constexpr const char* kLastVersionKey = "last_version_of_app";
// Files of versions before this one still hold the unused table `collections`.
constexpr double kFirstVersionWithoutCollections = 7;

bool lastVersionPredatesCollectionsRemoval() {
  const auto last = NSUserDefaults::standardUserDefaults().stringForKey(kLastVersionKey);
  return last && !last->empty() && std::strtod(last->c_str(), nullptr) < kFirstVersionWithoutCollections;
}

}  // namespace

void createRSSSqlite() {
  rssSqlite store;
  store.createRssSqlite();
  store.createRssSiteSubscription();
  store.createNewResSubscription();
  store.createNewResHomepage();
  store.createRssAppSubscriptionTable(rssSqlite::kBoundAppTable);
  store.createCustomFolderTable();
  if (lastVersionPredatesCollectionsRemoval()) {
    rssSqlite().exec_sql(std::string("DROP TABLE ") + rssSqlite::kCollectionsTable);
  }
  store.addFieldToTable(rssSqlite::kFolderTable, "cfOrder", "INTEGER DEFAULT 0 ");
}
