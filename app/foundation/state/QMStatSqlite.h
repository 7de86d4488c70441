#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"

class QMStatInfor;

// The statistics queue's store "QMStatSqlite.sqlite3": requests that could not
// be sent yet, kept for a later attempt.
class QMStatSqlite {
 public:
  QMStatSqlite();

  static constexpr const char* kFileName = "QMStatSqlite.sqlite3";

  std::string databasePath() const { return store_.databasePath(); }
  bool createStatSqlite() { return store_.createSqlite(); }
  bool openSQLite() { return store_.openSQLite(); }
  void closeSQLite() { store_.closeSQLite(); }
  bool createQMStatTable();
  bool saveStatInfor(const QMStatInfor* info);
  bool deleteStatInfor(const QMStatInfor* info);
  // The signed-in user's rows and the guest rows; for a guest, the guest rows.
  bool enumInforOfStatTableForCurrentUser();
  std::string currentUserUid() const;

  std::vector<std::shared_ptr<QMStatInfor>> arrayData;

 private:
  sqliteObject store_;
};
