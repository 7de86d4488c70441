/*
 * Keeps one shared, in-memory list of playback positions, each a JSON record built by record(),
 * appended by addInfoData() and looked up again by recordOf().
 */
#include "app/course/data/play/MoviePlayTimeInfo.h"

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"

MoviePlayTimeInfo& MoviePlayTimeInfo::sharedMovieTimeInfo() {
  static MoviePlayTimeInfo shared;
  return shared;
}

Json MoviePlayTimeInfo::record(const std::string& chapterID, const std::string& videoID, long seconds) {
  return Json{{kCurrentPlayTimeKey, stringWithFormat("%ld", seconds)}, {kVideoIDKey, videoID}, {kChapterIDKey, chapterID}};
}

// Duplicates aren't checked: a second record for the same video stays hidden behind the first in
// recordOf(). Appending may also move the records, so earlier recordOf() pointers must not be
// kept.
void MoviePlayTimeInfo::addInfoData(Json record) {
  if (!playTimeInfo_) playTimeInfo_.emplace();
  playTimeInfo_->push_back(std::move(record));
}

Json* MoviePlayTimeInfo::recordOf(const std::string& chapterID, const std::string& videoID) {
  if (!playTimeInfo_) return nullptr;
  for (Json& entry : *playTimeInfo_) {
    if (DictionaryValues::optionalText(entry, kChapterIDKey) == chapterID && DictionaryValues::optionalText(entry, kVideoIDKey) == videoID) {
      return &entry;
    }
  }
  return nullptr;
}
