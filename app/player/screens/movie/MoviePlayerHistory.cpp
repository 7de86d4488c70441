/*
 * Keeps the play history in the video store and turns its rows into episodes and back. Reading
 * looks up the request's key and copies the found row into a fresh episode, which carries the
 * position and index to start from. Saving builds a row from the playing episode, adds the series
 * data and hands it to saveRow. The two directions take their key from different
 * MoviePlayerEpisodes functions, so a change to one lookup order has to be checked against the
 * other. Reading and writing each open their own store and create the table before touching it.
 */
#include "app/player/screens/movie/MoviePlayerHistory.h"

#include "app/academic/data/records/recentPlayInfo.h"
#include "app/academic/data/records/seriesInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/academic/data/store/fvVideoSqlite.h"
#include "app/player/screens/movie/MoviePlayerEpisodes.h"
#include "app/player/data/records/MoviePlayerRequest.h"

std::shared_ptr<videoInfo> MoviePlayerHistory::getRecentPlayInfor(const MoviePlayerRequest& request) {
  const auto key = MoviePlayerEpisodes::seriesKeyForReading(request);
  // A request without a key never opens the store.
  const auto newest = key ? newestRow(*key) : nullptr;
  if (!newest) return nullptr;
  const recentPlayInfo& row = *newest;
  auto video = std::make_shared<videoInfo>();
  video->m_video_id = row.m_video_id;
  video->m_series_id = row.m_series_id;
  video->m_current_playtime = row.m_current_playtime;
  video->m_series_name = row.m_series_name;
  video->m_video_name = row.m_video_name;
  video->m_remote_cover_url = row.m_remote_cover_url;
  video->index = row.m_current_play;
  video->m_dragTime = row.dragTime;
  return video;
}

void MoviePlayerHistory::saveRecentPlayInfor(const MoviePlayerRequest& request, const videoInfo& playing) {
  recentPlayInfo entry = rowOf(playing);
  entry.m_series_name = playing.m_series_name;
  entry.m_current_playtime = static_cast<int32_t>(playing.m_current_playtime);
  entry.m_current_play = static_cast<int32_t>(playing.index);
  entry.m_series_id = MoviePlayerEpisodes::seriesKeyForSaving(request, playing).value_or("");
  if (const auto& series = request.seriesInfor) {
    // This writes into the request's own series object as well as the row, so the caller sees the
    // "0" afterwards.
    if (series->m_playtimes.empty()) series->m_playtimes = "0";
    entry.m_playtimes = series->m_playtimes;
    entry.m_date = series->m_date;
    entry.m_abstract = series->m_abstract;
    entry.m_score = series->m_score;
    entry.m_scoreCount = series->m_scoreCount;
  }
  saveRow(entry);
}

std::shared_ptr<recentPlayInfo> MoviePlayerHistory::newestRow(const std::string& seriesKey) {
  fvVideoSqlite store;
  store.createFVVideoSqlite();
  store.createTablePlayList();
  // A failed query and an empty result both end here, so front() is never called on an empty list.
  if (!store.EnumTableOfPlayListWithSeriesID(seriesKey) || store.arrayData.empty()) return nullptr;
  return store.arrayData.front();
}

void MoviePlayerHistory::saveRow(const recentPlayInfo& entry) {
  fvVideoSqlite store;
  store.createFVVideoSqlite();
  store.createTablePlayList();
  // The count is taken before the save: 20 rows pass untouched and may become 21, while 21 rows
  // lose one first. That happens even when the entry only replaces its series' row.
  if (store.countInTable(fvVideoSqlite::kPlayListTable) > kKeptRows) store.DeleteTheRecordWithMinRowid();
  // One step that replaces the series' row: the old row stays until the new one is in.
  store.saveInforToPlayList(entry);
}

recentPlayInfo MoviePlayerHistory::rowOf(const videoInfo& episode) {
  recentPlayInfo entry;
  entry.m_video_id = episode.m_video_id;
  entry.m_video_name = episode.m_video_name;
  entry.m_key_speaker = episode.m_key_speaker;
  entry.m_subject = episode.m_subject;
  entry.m_cover_name = episode.m_cover_name;
  entry.m_video_file_name = episode.m_video_file_name;
  entry.m_remote_cover_url = episode.m_remote_cover_url;
  entry.m_m3u8_url = episode.m_m3u8_url;
  entry.m_video_type = 0;
  return entry;
}
