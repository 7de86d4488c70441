#include "app/foundation/state/marrowLitSqlite.h"

#include "app/account/data/records/User_Infor.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/foundation/CDEURL.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTransaction.h"
#include "platform/core/Json.h"

namespace {

constexpr size_t kShortestCipherText = 33;

constexpr const char* kUserColumns =
    "userUID_, name_, pswd_, rzFid_, ppFid_, acType_, sexCode_, realName_, nickName_, headPicUrl_, "
    "phoneNumber_, mailAddress_, facultyName_, facilityName_, loginId_, boundId_, rightId_, im_username_, "
    "im_password_, codeInfoJson_, unitconfigJson_";

constexpr const char* kFacilityColumns =
    "nodeId, parentId, dateType, rzFidStr, ppFidStr, areaIdStr, facilitySystemType, facilityName";

std::string facilityInsertSql() {
  return std::string("INSERT INTO facility_infor(") + kFacilityColumns + ") VALUES (?,?,?,?,?,?,?,?)";
}

// A unit's values in the order of kFacilityColumns.
SqlArgs facilityRowArgs(const facility_Infor& unit) {
  return {unit.nodeId,   unit.parentId, unit.dateType,
          unit.rzFidStr, unit.ppFidStr, unit.areaIdStr,
          int64_t{unit.facilitySystemType}, textOrNull(unit.facilityName)};
}

std::string dictionaryText(const Json& dictionary) {
  return dictionary.is_object() && !dictionary.empty() ? jsonCompact(dictionary) : std::string();
}

// A dictionary column: NULL leaves the record's value; any text gives a
// dictionary, empty unless the text is a JSON object.
void readDictionary(const SqliteStatement& row, int column, Json& field) {
  if (row.isNull(column)) return;
  auto parsed = parseJsonLenient(row.text(column));
  field = parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
}

}  // namespace

marrowLitSqlite::marrowLitSqlite() : marrowLitSqlite(kFileName) {}

marrowLitSqlite::marrowLitSqlite(std::string dbName) : sqliteObject(std::move(dbName)) {}

std::string marrowLitSqlite::cipherKey() const {
  return ConfigUtil::StringWithKey(kCipherKeySetting, kCipherSettingsParent);
}

std::string marrowLitSqlite::infoEncode(const std::string& text) const {
  CDEURL cipher;
  cipher.SetKey(cipherKey());
  return cipher.EURL_V2(text).value_or(std::string());
}

std::optional<std::string> marrowLitSqlite::infoDecode(const std::optional<std::string>& text) const {
  if (!text || text->size() < kShortestCipherText) return std::nullopt;
  CDEURL cipher;
  cipher.SetKey(cipherKey());
  return cipher.DURL_V2(*text);
}

bool marrowLitSqlite::isOwnTable(const std::string& table) {
  return table == kUserTable || table == kFacilityTable || table == kVersionTable;
}

int64_t marrowLitSqlite::countInTable(const std::string& table) {
  if (!isOwnTable(table)) return 0;
  return sqliteObject::countInTable("SELECT COUNT(*) as nCount FROM " + table);
}

bool marrowLitSqlite::dropTable(const std::string& table) {
  return isOwnTable(table) && exec_sql("DROP TABLE " + table + " ");
}

bool marrowLitSqlite::clearTableRecords(const std::string& table) {
  return isOwnTable(table) && exec_sql("DELETE FROM " + table);
}

// Skipped versions.

bool marrowLitSqlite::createTable_AppVesion() {
  return exec_sql(
      "CREATE TABLE IF NOT EXISTS AppVesion(ID INTEGER PRIMARY KEY AUTOINCREMENT,VersionNum VARCHAR NOT NULL)");
}

bool marrowLitSqlite::GetAppVesionFromTable() {
  const SqliteSession session(*this);
  if (!session) return false;
  appversion.reset();
  bool read = false;
  {
    SqliteStatement rows = prepare("SELECT VersionNum FROM AppVesion order by ID ASC");
    read = rows.ok();
    while (rows.next()) {
      if (auto version = rows.optionalText(0)) appversion = std::move(version);
    }
  }
  return read;
}

