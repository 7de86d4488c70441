#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/sqliteObject.h"

class recentPlayInfo;
class videoInfo;

// The video store "fvVideo.sqlite3": the play history (one entry per series,
// with the episode and position last played) and the downloaded videos.
class fvVideoSqlite : public sqliteObject {
 public:
  fvVideoSqlite();
  explicit fvVideoSqlite(std::string dbName);

  static constexpr const char* kFileName = "fvVideo.sqlite3";
  static constexpr const char* kPlayListTable = "play_list";
  static constexpr const char* kLocalVideoTable = "local_video";

  bool createFVVideoSqlite() { return createSqlite(); }
  bool createTablePlayList();
  // Rows of one of the store's own tables; 0 for any other name.
  int64_t countInTable(const std::string& table);
  bool DeleteTheRecordWithMinRowid();
  bool DeleteTheRecordWithSeriesID(const std::string& seriesID);
  // Replaces the entry of the record's series in one transaction: when the new
  // entry cannot be stored (its episode is another series' entry), the old one
  // stays. Answers true once the file was open and the insert prepared.
  bool saveInforToPlayList(const recentPlayInfo& entry);
  void deleteAllErrorRecords();
  bool EnumTableOfPlayListWithSeriesID(const std::string& seriesID);

  bool createLocalVideoTable();
  bool addToLocalVideos(const std::vector<std::shared_ptr<videoInfo>>& videos);
  bool updateVideoTotalSize(const videoInfo& video);
  bool updateVideoDownloadStatus(const videoInfo& video);
  std::vector<std::shared_ptr<videoInfo>> getLocalVideos();
  bool deleteFromLocalVideos(const std::vector<std::shared_ptr<videoInfo>>& videos);
  void checkDownloadStatus(const std::vector<std::shared_ptr<videoInfo>>& videos);
  // The open-class entries (series keys containing "openclass"), newest save first.
  std::vector<std::shared_ptr<recentPlayInfo>> getOpenClassPlayHistory();

  // A column's text; nothing when NULL or empty.
  static std::optional<std::string> getTextValueFormStmt(const SqliteStatement& statement, int column);

  // The play entries of the last EnumTableOfPlayListWithSeriesID.
  std::vector<std::shared_ptr<recentPlayInfo>> arrayData;
};
