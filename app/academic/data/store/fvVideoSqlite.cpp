/*
 * Keeps two tables of one SQLite file: the play history, and the downloads with their status and
 * sizes. Single statements go through runOnce or exec_sql, while methods that run several open one
 * SqliteSession and use runOnOpen or prepare inside it. Rows are read by column position, so each
 * SELECT takes its column list from the constant that its reader was written for.
 * EnumTableOfPlayListWithSeriesID leaves its result in arrayData; the other readers return a new
 * list or, in checkDownloadStatus, update the caller's records. The tables have to be created
 * before the other methods can find them.
 */
#include "app/academic/data/store/fvVideoSqlite.h"


#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/foundation/SqliteSession.h"
#include "app/foundation/SqliteTransaction.h"
#include "platform/core/Clock.h"

namespace {

// Fills a text field from a column that is neither NULL nor empty.
int32_t readInt32(const SqliteStatement& row, int column) { return static_cast<int32_t>(row.int64(column)); }

// Whole seconds since 2001-01-01 00:00:00 UTC.
int64_t secondsSinceReferenceDate() {
  return static_cast<int64_t>(Clock::nowSeconds() - Clock::kReferenceDateOffset);
}

// The columns of a play-history row in the order `readPlayRow` reads them.
constexpr const char* kPlayRowColumns =
    "video_id, video_name, speaker, subject, cover_name, video_file_name, current_play_time, video_type, "
    "remote_cover_url, m3u8_url, series_id, current_play, playtimes, date, abstract, score, scoreCount";
// Position of series_id in the list above, counting from 0: video_id is 0, m3u8_url is 9,
// series_id is 10. It must move whenever a column is inserted before it.
constexpr int kPlayRowSeriesColumn = 10;
// With 17 columns at positions 0 to 16, a column that a query appends to the list is read at
// position 17.
constexpr int kPlayRowColumnCount = 17;

// Does not read series_name, which the shared column list leaves out; a caller that needs it
// selects it as an extra column and fills it in itself.
std::shared_ptr<recentPlayInfo> readPlayRow(const SqliteStatement& row) {
  auto entry = std::make_shared<recentPlayInfo>();
  row.readText(0, entry->m_video_id);
  row.readText(1, entry->m_video_name);
  row.readText(2, entry->m_key_speaker);
  row.readText(3, entry->m_subject);
  row.readText(4, entry->m_cover_name);
  row.readText(5, entry->m_video_file_name);
  entry->m_current_playtime = readInt32(row, 6);
  entry->m_video_type = readInt32(row, 7);
  row.readText(8, entry->m_remote_cover_url);
  row.readText(9, entry->m_m3u8_url);
  row.readText(kPlayRowSeriesColumn, entry->m_series_id);
  entry->m_current_play = readInt32(row, 11);
  row.readText(12, entry->m_playtimes);
  row.readText(13, entry->m_date);
  row.readText(14, entry->m_abstract);
  row.readText(15, entry->m_score);
  row.readText(16, entry->m_scoreCount);
  return entry;
}

// Shared by the INSERT and the SELECT on local_video, so the bind order and the read positions
// both follow it. The table itself declares videoID first, which does not matter because the
// columns are always named.
constexpr const char* kLocalColumns =
    "seriesID, videoID, seriesName,videoName,downloadStatus, downloadedSize,totalSize,downloadURL,playURL,coverURL";

}  // namespace

fvVideoSqlite::fvVideoSqlite() : fvVideoSqlite(kFileName) {}

fvVideoSqlite::fvVideoSqlite(std::string dbName) : sqliteObject(std::move(dbName)) {}

std::optional<std::string> fvVideoSqlite::getTextValueFormStmt(const SqliteStatement& statement, int column) {
  return statement.nonEmptyText(column);
}

// CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so series_name and insert_date are
// also requested separately for a table that was made without them. The result reports the CREATE
// alone, not the added fields.
bool fvVideoSqlite::createTablePlayList() {
  const bool created = exec_sql(
      "CREATE TABLE IF NOT EXISTS play_list(video_id VARCHAR PRIMARY KEY, video_name VARCHAR, speaker VARCHAR, "
      "subject VARCHAR, cover_name VARCHAR, video_file_name VARCHAR, current_play_time INTEGER, video_type "
      "INTEGER, remote_cover_url VARCHAR, m3u8_url VARCHAR, series_id VARCHAR, current_play INTEGER, playtimes "
      "VARCHAR, date VARCHAR, abstract VARCHAR, score VARCHAR, scoreCount VARCHAR,series_name VARCHAR,insert_date "
      "INTEGER DEFAULT 0)");
  addFieldsToTable(kPlayListTable, {{"series_name", "VARCHAR"}, {"insert_date", "INTEGER DEFAULT 0"}});
  return created;
}

