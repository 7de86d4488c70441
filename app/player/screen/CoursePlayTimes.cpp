/*
 * Keeps the resume position of a course video in the shared play time store, under its series and
 * video id, with the second written as text. startSecond adds the record when there is none, while
 * storeCoursePlayTime only updates an existing one, so a position is not kept for a video that has
 * no record yet.
 */
#include "app/player/screen/CoursePlayTimes.h"

#include "app/academic/records/videoInfo.h"
#include "app/course/data/play/MoviePlayTimeInfo.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"

int64_t CoursePlayTimes::startSecond(const videoInfo& video) {
  if (video.m_series_id.empty() || video.m_video_id.empty()) return video.m_current_playtime;
  auto& times = MoviePlayTimeInfo::sharedMovieTimeInfo();
  // The stored second wins over the episode's own: with "95" stored and m_current_playtime 10, the
  // start is 95.
  if (Json* record = times.playTimeInfo() ? times.recordOf(video.m_series_id, video.m_video_id) : nullptr)
    return Strings::integerValue(record->value(MoviePlayTimeInfo::kCurrentPlayTimeKey, ""));
  times.addInfoData(MoviePlayTimeInfo::record(video.m_series_id, video.m_video_id,
                                              static_cast<long>(video.m_current_playtime)));
  return video.m_current_playtime;
}

int64_t CoursePlayTimes::storedSecond(const videoInfo& video, int64_t fallback) {
  // The fallback is used only when there is no record; nothing is added here.
  if (Json* record = MoviePlayTimeInfo::sharedMovieTimeInfo().recordOf(video.m_series_id, video.m_video_id))
    return Strings::integerValue(record->value(MoviePlayTimeInfo::kCurrentPlayTimeKey, ""));
  return fallback;
}

void CoursePlayTimes::storeCoursePlayTime(const videoInfo& video, int64_t second) {
  if (Json* record = MoviePlayTimeInfo::sharedMovieTimeInfo().recordOf(video.m_series_id, video.m_video_id))
    (*record)[MoviePlayTimeInfo::kCurrentPlayTimeKey] = stringWithFormat("%ld", second);
}
