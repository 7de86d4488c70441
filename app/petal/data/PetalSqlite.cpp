#include "app/petal/data/PetalSqlite.h"

#include "app/foundation/SqlText.h"
#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"

PetalSqlite::PetalSqlite() : PetalSqlite(kFileName) {}

PetalSqlite::PetalSqlite(std::string dbName) : sqliteObject(std::move(dbName)) {}

bool PetalSqlite::createTable_Flower() {
  return exec_sql(
      "CREATE TABLE IF NOT EXISTS flower_config (ID INTEGER PRIMARY KEY AUTOINCREMENT, fd_version INTEGER, "
      "fd_type INTEGER, fd_vs INTEGER, fd_json VARCHAR, "
      "insertTime VARCHAR NOT NULL DEFAULT (datetime('now','localtime')), "
      "updateTime VARCHAR NOT NULL DEFAULT (datetime('now','localtime')))");
}

bool PetalSqlite::createPetalTables() {
  const bool created = createTable_Flower();
  return addFieldToTable(kFlowerTable, "fd_vs", "INTEGER") && created;
}

bool PetalSqlite::saveFlowerConfigWithJson(const std::string& json, int64_t version, int64_t vs, int64_t type) {
  return runOnce("INSERT INTO flower_config (fd_version, fd_vs, fd_json, fd_type) VALUES (?,?,?,?)",
                 {version, vs, json, type})
      .completed;
}

Json PetalSqlite::getFlowerConfigInfoWithType(int64_t type) {
  Json info = Json::object();
  forEachRow("SELECT fd_version, fd_type, fd_vs, fd_json FROM flower_config WHERE fd_type = ? "
             "ORDER BY ID DESC LIMIT 1",
             {type}, [&](const SqliteStatement& row) {
               info["version"] = row.int64(0);
               info["type"] = row.int64(1);
               info["vs"] = row.int64(2);
               if (!row.isNull(3)) info["jsonstr"] = row.text(3);
             });
  return info;
}

Json PetalSqlite::getFlowerConfigVersion() {
  Json info = Json::object();
  const SqliteSession session(*this);
  if (!session) return info;
  {
    SqliteStatement statement = prepare("SELECT fd_version, fd_vs FROM flower_config ORDER BY ID DESC LIMIT 1");
    if (!statement.ok()) {
      QM_SQL_STATEMENT_ERROR(errorMessage());
      info["version"] = 0;
    } else if (statement.next()) {
      info["version"] = statement.int64(0);
      info["vs"] = statement.int64(1);
    }
  }
  return info;
}

int64_t PetalSqlite::getFlowerConfigVersionWithType(int64_t type) {
  int64_t version = -1;
  const SqliteSession session(*this);
  if (!session) return version;
  {
    SqliteStatement statement =
        prepare("SELECT fd_version FROM flower_config WHERE fd_type = ? ORDER BY ID DESC LIMIT 1");
    if (!statement.ok()) {
      QM_SQL_STATEMENT_ERROR(errorMessage());
      version = -2;
    } else {
      statement.bind(1, type);
      if (statement.next()) version = statement.int64(0);
    }
  }
  return version;
}

bool PetalSqlite::clearTableRecords(const std::string& table) {
  return exec_sql("DELETE FROM " + SqlText::quotedIdentifier(table));
}

bool PetalSqlite::dropTable(const std::string& table) {
  return exec_sql("DROP TABLE " + SqlText::quotedIdentifier(table));
}
