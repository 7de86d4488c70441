#include "app/foundation/state/QMStatSqlite.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/QMStatInfor.h"

QMStatSqlite::QMStatSqlite() : store_(kFileName) {}

std::string QMStatSqlite::currentUserUid() const {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

bool QMStatSqlite::createQMStatTable() {
  return store_.exec_sql(
      "CREATE TABLE IF NOT EXISTS stat_list (ID INTEGER PRIMARY KEY AUTOINCREMENT, webService VARCHAR NOT NULL, "
      "formInfor VARCHAR NOT NULL, userUUID VARCHAR NOT NULL)");
}

bool QMStatSqlite::saveStatInfor(const QMStatInfor* info) {
  if (!info) return false;
  return store_
      .runOnce("INSERT INTO stat_list(webService ,formInfor,userUUID) VALUES (?,?,?)",
               {info->webService, info->formInfor, info->userUUID})
      .prepared;
}

bool QMStatSqlite::deleteStatInfor(const QMStatInfor* info) {
  if (!info) return false;
  return store_.runOnce("DELETE FROM stat_list WHERE  ID = ? ", {info->sqlIndexID}).prepared;
}

bool QMStatSqlite::enumInforOfStatTableForCurrentUser() {
  if (!store_.databaseFileExists()) return false;
  arrayData.clear();
  const bool signedIn = BaseUserConfigInfo::getCurrUserTypeCode() == 1;
  const std::string user = signedIn ? currentUserUid() : std::string(QMStatInfor::kGuestUser);
  return store_.forEachRow(
      "SELECT ID, webService, formInfor, userUUID FROM stat_list WHERE userUUID = ? OR userUUID = ? ORDER BY ID ASC",
      {user, std::string(QMStatInfor::kGuestUser)}, [&](const SqliteStatement& row) {
        auto info = std::make_shared<QMStatInfor>();
        info->sqlIndexID = row.int64(0);
        info->webService = row.text(1);
        info->formInfor = row.text(2);
        info->userUUID = row.text(3);
        arrayData.push_back(std::move(info));
      });
}
