#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"

// The search history of the shared search view: at most 10 words, newest first,
// each word once, in its own file "qmdiscovery.sqlite3". Every operation opens
// and closes the file; a fresh object may be made for each call, on any thread.
class QMDiscoverySQLite {
 public:
  QMDiscoverySQLite();

  static constexpr const char* kFileName = "qmdiscovery.sqlite3";
  static constexpr const char* kTableName = "search_history";
  static constexpr const char* kUnknownUser = "UNKNOWN";
  static constexpr int kMaxWords = 10;

  std::string databasePath() const { return store_.databasePath(); }
  bool openSQLite() { return store_.openSQLite(); }
  void closeSQLite() { store_.closeSQLite(); }

  // Creates the file and the table when missing (the only operation that may).
  bool createSqliteAndTable();
  // The words, newest first; empty when there is none or the file is missing.
  std::vector<std::string> getAllSearchHistory();
  // Stores the word as the newest: an earlier copy goes, and so does the oldest
  // word when 10 remain. False for an empty word or a missing file.
  bool saveSearchRecord(const std::string& word);
  // Deletes that word of that user (UNKNOWN when none) and tag.
  bool deleteHistoryWithSearchWord(const std::string& word, const std::optional<std::string>& userID, int64_t tag);
  bool deleteAllSearchHistory();

 private:
  sqliteObject store_;
};