int64_t fvVideoSqlite::countInTable(const std::string& table) {
  // SQL cannot bind a table name as a parameter, so the name is joined into the statement; this
  // check limits it to the two known tables.
  if (table != kPlayListTable && table != kLocalVideoTable) return 0;
  return sqliteObject::countInTable("SELECT COUNT(*) as nCount FROM " + table);
}

// Drops the row with the lowest rowid, normally the one inserted first. On an empty table
// min(rowid) is NULL, which equals nothing, so no row is deleted.
bool fvVideoSqlite::DeleteTheRecordWithMinRowid() {
  return exec_sql("delete from play_list where rowid=(select min(rowid) from play_list)");
}

bool fvVideoSqlite::DeleteTheRecordWithSeriesID(const std::string& seriesID) {
  return runOnce("delete from play_list where series_id = ?", {seriesID}).completed;
}

bool fvVideoSqlite::saveInforToPlayList(const recentPlayInfo& entry) {
  // Holds the file open for the whole replacement, since the transaction and both runOnOpen calls
  // need the same open connection.
  const SqliteSession session(*this);
  if (!session) return false;
  bool prepared = false;
  {
    SqliteTransaction transaction(*this);
    if (!transaction.began()) {
      return false;
    }
    // The old entry has to go first: video_id is the primary key, so saving the same episode again
    // would collide with its own earlier row. If the series is bound as NULL, the comparison
    // matches nothing and no row is removed.
    runOnOpen("delete from play_list where series_id = ?", {textOrNull(entry.m_series_id)});
    const auto outcome = runOnOpen(
        "INSERT INTO play_list(video_id, video_name, speaker, subject, cover_name, video_file_name, "
        "current_play_time, video_type, remote_cover_url, m3u8_url, series_id, series_name, current_play, "
        "playtimes, date, abstract, score, scoreCount, insert_date) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        {textOrNull(entry.m_video_id), textOrNull(entry.m_video_name), textOrNull(entry.m_key_speaker),
         textOrNull(entry.m_subject), textOrNull(entry.m_cover_name), textOrNull(entry.m_video_file_name),
         int64_t{entry.m_current_playtime}, int64_t{entry.m_video_type}, textOrNull(entry.m_remote_cover_url),
         textOrNull(entry.m_m3u8_url), textOrNull(entry.m_series_id), textOrNull(entry.m_series_name),
         int64_t{entry.m_current_play}, textOrNull(entry.m_playtimes), textOrNull(entry.m_date),
         textOrNull(entry.m_abstract), textOrNull(entry.m_score), textOrNull(entry.m_scoreCount),
         secondsSinceReferenceDate()});
    // Copied out of the block so that the transaction has ended before the method returns. It
    // stays true when the insert was prepared but did not complete, so true does not prove that
    // the entry was stored.
    prepared = outcome.prepared;
    // Only a complete replacement is kept; otherwise the series keeps its old entry.
    if (outcome.completed) transaction.commit();
  }
  return prepared;
}

// Needs IS NULL because "= NULL" is never true in SQL, so the delete by series cannot reach these
// rows. Rows whose series_id is an empty string are not matched.
void fvVideoSqlite::deleteAllErrorRecords() { exec_sql("delete from play_list where series_id is NULL"); }

bool fvVideoSqlite::EnumTableOfPlayListWithSeriesID(const std::string& seriesID) {
  deleteAllErrorRecords();
  // Returning here leaves arrayData with the previous result. Past this point it is cleared before
  // the query, so a failed query leaves it empty.
  if (!databaseFileExists()) return false;
  arrayData.clear();
  return forEachRow(std::string("SELECT ") + kPlayRowColumns + " FROM play_list WHERE series_id = ? ORDER BY rowid DESC",
                    {seriesID}, [&](const SqliteStatement& row) { arrayData.push_back(readPlayRow(row)); });
}

// Reads the whole history and picks the open-class rows in code. Rows that carry the default
// insert_date of 0 sort after those saved with a real time.
std::vector<std::shared_ptr<recentPlayInfo>> fvVideoSqlite::getOpenClassPlayHistory() {
  std::vector<std::shared_ptr<recentPlayInfo>> history;
  forEachRow(std::string("SELECT ") + kPlayRowColumns + ", series_name FROM play_list ORDER BY insert_date DESC", {},
             [&](const SqliteStatement& row) {
               const auto series = getTextValueFormStmt(row, kPlayRowSeriesColumn);
               // The search is case-sensitive and accepts the word anywhere in the key:
               // "my_openclass_7" is kept, "OpenClass7" is skipped, and so is a NULL or empty key.
               if (!series || series->find("openclass") == std::string::npos) return;
               auto entry = readPlayRow(row);
               // series_name was appended to the 17 shared columns, so it is at position 17.
               row.readText(kPlayRowColumnCount, entry->m_series_name);
               history.push_back(std::move(entry));
             });
  return history;
}

