#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bookstore/data/records/Opds_VevAvov.h"
#include "app/foundation/sqliteObject.h"

// The book store's database "vevAvov.sqlite3": the OPDS catalogues the user added
// (`user_opds`) and the words of the catalogue search (`search_history`). Callers
// make a fresh object per use; every operation but the table creators and the
// three moving operations (which work on the caller's open connection) opens the
// file and closes it again before it returns. Values are always bound.
class VevAvovSQLite : public sqliteObject {
 public:
  using Catalogues = std::vector<std::shared_ptr<Opds_VevAvov>>;

  static constexpr const char* kFileName = "vevAvov.sqlite3";
  static constexpr const char* kUserOpdsTable = "user_opds";
  static constexpr const char* kSearchHistoryTable = "search_history";
  static constexpr const char* kOldTable = "vevAvovList";
  static constexpr const char* kUnknownUser = "UNKNOWN";

  VevAvovSQLite();

  // On the caller's open connection.
  bool createUserOpdsTable();
  bool createSearchTable();
  Catalogues getUserOpdsFromOldTable();
  bool dropOldTable(const std::string& table);  // a constant of the caller, never outside input
  bool saveMultiOpdsToLocalSQLite(const Catalogues& catalogues);
  bool haveTable(const std::string& table);

  // Makes the file when it is missing and the tables it lacks (at every start).
  bool createSqlite();

  Catalogues getUserOpds();
  Catalogues getSystemOpds();
  // The user's catalogues; an empty list when there are none.
  Catalogues getAllOpds();
  // Negative: every row by ID; 1: built-in rows by the text of subTitle; else
  // the rows of that type by ID.
  Catalogues getOpdsWithType(int64_t type);
  bool isExist(const Opds_VevAvov& catalogue);
  bool insertOpdsToLocalSQLite(const Opds_VevAvov* catalogue);
  bool deleteVevAvovInfor(const Opds_VevAvov& catalogue);
  bool updateVevAvovInfor(const Opds_VevAvov& catalogue, const std::string& oldLinkUrl);
  bool deleteAllVevAvovInfor();

  // Oldest first.
  std::vector<std::string> getAllSearchHistory();
  bool insertHistoryWithSearchWord(const std::string& word);
  // An empty user id stands for the rows the insert writes ("UNKNOWN").
  bool deleteHistoryWithSearchWord(const std::string& word, const std::string& userID, int64_t tag);
  bool deleteAllSearchHistory();

  // Whole seconds since 2001-01-01 UTC, as insertDate keeps them.
  static int64_t insertDateNow();
};
