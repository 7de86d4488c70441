#include "app/contacts/data/ContactsSqlite.h"

#include "app/contacts/data/ContactsSearchWords.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/SqlText.h"
#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTransaction.h"

namespace {

constexpr const char* kContactsPersonInsert =
    "INSERT INTO personInfoTable(personId, personIm_username, personName, personMphone, personEmail, personPinyin, "
    "personSimPin, personHeadUrl, personFid, personPpfid, personRzfid, personSex, personRights,personType,"
    "personStatus,personNick,usersType,schoolName,puid) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr const char* kContactsDepartmentInsert =
    "INSERT INTO departmentInfoTable(departmentId, departmentName, departmentCode, departmentLevel, departmentPid, "
    "departmentFid, departmentCategory, departmentCustom, departmentCreatorId, hasSubDept, memberCount) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?)";
constexpr const char* kContactsPersonColumns =
    "personId, personIm_username, personName, personMphone, personEmail, personPinyin, personSimPin, personHeadUrl, "
    "personFid, personPpfid, personRzfid, personSex, personRights, personType, personStatus, personNick, usersType, "
    "schoolName, puid";
constexpr const char* kContactsDepartmentColumns =
    "departmentId, departmentName, departmentCode, departmentLevel, departmentPid, departmentFid, "
    "departmentCategory, departmentCustom, departmentCreatorId, hasSubDept, memberCount";

void bindContactsPersonRow(SqliteStatement& insert, const PersonInfo& person) {
  insert.bindAll(person.uid, person.im_username, person.name, person.mphone, person.email, person.pinyin, person.simPin,
                 person.headUrl, person.fid, person.ppfid, person.rzfid, person.sex, person.rights, person.type,
                 person.status, person.nick, person.userType, person.schoolName, person.puid);
}

// A chat person's row: `personId` and the chat id both the given id, no pinyin and
// no unit fields, `usersType` 0.
void bindContactsChatRow(SqliteStatement& insert, const std::string& id, const std::string& name,
                         const std::string& mphone, const std::string& email, const std::string& headUrl,
                         const std::string& status, const std::string& nick, const std::string& puid) {
  const std::string none;
  insert.bindAll(id, id, name, mphone, email, none, none, headUrl, none, none, none, none, none, none, status, nick,
                 PersonInfo::kChatRowUserType, none, puid);
}

void readContactsPersonRow(PersonInfo& person, const SqliteStatement& row) {
  row.readText(0, person.uid);
  row.readText(1, person.im_username);
  row.readText(2, person.name);
  row.readText(3, person.mphone);
  row.readText(4, person.email);
  row.readText(5, person.pinyin);
  row.readText(6, person.simPin);
  row.readText(7, person.headUrl);
  row.readText(8, person.fid);
  row.readText(9, person.ppfid);
  row.readText(10, person.rzfid);
  row.readText(11, person.sex);
  row.readText(12, person.rights);
  row.readText(13, person.type);
  row.readText(14, person.status);
  row.readText(15, person.nick);
  person.userType = row.int64(16);
  row.readText(17, person.schoolName);
  row.readText(18, person.puid);
  person.addPersonType = PersonInfo::kUser;
}

void readContactsDepartmentRow(DepartmentInfo& department, const SqliteStatement& row) {
  row.readText(0, department.departmentId);
  row.readText(1, department.departmentName);
  row.readText(2, department.code);
  row.readText(3, department.level);
  row.readText(4, department.pid);
  row.readText(5, department.fid);
  row.readText(6, department.category);
  department.custom = row.int64(7);
  row.readText(8, department.creatorId);
  department.hasSubDept = row.int64(9) != 0;
  if (!row.isNull(10)) department.memberCount = row.int64(10);
}

}  // namespace

ContactsSqlite::ContactsSqlite() : sqliteObject(kFileName) {}
ContactsSqlite::ContactsSqlite(std::string dbName) : sqliteObject(std::move(dbName)) {}

// --- Creation ---

bool ContactsSqlite::createPersonInfoTable() {
  createSearchRecordTable();
  createDepartmentInfoTable();
  createPersonTable();
  addFieldToTable(kPersonTable, "schoolName", "VARCHAR");
  addFieldToTable(kDepartmentTable, "memberCount", "INTEGER");
  addFieldToTable(kPersonTable, "puid", "VARCHAR");
  return true;
}

bool ContactsSqlite::createSearchRecordTable() { return ContactsSearchWords(*this).createTable(); }

