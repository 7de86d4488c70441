#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/foundation/RecordsOf.h"
#include "app/foundation/sqliteObject.h"

class DepartmentInfo;
class PersonInfo;

// The contacts cache "Contacts.sqlite3": the departments of the unit and of the
// user's own-made lists (`departmentInfoTable`), the persons of those lists and the
// persons met in chats (`personInfoTable`, `usersType` 0 for a chat row), and the
// recent search words of many search screens (`search_record`, ContactsSearchWords).
// Objects are cheap and used by one thread: make one, call an operation or two.
//
// Reading operations put their records into `arrayData` (replacing what it held;
// `arrayDataOf<PersonInfo>()` or `<DepartmentInfo>()` picks them) and answer
// whether they ran.
class ContactsSqlite : public sqliteObject {
 public:
  static constexpr const char* kFileName = "Contacts.sqlite3";
  static constexpr const char* kDepartmentTable = "departmentInfoTable";
  static constexpr const char* kPersonTable = "personInfoTable";
  // `enumPersonInfoList` kinds: the unit's members, the own-made lists' persons.
  static constexpr int64_t kUnitPersons = 2;
  static constexpr int64_t kOwnListPersons = 3;
  // The count's answer when its statement cannot be prepared.
  static constexpr int64_t kCountWhenUnprepared = 10;

  ContactsSqlite();
  explicit ContactsSqlite(std::string dbName);  // initWithDBName:

  // Creation and upgrade (at every launch): the file, then the three tables and
  // the later columns. createPersonInfoTable always answers true.
  bool createContactsSqlite() { return createSqlite(); }
  bool createPersonInfoTable();
  bool createSearchRecordTable();
  bool createDepartmentInfoTable();
  bool createPersonTable();

  // Departments. Saving skips a department whose id is stored already; false when
  // the file cannot be opened or the insert cannot be prepared.
  bool saveDepartmentInfoList(const std::vector<std::shared_ptr<DepartmentInfo>>& departments);
  bool enumDepartmentInfoList();
  bool getDepartmentInfoListById(const std::string& departmentId);  // its children
  bool searchDepartment(const std::string& word);
  bool deleteDepartmentInfo(const std::string& departmentId);
  bool deleteDepartmentInfoList();
  bool dropDepartmentInfoTable();

  // Persons. The batch insert runs in one transaction, a failed row logged and
  // skipped; true (also when the transaction could not begin).
  bool savePersonInfoListV2(const std::vector<std::shared_ptr<PersonInfo>>& persons);
  // The older per-person insert or update.
  bool savePersonInfoList(const std::vector<std::shared_ptr<PersonInfo>>& persons);
  // A downloaded directory in place of the stored one, in one transaction: every
  // person row (chat rows too) and department row is replaced. Any failure rolls
  // it all back, so the old rows stay and no reader ever sees an empty table.
  // True when the new rows were committed.
  bool saveDirectory(const std::vector<std::shared_ptr<PersonInfo>>& persons,
                     const std::vector<std::shared_ptr<DepartmentInfo>>& departments);
  // The first fill of an empty cache, in one transaction: the persons added to the
  // stored rows and, when any came, the departments in place of the stored ones. A
  // reader sees all of it or none of it (never persons without their departments);
  // any failure rolls it all back. True when the rows were committed.
  bool addDirectory(const std::vector<std::shared_ptr<PersonInfo>>& persons,
                    const std::vector<std::shared_ptr<DepartmentInfo>>& departments);
  // List rows, one per `personId`: kind 2 the unit's, 3 the own-made lists', any
  // other every list row.
  bool enumPersonInfoList(int64_t kind);
  // List rows whose name, phone, pinyin without blanks or short pinyin holds the
  // word; one per `personId`.
  bool searchPerson(const std::string& word);
  // List rows; 0 when the file cannot be opened, 10 when the count cannot be prepared.
  int64_t selectPersonInfoCount();
  bool deletePersonInfoList();
  bool deleteCachePersonInfoList();
  bool dropPersonInfoTable();
  // Persons and departments (a logout); the search words stay.
  bool deleteAllContactsData();

  // Chat persons.
  bool insertPersonInfos_chat(const std::vector<std::shared_ptr<PersonInfo>>& persons);
  // False when a row of that chat id exists already or the file cannot be opened.
  bool insertIm_name(const std::string& imName, const std::string& name, const std::string& headUrl,
                     const std::string& nick, const std::string& status, const std::string& mphone,
                     const std::string& email);
  bool selectPersonInfo(const std::string& imName);
  std::optional<std::string> selectIm_userNameWithName(const std::string& name);

  // Search words (ContactsSearchWords), kept under the signed-in user's uid, else
  // the user name (searchRecordUser).
  static std::string searchRecordUser();
  bool saveSearchRecord(const std::string& word, const std::string& userID, int64_t channel);
  std::vector<std::string> getSearchRecordWithChannelType(int64_t channel, const std::string& userID);
  bool deleteSearchRecordWithChannelType(int64_t channel, const std::string& userID);
  bool deleteSearchRecordWithChannelType(int64_t channel, const std::string& userID, const std::string& word);

  // The records of the last reading operation.
  using ArrayItem = std::variant<std::shared_ptr<PersonInfo>, std::shared_ptr<DepartmentInfo>>;
  std::vector<ArrayItem> arrayData;
  template <class T>
  std::vector<std::shared_ptr<T>> arrayDataOf() const {
    return recordsOf<T>(arrayData);
  }

 private:
  bool insertDepartmentsOnOpen(const std::vector<std::shared_ptr<DepartmentInfo>>& departments, bool strict);
  bool insertPersonsOnOpen(const std::vector<std::shared_ptr<PersonInfo>>& persons, bool strict);
  bool readPersons(const std::string& where, const SqlArgs& args);
  bool readDepartments(const std::string& where, const SqlArgs& args);
};
