#pragma once

#include <memory>
#include <string>

struct MoviePlayerRequest;
class recentPlayInfo;
class videoInfo;

// The player's play history in the video store: the episode and position last
// played of each series key, at most 21 rows.
class MoviePlayerHistory {
 public:
  static constexpr int64_t kKeptRows = 20;  // beyond this the oldest row goes first

  // The newest row of the request's series as the episode to start with; nothing
  // without a key or a row.
  static std::shared_ptr<videoInfo> getRecentPlayInfor(const MoviePlayerRequest& request);
  // Replaces the series' row with the playing episode (the oldest row dropped
  // first when the table is full).
  static void saveRecentPlayInfor(const MoviePlayerRequest& request, const videoInfo& playing);

  // The rows themselves, by series key (the audio player keeps its sources' here too):
  // the newest row of the key, nothing for none; and a row put in place of its
  // series' row, the oldest row dropped first when the table is full.
  static std::shared_ptr<recentPlayInfo> newestRow(const std::string& seriesKey);
  static void saveRow(const recentPlayInfo& entry);
  // The row of an episode as both players write it: its id, name, speaker, subject,
  // cover and file names, cover and play addresses, video type 0. The player adds the
  // series key, the position and the index (and the movie player the series name).
  static recentPlayInfo rowOf(const videoInfo& episode);
};