bool ContactsSqlite::createDepartmentInfoTable() {
  return exec_sql(
      "CREATE TABLE IF NOT EXISTS departmentInfoTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, departmentId VARCHAR NOT "
      "NULL, departmentName VARCHAR, departmentCode VARCHAR, departmentLevel VARCHAR, departmentPid VARCHAR, "
      "departmentFid VARCHAR, departmentCategory VARCHAR, departmentCustom INTEGER, departmentCreatorId VARCHAR, "
      "hasSubDept INTEGER, memberCount INTEGER)");
}

bool ContactsSqlite::createPersonTable() {
  return exec_sql(
      "CREATE TABLE IF NOT EXISTS personInfoTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, personId VARCHAR NOT NULL, "
      "personIm_username VARCHAR, personName VARCHAR, personMphone VARCHAR, personEmail VARCHAR, personPinyin "
      "VARCHAR, personSimPin VARCHAR, personHeadUrl VARCHAR, personFid VARCHAR, personPpfid VARCHAR, personRzfid "
      "VARCHAR, personSex VARCHAR, personRights VARCHAR, personType VARCHAR, personStatus VARCHAR, personNick "
      "VARCHAR, usersType INTEGER DEFAULT 0, schoolName VARCHAR, puid VARCHAR)");
}

// --- Departments ---

bool ContactsSqlite::insertDepartmentsOnOpen(const std::vector<std::shared_ptr<DepartmentInfo>>& departments,
                                             bool strict) {
  SqliteStatement insert = prepare(kContactsDepartmentInsert);
  if (!insert) return false;
  SqliteStatement lookup = prepare("SELECT departmentId FROM departmentInfoTable WHERE departmentId = ?");
  for (const auto& department : departments) {
    if (!department) continue;
    if (lookup) {
      lookup.reset();
      lookup.bind(1, department->departmentId);
      if (lookup.next()) continue;
    }
    insert.reset();
    insert.bindAll(department->departmentId, department->departmentName, department->code, department->level,
                   department->pid, department->fid, department->category, department->custom, department->creatorId,
                   int64_t{department->hasSubDept}, department->memberCount);
    if (!insert.run()) {
      SqliteLog::line("Error：insert failed");
      if (strict) return false;
    }
  }
  return true;
}

bool ContactsSqlite::saveDepartmentInfoList(const std::vector<std::shared_ptr<DepartmentInfo>>& departments) {
  const SqliteSession session(*this);
  if (!session) return false;
  const bool saved = insertDepartmentsOnOpen(departments, false);
  return saved;
}

bool ContactsSqlite::readDepartments(const std::string& where, const SqlArgs& args) {
  arrayData.clear();
  return forEachRow(
      std::string("SELECT ") + kContactsDepartmentColumns + " FROM departmentInfoTable" + where + " ORDER BY ID", args,
      [this](const SqliteStatement& row) {
        auto department = std::make_shared<DepartmentInfo>();
        readContactsDepartmentRow(*department, row);
        arrayData.emplace_back(std::move(department));
      });
}

bool ContactsSqlite::enumDepartmentInfoList() { return readDepartments("", {}); }

bool ContactsSqlite::getDepartmentInfoListById(const std::string& departmentId) {
  return readDepartments(" WHERE departmentPid = ?", {departmentId});
}

bool ContactsSqlite::searchDepartment(const std::string& word) {
  return readDepartments(" WHERE departmentName LIKE ? ESCAPE '\\' AND departmentId != ''",
                         {"%" + SqlText::likeEscaped(word) + "%"});
}

bool ContactsSqlite::deleteDepartmentInfo(const std::string& departmentId) {
  return runOnce("DELETE FROM departmentInfoTable WHERE departmentId = ?", {departmentId}).completed;
}

bool ContactsSqlite::deleteDepartmentInfoList() { return runOnce("DELETE FROM departmentInfoTable", {}).completed; }

bool ContactsSqlite::dropDepartmentInfoTable() { return exec_sql("drop table departmentInfoTable"); }

// --- Persons ---

bool ContactsSqlite::insertPersonsOnOpen(const std::vector<std::shared_ptr<PersonInfo>>& persons, bool strict) {
  SqliteStatement insert = prepare(kContactsPersonInsert);
  if (!insert) return false;
  for (const auto& person : persons) {
    if (!person) continue;
    insert.reset();
    bindContactsPersonRow(insert, *person);
    if (!insert.run()) {
      SqliteLog::line("通讯录个人信息插入失败");
      if (strict) return false;
    }
  }
  return true;
}

