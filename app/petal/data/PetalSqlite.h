#pragma once

#include <cstdint>
#include <string>

#include "app/foundation/sqliteObject.h"
#include "platform/core/Json.h"

// The flower configuration store "Petal.sqlite3": one table of configuration
// rows, only ever added to; readers take the most recently inserted row.
class PetalSqlite : public sqliteObject {
 public:
  static constexpr const char* kFileName = "Petal.sqlite3";
  static constexpr const char* kFlowerTable = "flower_config";
  // The type of a whole configuration.
  static constexpr int64_t kWholeConfiguration = 0;

  PetalSqlite();
  explicit PetalSqlite(std::string dbName);  // initWithDBName:

  bool createPetalSqlite() { return createSqlite(); }
  // The table, and the stamp column older tables lack.
  bool createPetalTables();
  bool createTable_Flower();

  // A new row; false (logged) when it was not written.
  bool saveFlowerConfigWithJson(const std::string& json, int64_t version, int64_t vs, int64_t type);
  // "version", "type", "vs" and, when stored, "jsonstr" of the newest row of the
  // type; empty without such a row or when the file does not open.
  Json getFlowerConfigInfoWithType(int64_t type);
  Json getFlowerConfigInfo() { return getFlowerConfigInfoWithType(kWholeConfiguration); }
  // "version" and "vs" of the newest row of any type; {"version": 0} when the
  // query does not prepare, empty when the file does not open or holds no row.
  Json getFlowerConfigVersion();
  // The version of the newest row of the type: -1 without one or when the file
  // does not open, -2 when the query does not prepare.
  int64_t getFlowerConfigVersionWithType(int64_t type);

  bool clearFlowerConfigRecord() { return clearTableRecords(kFlowerTable); }
  bool clearTableRecords(const std::string& table);
  bool dropTable(const std::string& table);
};