// Downloads.

bool fvVideoSqlite::createLocalVideoTable() {
  return exec_sql(
      "CREATE TABLE IF NOT EXISTS local_video (videoID VARCHAR ,seriesID VARCHAR,seriesName VARCHAR,videoName "
      "VARCHAR,downloadStatus INTEGER,downloadedSize INTEGER,totalSize INTEGER,downloadURL VARCHAR, playURL "
      "VARCHAR,coverURL VARCHAR)");
}

// Each insert stands alone, without a transaction, so rows stored before a failing one remain. The
// result is that of the last non-null video, and false when there is none. The table has no unique
// key, so adding a video twice gives two rows.
bool fvVideoSqlite::addToLocalVideos(const std::vector<std::shared_ptr<videoInfo>>& videos) {
  const SqliteSession session(*this);
  if (!session) return false;
  bool lastCompleted = false;
  for (const auto& video : videos) {
    if (!video) continue;
    // The ten values follow kLocalColumns; downloadedSize and totalSize start at 0 whatever the
    // record holds, and the two update methods fill them later.
    lastCompleted = runOnOpen(std::string("INSERT INTO local_video (") + kLocalColumns +
                                  ")VALUES (?,?,?,?,?,?,?,?,?,?)",
                              {video->m_series_id, video->m_video_id, video->m_series_name, video->m_video_name,
                               int64_t{video->m_download_status}, int64_t{0}, int64_t{0}, video->m_download_url,
                               video->m_m3u8_url, video->m_remote_cover_url})
                        .completed;
  }
  return lastCompleted;
}

bool fvVideoSqlite::updateVideoTotalSize(const videoInfo& video) {
  return runOnce("UPDATE local_video SET totalSize = ? WHERE seriesID = ? and videoID = ?",
                 {video.m_total_size, video.m_series_id, video.m_video_id})
      .completed;
}

// Writes status and downloaded size together and leaves totalSize alone, which
// updateVideoTotalSize sets.
bool fvVideoSqlite::updateVideoDownloadStatus(const videoInfo& video) {
  return runOnce("UPDATE local_video SET downloadStatus = ?,downloadedSize = ? WHERE seriesID = ? and videoID = ?",
                 {int64_t{video.m_download_status}, video.m_downloaded_size, video.m_series_id, video.m_video_id})
      .completed;
}

std::vector<std::shared_ptr<videoInfo>> fvVideoSqlite::getLocalVideos() {
  return readRecords<videoInfo>(std::string("SELECT ") + kLocalColumns + " FROM local_video", {},
                                [](videoInfo& video, const SqliteStatement& row) {
                                  // Positions follow kLocalColumns. playURL goes back into
                                  // m_m3u8_url and coverURL into m_remote_cover_url, mirroring
                                  // addToLocalVideos.
                                  row.readText(0, video.m_series_id);
                                  row.readText(1, video.m_video_id);
                                  row.readText(2, video.m_series_name);
                                  row.readText(3, video.m_video_name);
                                  video.m_download_status = readInt32(row, 4);
                                  video.m_downloaded_size = row.int64(5);
                                  video.m_total_size = row.int64(6);
                                  row.readText(7, video.m_download_url);
                                  row.readText(8, video.m_m3u8_url);
                                  row.readText(9, video.m_remote_cover_url);
                                });
}

// True means that the file could be opened; the outcome of the single deletes is not reported.
// Null entries are skipped.
bool fvVideoSqlite::deleteFromLocalVideos(const std::vector<std::shared_ptr<videoInfo>>& videos) {
  const SqliteSession session(*this);
  if (!session) return false;
  for (const auto& video : videos) {
    if (video) runOnOpen("delete from local_video where seriesID = ? and videoID = ?", {video->m_series_id, video->m_video_id});
  }
  return true;
}

// Updates the caller's records in place. A video without a stored row keeps the values it came
// with, so callers cannot tell the two cases apart from the result.
void fvVideoSqlite::checkDownloadStatus(const std::vector<std::shared_ptr<videoInfo>>& videos) {
  const SqliteSession session(*this);
  if (!session) return;
  for (const auto& video : videos) {
    if (!video) continue;
    SqliteStatement rows = prepare(
        "SELECT downloadStatus ,downloadedSize ,totalSize  FROM local_video WHERE seriesID = ? and videoID = ?");
    rows.bindAll(video->m_series_id, video->m_video_id);
    // With several rows for the same pair of ids, the last one read wins.
    while (rows.next()) {
      video->m_download_status = readInt32(rows, 0);
      video->m_downloaded_size = rows.int64(1);
      video->m_total_size = rows.int64(2);
    }
  }
}