bool ContactsSqlite::savePersonInfoListV2(const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  const SqliteSession session(*this);
  if (!session) return true;
  {
    SqliteTransaction transaction(*this);
    if (transaction.began() && insertPersonsOnOpen(persons, false) && !transaction.commit()) {
      SqliteLog::line("提交事务失败");
    }
  }
  return true;
}

bool ContactsSqlite::savePersonInfoList(const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  const SqliteSession session(*this);
  if (!session) return false;
  {
    SqliteStatement lookup = prepare("SELECT personId FROM personInfoTable WHERE personId = ?");
    SqliteStatement insert = prepare(kContactsPersonInsert);
    SqliteStatement update = prepare(
        "UPDATE personInfoTable SET personIm_username = ?, personName = ?, personMphone = ?,personEmail = ?, "
        "personPinyin = ?, personSimPin = ?, personHeadUrl = ?, personSex = ?, personNick = ?, usersType = ?  WHERE "
        "personId = ?");
    for (const auto& person : persons) {
      if (!person || !lookup) continue;
      lookup.reset();
      lookup.bind(1, person->uid);
      if (!lookup.next()) {
        insert.reset();
        bindContactsPersonRow(insert, *person);
        if (!insert.run()) SqliteLog::line("Error：insert failed");
      } else {
        update.reset();
        update.bindAll(person->im_username, person->name, person->mphone, person->email, person->pinyin, person->simPin,
                       person->headUrl, person->sex, person->nick, person->userType, person->uid);
        if (!update.run()) SqliteLog::line("Error：update failed");
      }
    }
  }
  return true;
}

bool ContactsSqlite::saveDirectory(const std::vector<std::shared_ptr<PersonInfo>>& persons,
                                   const std::vector<std::shared_ptr<DepartmentInfo>>& departments) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool committed = false;
  {
    SqliteTransaction transaction(*this);
    committed = transaction.began() && runOnOpen("DELETE FROM personInfoTable", {}).completed &&
                insertPersonsOnOpen(persons, true) && runOnOpen("DELETE FROM departmentInfoTable", {}).completed &&
                insertDepartmentsOnOpen(departments, true) && transaction.commit();
    if (!committed) SqliteLog::line("回滚事务成功");
  }
  return committed;
}

bool ContactsSqlite::addDirectory(const std::vector<std::shared_ptr<PersonInfo>>& persons,
                                  const std::vector<std::shared_ptr<DepartmentInfo>>& departments) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool committed = false;
  {
    SqliteTransaction transaction(*this);
    committed = transaction.began() && insertPersonsOnOpen(persons, true) &&
                (departments.empty() || (runOnOpen("DELETE FROM departmentInfoTable", {}).completed &&
                                         insertDepartmentsOnOpen(departments, true))) &&
                transaction.commit();
    if (!committed) SqliteLog::line("回滚事务成功");
  }
  return committed;
}

bool ContactsSqlite::readPersons(const std::string& where, const SqlArgs& args) {
  // Each person once: the first of the rows of a `personId` that match.
  arrayData.clear();
  return forEachRow(std::string("SELECT ") + kContactsPersonColumns +
                        " FROM personInfoTable WHERE ID IN (SELECT MIN(ID) FROM personInfoTable WHERE " + where +
                        " GROUP BY personId) ORDER BY ID",
                    args, [this](const SqliteStatement& row) {
                      auto person = std::make_shared<PersonInfo>();
                      readContactsPersonRow(*person, row);
                      arrayData.emplace_back(std::move(person));
                    });
}

bool ContactsSqlite::enumPersonInfoList(int64_t kind) {
  std::string kinds = "usersType > 0";
  if (kind == kUnitPersons) kinds = "usersType = 1";
  if (kind == kOwnListPersons) kinds = "usersType IN (2, 4)";
  return readPersons(kinds + " AND personId != ''", {});
}

bool ContactsSqlite::searchPerson(const std::string& word) {
  const std::string pattern = "%" + SqlText::likeEscaped(word) + "%";
  return readPersons(
      "usersType > 0 AND personId != '' AND (personName LIKE ?1 ESCAPE '\\' OR personMphone LIKE ?1 ESCAPE '\\' OR "
      "replace(personPinyin, ' ', '') LIKE ?1 ESCAPE '\\' OR personSimPin LIKE ?1 ESCAPE '\\')",
      {pattern});
}

int64_t ContactsSqlite::selectPersonInfoCount() {
  const SqliteSession session(*this);
  if (!session) return 0;
  int64_t count = kCountWhenUnprepared;
  {
    SqliteStatement query = prepare("SELECT COUNT(personId) FROM personInfoTable WHERE usersType > 0");
    if (!query) {
      SqliteLog::line("faile");
    } else if (query.next()) {
      count = query.int64(0);
    }
  }
  return count;
}

