/*
 * Carries a player request to and from JSON. Reading looks for each source on its own, so one that
 * is absent or not an object leaves its pointer null, and a number or flag whose key is missing
 * becomes 0 or false. Writing puts out a subset of what reading accepts, so a round trip keeps the
 * ids, names and addresses to play but not, for instance, an episode's cover address or download
 * sizes. The course settings take part in neither direction.
 */
#include "app/player/data/records/MoviePlayerRequest.h"

#include "app/academic/data/records/seriesInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/resource/data/records/ResVideoInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

int64_t playerInteger(const Json& object, std::string_view key) {
  const Json* value = DictionaryValues::member(object, key);
  return value ? JsonValues::integer(*value) : 0;
}

bool playerFlag(const Json& object, std::string_view key) {
  const Json* value = DictionaryValues::member(object, key);
  return value && JsonValues::flag(*value);
}

// Null for anything but an object, which lets the list reader drop such entries and leaves
// currVideoInfo null. Each call makes a new object, so the current episode and its entry in
// videoListData are separate objects even when they describe the same video; match them by id, not
// by pointer.
std::shared_ptr<videoInfo> playerEpisodeOf(const Json& entry) {
  if (!entry.is_object()) return nullptr;
  auto video = std::make_shared<videoInfo>();
  video->m_series_id = DictionaryValues::text(entry, "m_series_id");
  video->m_series_name = DictionaryValues::text(entry, "m_series_name");
  video->m_video_id = DictionaryValues::text(entry, "m_video_id");
  video->m_video_name = DictionaryValues::text(entry, "m_video_name");
  video->m_m3u8_url = DictionaryValues::text(entry, "m_m3u8_url");
  video->m_download_url = DictionaryValues::text(entry, "m_download_url");
  video->m_remote_cover_url = DictionaryValues::text(entry, "m_remote_cover_url");
  video->m_current_playtime = playerInteger(entry, "m_current_playtime");
  video->m_dragTime = playerInteger(entry, "m_dragTime");
  video->m_download_status = static_cast<int32_t>(playerInteger(entry, "m_download_status"));
  video->m_downloaded_size = playerInteger(entry, "m_downloaded_size");
  video->m_total_size = playerInteger(entry, "m_total_size");
  return video;
}

Json playerEpisodeJson(const videoInfo& video) {
  return Json{{"m_series_id", video.m_series_id},       {"m_series_name", video.m_series_name},
              {"m_video_id", video.m_video_id},         {"m_video_name", video.m_video_name},
              {"m_m3u8_url", video.m_m3u8_url},         {"m_download_url", video.m_download_url},
              {"m_current_playtime", video.m_current_playtime}};
}

}  // namespace

Json MoviePlayerRequest::toJson() const {
  Json json{{"hasGetVideoListAlready", hasGetVideoListAlready},
            {"videoSource", videoSource},
            {"canDownload", canDownload}};
  if (seriesInfor) json["seriesInfor"] = {{"m_series_id", seriesInfor->m_series_id}, {"m_video_name", seriesInfor->m_video_name}};
  if (openClassInfo) json["openClassInfo"] = {{"lessonID", openClassInfo->lessonID}, {"lessonName", openClassInfo->lessonName}};
  if (rssSiteInfo)
    json["rssSiteInfo"] = {{"siteUUID", rssSiteInfo->siteUUID}, {"siteName", rssSiteInfo->siteName}, {"siteType", rssSiteInfo->siteType}};
  if (resVideoInfo) json["resVideoInfo"] = {{"seriesid", resVideoInfo->seriesid}, {"seriesName", resVideoInfo->seriesName}};
  // An empty list is left out instead of written as an empty array; fromJson gives an empty list
  // in both cases.
  if (!videoListData.empty()) {
    Json list = Json::array();
    // Entries are dereferenced directly, so videoListData must hold no null pointers. fromJson
    // keeps this rule by pushing only episodes it could read.
    for (const auto& video : videoListData) list.push_back(playerEpisodeJson(*video));
    json["videoListData"] = std::move(list);
  }
  if (currVideoInfo) json["currVideoInfo"] = playerEpisodeJson(*currVideoInfo);
  if (!courseIntroduce.empty()) json["courseIntroduce"] = courseIntroduce;
  return json;
}

MoviePlayerRequest MoviePlayerRequest::fromJson(const Json& arguments) {
  MoviePlayerRequest request;
  if (!arguments.is_object()) return request;
  if (const Json* series = DictionaryValues::member(arguments, "seriesInfor"); series && series->is_object()) {
    request.seriesInfor = std::make_shared<seriesInfo>();
    request.seriesInfor->m_series_id = DictionaryValues::text(*series, "m_series_id");
    request.seriesInfor->m_video_name = DictionaryValues::text(*series, "m_video_name");
  }
  if (const Json* lesson = DictionaryValues::member(arguments, "openClassInfo"); lesson && lesson->is_object()) {
    request.openClassInfo = std::make_shared<VideoLessonModel>();
    request.openClassInfo->lessonID = DictionaryValues::text(*lesson, "lessonID");
    request.openClassInfo->lessonName = DictionaryValues::text(*lesson, "lessonName");
  }
  const Json* site = DictionaryValues::member(arguments, "rssSiteInfo");
  // With no rssSiteInfo key, a siteUUID at the top level makes the arguments object itself the
  // source: {"siteUUID": "a", "siteType": 2} gives a site with id a and type 2.
  if (!site && DictionaryValues::member(arguments, "siteUUID")) site = &arguments;
  if (site && site->is_object()) {
    // The leading :: is needed because inside this struct the plain name means the member, not the
    // class.
    request.rssSiteInfo = std::make_shared<::rssSiteInfo>();
    request.rssSiteInfo->siteUUID = DictionaryValues::text(*site, "siteUUID");
    request.rssSiteInfo->siteName = DictionaryValues::text(*site, "siteName");
    request.rssSiteInfo->siteType = playerInteger(*site, "siteType");
  }
  const Json* resource = DictionaryValues::member(arguments, "resVideoInfo");
  // The second name is tried only when the first is missing. If resVideoInfo is there but is, say,
  // a string, videoInfo is not looked at and no resource is set.
  if (!resource) resource = DictionaryValues::member(arguments, "videoInfo");
  if (resource && resource->is_object()) {
    request.resVideoInfo = std::make_shared<ResVideoInfo>();
    request.resVideoInfo->seriesid = DictionaryValues::text(*resource, "seriesid");
    request.resVideoInfo->seriesName = DictionaryValues::text(*resource, "seriesName");
    request.resVideoInfo->jsonContent = DictionaryValues::text(*resource, "jsonContent");
  }
  if (const Json* list = DictionaryValues::member(arguments, "videoListData"); list && list->is_array()) {
    // Unreadable entries are dropped and the rest keep their order, so indexes can shift against
    // the sender's list: in [first, 5, second] the second episode lands at index 1.
    for (const Json& entry : *list)
      if (auto video = playerEpisodeOf(entry)) request.videoListData.push_back(std::move(video));
  }
  if (const Json* current = DictionaryValues::member(arguments, "currVideoInfo")) request.currVideoInfo = playerEpisodeOf(*current);
  request.hasGetVideoListAlready = playerFlag(arguments, "hasGetVideoListAlready");
  // A missing key gives 0, which is kOrdinary.
  request.videoSource = static_cast<int32_t>(playerInteger(arguments, "videoSource"));
  request.canDownload = playerFlag(arguments, "canDownload");
  request.courseIntroduce = DictionaryValues::text(arguments, "courseIntroduce");
  return request;
}