bool marrowLitSqlite::saveAppVersionNum(const std::string& version) {
  return runOnce("INSERT INTO AppVesion(VersionNum) VALUES (?)", {version}).prepared;
}

// The user.

bool marrowLitSqlite::createTable_User() {
  return exec_sql(
      "CREATE TABLE IF NOT EXISTS user_infor(userUID_ VARCHAR, name_ VARCHAR, pswd_ VARCHAR, rzFid_ VARCHAR, "
      "ppFid_ VARCHAR, acType_ INTEGER, sexCode_ INTEGER, realName_ VARCHAR, nickName_ VARCHAR, "
      "headPicUrl_ VARCHAR, phoneNumber_ VARCHAR, mailAddress_ VARCHAR, facultyName_ VARCHAR, "
      "facilityName_ VARCHAR, loginId_ INTEGER, boundId_ INTEGER, rightId_ INTEGER, im_username_ VARCHAR, "
      "im_password_ VARCHAR, codeInfoJson_ VARCHAR, unitconfigJson_ VARCHAR)");
}

bool marrowLitSqlite::insertUser(const User_Infor& user) {
  const auto secret = [&](const std::string& text) { return text.empty() ? std::string() : infoEncode(text); };
  const auto outcome = runOnOpen(
      std::string("INSERT INTO user_infor(") + kUserColumns + ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {textOrNull(user.uuid), infoEncode(user.name), secret(user.pswd), user.rzFidStr, user.ppFidStr, user.acType,
       user.sexCode, textOrNull(user.realName), textOrNull(user.nickName), textOrNull(user.headPicUrl),
       textOrNull(user.phoneNumber), textOrNull(user.mailAddress), textOrNull(user.facultyName),
       textOrNull(user.facilityName), user.loginId, user.boundId, user.rightId, textOrNull(user.im_username),
       secret(user.im_password), dictionaryText(user.dictCodeInfo), dictionaryText(user.dictUnitConfig)});
  if (outcome.prepared && !outcome.completed) SqliteLog::line("Error: insert into user_infor failed.");
  return outcome.completed;
}

bool marrowLitSqlite::saveInforOfUser(const User_Infor& user) {
  const SqliteSession session(*this);
  if (!session) return false;
  insertUser(user);
  return true;
}

bool marrowLitSqlite::replaceInforOfUser(const User_Infor& user) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool replaced = false;
  {
    SqliteTransaction transaction(*this);
    replaced = transaction.began() && runOnOpen("DELETE FROM user_infor", {}).completed && insertUser(user) &&
               transaction.commit();
  }
  return replaced;
}

bool marrowLitSqlite::EnumInforOfUser() {
  const SqliteSession session(*this);
  if (!session) return false;
  arrayData.clear();
  bool read = false;
  {
    SqliteStatement rows = prepare(std::string("SELECT ") + kUserColumns + " FROM user_infor");
    read = rows.ok();
    while (rows.next()) {
      auto user = std::make_shared<User_Infor>();
      rows.readText(0, user->uuid);
      user->name = infoDecode(rows.optionalText(1)).value_or(std::string());
      user->pswd = infoDecode(rows.optionalText(2)).value_or(std::string());
      rows.readText(3, user->rzFidStr);
      rows.readText(4, user->ppFidStr);
      user->acType = rows.int64(5);
      user->sexCode = rows.int64(6);
      rows.readText(7, user->realName);
      rows.readText(8, user->nickName);
      rows.readText(9, user->headPicUrl);
      rows.readText(10, user->phoneNumber);
      rows.readText(11, user->mailAddress);
      rows.readText(12, user->facultyName);
      rows.readText(13, user->facilityName);
      user->loginId = rows.int64(14);
      user->boundId = rows.int64(15);
      user->rightId = rows.int64(16);
      rows.readText(17, user->im_username);
      // Earlier versions stored the chat password in clear.
      const auto storedImPassword = rows.optionalText(18);
      user->im_password = infoDecode(storedImPassword).value_or(storedImPassword.value_or(std::string()));
      readDictionary(rows, 19, user->dictCodeInfo);
      readDictionary(rows, 20, user->dictUnitConfig);
      arrayData.emplace_back(std::move(user));
    }
  }
  return read;
}

