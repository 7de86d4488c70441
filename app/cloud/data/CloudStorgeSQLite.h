#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"

class CSResourceInfor;

// The cloud disk's database "cloudstorge.sqlite3": the words of the cloud search
// (`search_history`, at most ten, shared by every user of the device) and the
// upload tasks (`upload_list`, one row per owner, fingerprint and name). Every
// operation opens the file and closes it before it returns; failures are return
// values. Callers make one object per use.
class CloudStorgeSQLite : public sqliteObject {
 public:
  using Resources = std::vector<std::shared_ptr<CSResourceInfor>>;
  static constexpr const char* kFileName = "cloudstorge.sqlite3";
  static constexpr const char* kSearchTable = "search_history";
  static constexpr const char* kUploadTable = "upload_list";
  static constexpr const char* kUnknownUser = "UNKNOWN";
  static constexpr int kMaxSearchWords = 10;

  CloudStorgeSQLite();

  // Makes the file when it is missing and both tables; true when it opened.
  bool createSqliteAndTable();
  // On the open connection.
  bool createSearchTable();
  bool createUploadListTable();

  // Newest first; nothing when no word was read or the file does not open.
  std::optional<std::vector<std::string>> getAllSearchHistory();
  // A word stored again moves to the newest place; the eleventh drops the oldest.
  // False for an empty word or a file that does not open.
  bool saveSearchRecord(const std::string& word);
  // An empty user id stands for the rows the search page writes ("UNKNOWN").
  bool deleteHistoryWithSearchWordUserIDTag(const std::string& word, const std::string& userID, int64_t tag);
  bool deleteAllSearchHistory();

  // New tasks, each under its `resOwner`; a task already stored keeps its row.
  bool saveInforsOfResource(const Resources& resources);
  // The tasks of one owner in the order they were stored; nothing when there are
  // none or the file does not open.
  std::optional<Resources> getAllUploadList(const std::string& owner);
  // The task's state and date, found by owner, fingerprint and name.
  bool updateResStatusWithInfo(const CSResourceInfor& resource);
  bool deleteResWithInfo(const CSResourceInfor& resource);
};
