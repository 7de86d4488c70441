#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"

class book_info;

// The academic history store "academic.sqlite3": the books the scanner found
// (newest first) and the search words of each user in each channel of the
// academic search (at most 10 per user and channel, newest first).
class academicSqlite : public sqliteObject {
 public:
  academicSqlite();
  explicit academicSqlite(std::string dbName);

  static constexpr const char* kFileName = "academic.sqlite3";
  static constexpr int kFirstChannel = 1;
  static constexpr int kLastChannel = 12;

  bool createAcademicSqlite() { return createSqlite(); }
  bool createTableScanHistoryList();
  bool enumInforOfScanHistoryList();
  bool deleteBookInFromHistoryList(const book_info& book);
  bool saveBookInforToScanHistoryList(const book_info& book);

  bool createSearchRecordTable();
  // False for an empty word or user id, or a channel outside 1 to 12.
  bool saveSearchRecord(const std::string& word, const std::string& userID, int32_t channel);
  std::vector<std::string> getSearchRecordWithChannelType(int32_t channel, const std::string& userID);
  bool deleteSearchRecordWithChannelType(int32_t channel, const std::string& userID);
  bool deleteSearchRecordWithChannelType(int32_t channel, const std::string& userID, const std::string& word);

  // The books of the last enumInforOfScanHistoryList.
  std::vector<std::shared_ptr<book_info>> arrayData;

 private:
  static bool isChannel(int32_t channel) { return channel >= kFirstChannel && channel <= kLastChannel; }
};
