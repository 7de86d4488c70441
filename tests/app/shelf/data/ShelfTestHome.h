#pragma once

#include <filesystem>
#include <string>

#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/NSBundle.h"
#include "tests/app/foundation/StoreTestHome.h"

// A temporary app home whose store folder holds the shipped shelf database,
// brought up to date as start-up does (or left out, for the missing-file cases).
class ShelfTestHome : public StoreTestHome {
 public:
  explicit ShelfTestHome(bool withDatabase = true) {
    if (withDatabase) installShippedDatabase();
  }

  static std::string shippedDatabase() {
    return NSBundle::mainBundle().bundlePath() + "/Folivant.bundle/" + fvBookSQLite::kFileName;
  }

  static void installShippedDatabase() {
    std::filesystem::copy_file(shippedDatabase(), pathOf(fvBookSQLite::kFileName),
                               std::filesystem::copy_options::overwrite_existing);
    fvBookSQLite store;
    store.addStartupColumns();
    store.CreateBookVersionTable();
    store.createBookAysTable();
  }

  static bool databaseExists() { return std::filesystem::exists(pathOf(fvBookSQLite::kFileName)); }
};