bool marrowLitSqlite::EnumInforOfOldOpacUser() {
  const SqliteSession session(*this);
  if (!session) return false;
  arrayData.clear();
  bool read = false;
  {
    SqliteStatement rows = prepare("SELECT name_ , pswd_ , facilityID, userUID_ FROM user_infor");
    read = rows.ok();
    while (rows.next()) {
      auto user = std::make_shared<User_Infor>();
      user->name = infoDecode(rows.optionalText(0)).value_or(std::string());
      const std::string storedPassword = rows.text(1);
      user->pswd = storedPassword.empty() ? std::string() : infoDecode(storedPassword).value_or(std::string());
      user->rzFidStr = std::to_string(rows.int64(2));
      if (std::string uid = rows.text(3); !uid.empty()) user->uuid = std::move(uid);
      arrayData.emplace_back(std::move(user));
    }
  }
  return read;
}

// Units.

bool marrowLitSqlite::createTable_Facility() {
  return exec_sql(
      "CREATE TABLE IF NOT EXISTS facility_infor(ID INTEGER PRIMARY KEY AUTOINCREMENT, nodeId INTEGER, "
      "parentId INTEGER, dateType INTEGER, rzFidStr VARCHAR, ppFidStr VARCHAR, areaIdStr VARCHAR, "
      "facilitySystemType INTEGER NOT NULL, facilityName)");
}

bool marrowLitSqlite::saveInforOfFacility(const std::vector<std::shared_ptr<facility_Infor>>& units) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool saved = true;
  for (const auto& unit : units) {
    if (!unit || (unit->modifyFlag != "add" && unit->modifyFlag != "update")) continue;
    SqlArgs args = facilityRowArgs(*unit);
    std::string sql;
    if (unit->modifyFlag == "add") {
      sql = facilityInsertSql();
    } else {
      sql = "UPDATE facility_infor SET nodeId = ?, parentId = ?, dateType = ?, rzFidStr = ?, ppFidStr = ?, "
            "areaIdStr = ?, facilitySystemType = ?, facilityName = ? WHERE nodeId = ?";
      args.emplace_back(unit->nodeId);
    }
    if (!runOnOpen(sql, args).prepared) {
      saved = false;
      break;
    }
  }
  return saved;
}

bool marrowLitSqlite::replaceInforOfFacility(const facility_Infor& unit) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool replaced = false;
  {
    SqliteTransaction transaction(*this);
    replaced = transaction.began() && runOnOpen("DELETE FROM facility_infor", {}).completed &&
               runOnOpen(facilityInsertSql(), facilityRowArgs(unit)).completed && transaction.commit();
  }
  return replaced;
}

bool marrowLitSqlite::GetFacilityInforWithQueryString(std::optional<int64_t> nodeId) {
  const SqliteSession session(*this);
  if (!session) return false;
  arrayData.clear();
  bool read = false;
  {
    SqliteStatement rows = prepare(std::string("SELECT ID, ") + kFacilityColumns + " FROM facility_infor" +
                                   (nodeId ? " WHERE nodeId = ?" : "") + " ORDER BY ID ASC");
    if (nodeId) rows.bind(1, *nodeId);
    read = rows.ok();
    while (rows.next()) {
      auto unit = std::make_shared<facility_Infor>();
      unit->nodeId = rows.int64(1);
      unit->parentId = rows.int64(2);
      unit->dateType = rows.int64(3);
      rows.readText(4, unit->rzFidStr);
      rows.readText(5, unit->ppFidStr);
      rows.readText(6, unit->areaIdStr);
      const int64_t systemType = rows.int64(7);
      if (systemType >= 0 && systemType <= 2) unit->facilitySystemType = static_cast<int32_t>(systemType);
      rows.readText(8, unit->facilityName);
      arrayData.emplace_back(std::move(unit));
    }
  }
  return read;
}
