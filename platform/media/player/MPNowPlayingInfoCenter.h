#pragma once

#include <deque>
#include <vector>

#include "platform/core/Json.h"

// Keys of the now-playing information.
inline constexpr const char* MPMediaItemPropertyTitle = "title";
inline constexpr const char* MPMediaItemPropertyAlbumTitle = "albumTitle";
inline constexpr const char* MPMediaItemPropertyArtist = "artist";
inline constexpr const char* MPMediaItemPropertyPlaybackDuration = "playbackDuration";
inline constexpr const char* MPNowPlayingInfoPropertyElapsedPlaybackTime = "MPNowPlayingInfoPropertyElapsedPlaybackTime";
inline constexpr const char* MPNowPlayingInfoPropertyPlaybackRate = "MPNowPlayingInfoPropertyPlaybackRate";

// What the lock screen shows of the sound that plays: a dictionary of the keys
// above. The desktop has no lock screen: the values are kept, and every one set is
// recorded for tests. Main thread only.
class MPNowPlayingInfoCenter {
 public:
  static MPNowPlayingInfoCenter& defaultCenter();

  // JSON null clears it.
  void setNowPlayingInfo(Json info);
  const Json& nowPlayingInfo() const { return info_; }
  // The values set, oldest first (the last kHistoryLength).
  std::vector<Json> history() const { return {history_.begin(), history_.end()}; }
  // Tests: nothing playing, no history.
  void reset();

  static constexpr size_t kHistoryLength = 64;

 private:
  Json info_;
  std::deque<Json> history_;
};
