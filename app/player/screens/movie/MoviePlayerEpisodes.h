#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/data/MovieEpisodeLists.h"

struct MoviePlayerRequest;
class videoInfo;

// The player's list step and its series keys: the episodes come from the data
// floor's MovieEpisodeLists (fetched with blocking requests, off the main thread).
class MoviePlayerEpisodes : public MovieEpisodeLists {
 public:
  // The play history's key of the series: reading looks at the sources in the order
  // subscribed source, series, resource, lesson, own list; saving takes the
  // resource before the series and the playing episode's series ids.
  static std::optional<std::string> seriesKeyForReading(const MoviePlayerRequest& request);
  static std::optional<std::string> seriesKeyForSaving(const MoviePlayerRequest& request, const videoInfo& playing);

  // A fetched list becomes the request's (an open-class lesson without an
  // introduction takes the lesson's), its download states read when downloads are
  // allowed. Main thread.
  static void getListDataSucceed(MoviePlayerRequest& request, List list);
  // Makes the list's episode with the id of `video` the request's current one, its
  // index set (outside course mode it takes the play time of `video`); whether one
  // matched.
  static bool findVideoPlayIndex(MoviePlayerRequest& request, const std::shared_ptr<videoInfo>& video);
  // The downloaded file when it exists, else the episode's address.
  static std::string getPlayURL(const videoInfo& video);
};
