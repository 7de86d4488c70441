/*
 * Works on a MoviePlayerRequest: names the series that play records are kept under, finds the
 * current episode in the list, and chooses between a local file and the stream. The two key
 * functions have to give the same string for the same source, or what is saved under one would not
 * be found under the other. getListDataSucceed() fills videoListData, which findVideoPlayIndex()
 * and seriesKeyForReading() then read.
 */
#include "app/player/screens/movie/MoviePlayerEpisodes.h"

#include <filesystem>
#include <utility>

#include "app/player/screens/download/DownloadManager.h"
#include "app/player/screens/movie/MoviePlayerDownloadList.h"
#include "platform/core/Strings.h"

#include "app/academic/data/records/seriesInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/player/data/records/MoviePlayerRequest.h"
#include "app/resource/data/records/ResVideoInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/Format.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

bool ownListSource(const MoviePlayerRequest& request) {
  return request.videoSource == MoviePlayerRequest::kResourceVideo ||
         request.videoSource == MoviePlayerRequest::kCourseVideo;
}

std::string lessonKey(const VideoLessonModel& lesson) { return stringWithFormat("%@_openclass", lesson.lessonID); }
// The suffix keeps these keys apart from plain series ids: series 88 gives "88_webappVideo".
std::string ownListKey(const std::string& seriesId) { return stringWithFormat("%@_webappVideo", seriesId); }

}  // namespace

std::optional<std::string> MoviePlayerEpisodes::seriesKeyForReading(const MoviePlayerRequest& request) {
  if (request.rssSiteInfo) return request.rssSiteInfo->siteUUID;
  if (request.seriesInfor) return request.seriesInfor->m_series_id;
  if (request.resVideoInfo) return request.resVideoInfo->seriesid;
  if (request.openClassInfo) return lessonKey(*request.openClassInfo);
  // The series is taken from the first episode, so an empty list has no key.
  if (ownListSource(request) && !request.videoListData.empty()) return ownListKey(request.videoListData.front()->m_series_id);
  return std::nullopt;
}

std::optional<std::string> MoviePlayerEpisodes::seriesKeyForSaving(const MoviePlayerRequest& request,
                                                                   const videoInfo& playing) {
  if (request.rssSiteInfo) return request.rssSiteInfo->siteUUID;
  if (request.resVideoInfo) return request.resVideoInfo->seriesid;
  if (request.seriesInfor) return playing.m_series_id;
  if (request.openClassInfo) return lessonKey(*request.openClassInfo);
  if (ownListSource(request)) return ownListKey(playing.m_series_id);
  return std::nullopt;
}

// Matches by id, as the given record may be another object; the list's own record becomes the
// current one, so later changes show in the list. The first match wins, and without one the
// request stays as it was.
bool MoviePlayerEpisodes::findVideoPlayIndex(MoviePlayerRequest& request, const std::shared_ptr<videoInfo>& video) {
  if (!video) return false;
  auto& list = request.videoListData;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->m_video_id != video->m_video_id) continue;
    list[i]->index = static_cast<int64_t>(i);
    // For a course video the list's own play time is kept.
    if (request.videoSource != MoviePlayerRequest::kCourseVideo) list[i]->m_current_playtime = video->m_current_playtime;
    request.currVideoInfo = list[i];
    return true;
  }
  return false;
}

std::string MoviePlayerEpisodes::getPlayURL(const videoInfo& video) {
  if (const auto name = DownloadManager::fileNameOf(video)) {
    const std::string file = DownloadManager::destinationPath() + "/" + *name;
    std::error_code ec;
    // With an error_code a failed check counts as no file and falls through to the stream instead
    // of throwing.
    if (std::filesystem::is_regular_file(file, ec)) return "file://" + GlobalEncoder::URLEscapedAddress(file);
  }
  return GlobalEncoder::URLEscapedAddress(video.m_m3u8_url);
}

void MoviePlayerEpisodes::getListDataSucceed(MoviePlayerRequest& request, List list) {
  request.videoListData = std::move(list.videos);
  if (request.openClassInfo && request.courseIntroduce.empty()) request.courseIntroduce = std::move(list.content);
  if (request.canDownload) MoviePlayerDownloadList::getDownloadStatus(request.videoListData);
}
