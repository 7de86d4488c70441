#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/foundation/RecordsOf.h"
#include "app/foundation/sqliteObject.h"

class User_Infor;
class facility_Infor;

// The user and unit database "fvlibrary.sqlite3": the signed-in user, the chosen
// unit and the app versions the user chose to skip. The user's name and the two
// passwords are stored enciphered (URL and info cipher) under this store's key,
// a product setting. The file is made at start-up, never by the store.
class marrowLitSqlite : public sqliteObject {
 public:
  marrowLitSqlite();
  explicit marrowLitSqlite(std::string dbName);

  static constexpr const char* kFileName = "fvlibrary.sqlite3";
  static constexpr const char* kUserTable = "user_infor";
  static constexpr const char* kFacilityTable = "facility_infor";
  static constexpr const char* kVersionTable = "AppVesion";
  // The setting (under ConfigUtil's "cipherOption") that holds the 11-character key.
  static constexpr const char* kCipherKeySetting = "userDatabaseCipherKey";
  static constexpr const char* kCipherSettingsParent = "cipherOption";

  using Record = std::variant<std::shared_ptr<User_Infor>, std::shared_ptr<facility_Infor>>;

  std::string infoEncode(const std::string& text) const;
  // Nothing when absent, shorter than 33 characters, or not made under this key.
  std::optional<std::string> infoDecode(const std::optional<std::string>& text) const;

  // The table arguments accept the store's own tables only.
  int64_t countInTable(const std::string& table);
  bool dropTable(const std::string& table);
  bool clearTableRecords(const std::string& table);

  bool createTable_AppVesion();
  bool GetAppVesionFromTable();
  bool saveAppVersionNum(const std::string& version);

  bool createTable_User();
  // Adds one row; answers true also when the insert failed (logged).
  bool saveInforOfUser(const User_Infor& user);
  // Replaces the stored user in one transaction: the old row stays when the new
  // one cannot be written, so a failed save never logs the user out.
  bool replaceInforOfUser(const User_Infor& user);
  bool EnumInforOfUser();
  // The user rows of the layout of earlier versions; false on a current file.
  bool EnumInforOfOldOpacUser();

  bool createTable_Facility();
  // Inserts the records flagged "add", updates by nodeId those flagged "update".
  bool saveInforOfFacility(const std::vector<std::shared_ptr<facility_Infor>>& units);
  // Makes the unit the table's only row (flagged "add") in one transaction: the old
  // rows stay when the new one cannot be written.
  bool replaceInforOfFacility(const facility_Infor& unit);
  // `nodeId`, when given, selects the rows of that node.
  bool GetFacilityInforWithQueryString(std::optional<int64_t> nodeId = std::nullopt);
  bool EnumInforOfFacility() { return GetFacilityInforWithQueryString(); }

  // The records of the last enumeration.
  std::vector<Record> arrayData;
  template <class T>
  std::vector<std::shared_ptr<T>> arrayDataOf() const {
    return recordsOf<std::shared_ptr<T>>(arrayData);
  }
  // The version read by the last GetAppVesionFromTable.
  std::optional<std::string> appversion;

 private:
  static bool isOwnTable(const std::string& table);
  bool insertUser(const User_Infor& user);
  std::string cipherKey() const;
};