bool ContactsSqlite::deletePersonInfoList() { return runOnce("DELETE FROM personInfoTable", {}).completed; }

bool ContactsSqlite::deleteCachePersonInfoList() {
  return runOnce("DELETE FROM personInfoTable WHERE usersType = 0 AND personId = ''", {}).completed;
}

bool ContactsSqlite::dropPersonInfoTable() { return exec_sql("drop table personInfoTable"); }

bool ContactsSqlite::deleteAllContactsData() {
  deletePersonInfoList();
  deleteDepartmentInfoList();
  return true;
}

// --- Chat persons ---

bool ContactsSqlite::insertPersonInfos_chat(const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool prepared = true;
  {
    SqliteStatement lookup = prepare("SELECT personId FROM personInfoTable WHERE personId = ?");
    SqliteStatement insert = prepare(kContactsPersonInsert);
    SqliteStatement update = prepare(
        "UPDATE personInfoTable SET personName = ?, personHeadUrl = ?, personNick = ?, personStatus = ? WHERE "
        "personId = ?");
    prepared = lookup && insert && update;
    for (const auto& person : persons) {
      if (!prepared) break;
      if (!person) continue;
      lookup.reset();
      lookup.bind(1, person->uid);
      if (!lookup.next()) {
        insert.reset();
        bindContactsChatRow(insert, person->uid, person->name, person->mphone, person->email, person->headUrl,
                            person->status, person->nick, person->puid);
        if (!insert.run()) SqliteLog::line("Error：insert failed");
      } else {
        update.reset();
        update.bindAll(person->name, person->headUrl, person->nick, person->status, person->uid);
        if (!update.run()) SqliteLog::line("Error：update failed");
      }
    }
  }
  return prepared;
}

bool ContactsSqlite::insertIm_name(const std::string& imName, const std::string& name, const std::string& headUrl,
                                   const std::string& nick, const std::string& status, const std::string& mphone,
                                   const std::string& email) {
  if (!databaseFileExists()) return false;
  if (selectPersonInfo(imName)) return false;
  const SqliteSession session(*this);
  if (!session) return false;
  bool written = false;
  {
    SqliteStatement insert = prepare(kContactsPersonInsert);
    if (insert) {
      bindContactsChatRow(insert, imName, name, mphone, email, headUrl, status, nick, "");
      written = insert.run();
      if (!written) SqliteLog::line("Error：insert failed");
    }
  }
  return written;
}

bool ContactsSqlite::selectPersonInfo(const std::string& imName) {
  arrayData.clear();
  const auto persons = readRecords<PersonInfo>(
      "SELECT personName, personHeadUrl, personNick, personMphone, personEmail, personStatus, puid FROM "
      "personInfoTable WHERE personIm_username = ? ORDER BY ID",
      {imName}, [](PersonInfo& person, const SqliteStatement& row) {
        row.readText(0, person.name);
        row.readText(1, person.headUrl);
        row.readText(2, person.nick);
        row.readText(3, person.mphone);
        row.readText(4, person.email);
        row.readText(5, person.status);
        row.readText(6, person.puid);
      });
  for (const auto& person : persons) arrayData.emplace_back(person);
  return !persons.empty();
}

std::optional<std::string> ContactsSqlite::selectIm_userNameWithName(const std::string& name) {
  return valueForSqliteKey(
      "SELECT personIm_username FROM personInfoTable WHERE personName = ? AND personIm_username != '' ORDER BY ID "
      "LIMIT 1",
      {name});
}

// --- Search words ---

std::string ContactsSqlite::searchRecordUser() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

bool ContactsSqlite::saveSearchRecord(const std::string& word, const std::string& userID, int64_t channel) {
  return ContactsSearchWords(*this).save(word, userID, channel);
}

std::vector<std::string> ContactsSqlite::getSearchRecordWithChannelType(int64_t channel, const std::string& userID) {
  return ContactsSearchWords(*this).words(channel, userID);
}

bool ContactsSqlite::deleteSearchRecordWithChannelType(int64_t channel, const std::string& userID) {
  return ContactsSearchWords(*this).deleteAll(channel, userID);
}

bool ContactsSqlite::deleteSearchRecordWithChannelType(int64_t channel, const std::string& userID,
                                                       const std::string& word) {
  return ContactsSearchWords(*this).deleteWord(channel, userID, word);
}
