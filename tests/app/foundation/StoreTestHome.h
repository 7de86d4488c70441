#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/sqliteObject.h"
#include "tests/support/ScratchAppHome.h"

// A temporary app home with the store folder made, as start-up leaves it, and
// helpers that make someone the current user and look into store files directly.
class StoreTestHome {
 public:
  StoreTestHome() {
    std::filesystem::create_directories(sqliteObject::storeFolder());
    signOut();
  }
  ~StoreTestHome() { signOut(); }

  static void signIn(const std::string& uid, const std::string& unit) {
    auto user = std::make_shared<User_Infor>();
    user->uuid = uid;
    user->name = "user" + uid;
    user->ppFidStr = unit;
    user->userTypeCode = 1;
    AppState::shared().setUserInfor(user);
  }
  // Nobody logged in: the user "Guest", in a unit.
  static void signOut(const std::string& unit = "") {
    auto user = std::make_shared<User_Infor>();
    user->ppFidStr = unit;
    AppState::shared().setUserInfor(user);
  }

  static std::string pathOf(const std::string& file) { return sqliteObject::storeFolder() + "/" + file; }

  // Runs statements on a store file with SQLite directly (fixtures of older files).
  static bool execRaw(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(pathOf(file).c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
  }

  // The first column of every row of a query, as texts.
  static std::vector<std::string> queryRaw(const std::string& file, const std::string& sql) {
    std::vector<std::string> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(pathOf(file).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
          const auto* text = sqlite3_column_text(stmt, 0);
          values.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
      }
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return values;
  }

  // "name type" of every column of a table, in order.
  static std::vector<std::string> columnsOf(const std::string& file, const std::string& table) {
    return queryRaw(file, "SELECT name || ' ' || type FROM pragma_table_info('" + table + "')");
  }

 private:
  ScratchAppHome home_{"qm-stores"};
};
