#include "app/player/screens/movie/MoviePlayerEpisodes.h"

#include <filesystem>
#include <utility>

#include "app/player/screens/download/DownloadManager.h"
#include "app/player/screens/movie/MoviePlayerDownloadList.h"
#include "platform/core/Strings.h"

#include "app/academic/data/records/seriesInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/replies/jsonParser.h"
#include "app/academic/data/store/videoXmlParser.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/player/data/records/MoviePlayerRequest.h"
#include "app/resource/data/records/ResVideoInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Format.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

namespace {

// The video-list reader's reply kind.
constexpr int64_t kEpisodeListReply = 11;

std::vector<std::shared_ptr<videoInfo>> episodesOfParser(const std::vector<ParsedItem>& items) {
  std::vector<std::shared_ptr<videoInfo>> videos;
  for (const ParsedItem& item : items)
    if (const auto* video = std::get_if<std::shared_ptr<videoInfo>>(&item)) videos.push_back(*video);
  return videos;
}

MoviePlayerEpisodes::List catalogueEpisodes(const seriesInfo& series) {
  MoviePlayerEpisodes::List list;
  videoXmlParser parser;
  parser.setXmlType(videoXmlParser::kEpisodes);
  parser.setRequestUrl(MoviePlayerEpisodes::urlForKey(MoviePlayerEpisodes::kVideoCatalogueHostKey,
                                               stringWithFormat(MoviePlayerEpisodes::kCataloguePath, series.m_series_id)));
  if (!parser.parse()) return list;
  for (const auto& item : parser.infoArray())
    if (const auto* video = std::get_if<std::shared_ptr<videoInfo>>(&item)) list.videos.push_back(*video);
  return list;
}

MoviePlayerEpisodes::List lessonEpisodes(const VideoLessonModel& lesson) {
  MoviePlayerEpisodes::List list;
  jsonParser parser;
  parser.setRequestUrl(MoviePlayerEpisodes::urlForKey(MoviePlayerEpisodes::kMobileApiHostKey,
                                               stringWithFormat(MoviePlayerEpisodes::kLessonPath, lesson.lessonID)));
  if (parser.parse() != 0) return list;
  list.videos = episodesOfParser(parser.infoArray());
  list.content = parser.content();
  return list;
}

MoviePlayerEpisodes::List sourceEpisodes(const rssSiteInfo& site) {
  MoviePlayerEpisodes::List list;
  jsonParser parser;
  parser.setJsonType(kEpisodeListReply);
  // Only video sources have an episode list: for the others no address is set and
  // the parser fetches nothing.
  if (site.siteType == rssSiteInfo::kVideo) {
    const Json params{{"rzid", site.siteUUID}, {"cpage", "1"}, {"pagesize", "32767"}, {"type", "ios"}};
    const std::string base = ServiceHosts::userHost() + MoviePlayerEpisodes::kSourceItemsPath;
    parser.setRequestUrl(
        BaseAppConfigInfo::getApiURLWithBaseURLString(base, params, BaseApi::requestToken(), BaseApi::requestKey(), true)
            .value_or(""));
  }
  if (parser.requestUrl().empty() || parser.parse() != 0) return list;
  list.videos = episodesOfParser(parser.infoArray());
  return list;
}

MoviePlayerEpisodes::List resourceList(const ResVideoInfo& resource) {
  MoviePlayerEpisodes::List list;
  const Json content = parseJsonLenient(resource.jsonContent).value_or(Json::object());
  const std::string address = DictionaryValues::text(content, "videoItemUrl");
  if (address.empty()) return list;
  HttpRequest request(address);
  request.setTimeout(MoviePlayerEpisodes::kResourceTimeout);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200 || response.body.empty()) return list;
  list.videos = MoviePlayerEpisodes::resourceEpisodes(content, parseJsonLenient(response.bodyText()).value_or(Json()));
  return list;
}

}  // namespace

std::string MoviePlayerEpisodes::urlForKey(const std::string& key, const std::string& path) {
  std::string host = ConfigUtil::StringWithKey(key, kSettingsParentKey);
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + path;
}

std::vector<std::shared_ptr<videoInfo>> MoviePlayerEpisodes::resourceEpisodes(const Json& resource, const Json& answer) {
  std::vector<std::shared_ptr<videoInfo>> videos;
  if (!answer.is_object()) return videos;
  const Json* result = DictionaryValues::member(answer, "result");
  const Json* entries = DictionaryValues::member(answer, "videolist");
  if (!result || JsonValues::integer(*result) != 1 || !entries || !entries->is_array()) return videos;
  for (const Json& entry : *entries) {
    auto video = std::make_shared<videoInfo>();
    video->m_series_name = DictionaryValues::text(resource, "title");
    video->m_series_id = DictionaryValues::text(resource, "seriesid");
    video->m_video_name = DictionaryValues::text(entry, "title");
    video->m_video_id = DictionaryValues::text(entry, "videoid");
    video->m_m3u8_url = DictionaryValues::text(entry, "videopathm3u8");
    if (video->m_m3u8_url.empty()) video->m_m3u8_url = DictionaryValues::text(entry, "videopathmp4");
    videos.push_back(std::move(video));
  }
  return videos;
}

MoviePlayerEpisodes::List MoviePlayerEpisodes::fetch(const MoviePlayerRequest& request) {
  if (request.seriesInfor) return catalogueEpisodes(*request.seriesInfor);
  if (request.openClassInfo) return lessonEpisodes(*request.openClassInfo);
  if (request.rssSiteInfo) return sourceEpisodes(*request.rssSiteInfo);
  if (request.resVideoInfo) return resourceList(*request.resVideoInfo);
  return {};
}

namespace {

bool ownListSource(const MoviePlayerRequest& request) {
  return request.videoSource == MoviePlayerRequest::kResourceVideo ||
         request.videoSource == MoviePlayerRequest::kCourseVideo;
}

std::string lessonKey(const VideoLessonModel& lesson) { return stringWithFormat("%@_openclass", lesson.lessonID); }
std::string ownListKey(const std::string& seriesId) { return stringWithFormat("%@_webappVideo", seriesId); }

}  // namespace

std::optional<std::string> MoviePlayerEpisodes::seriesKeyForReading(const MoviePlayerRequest& request) {
  if (request.rssSiteInfo) return request.rssSiteInfo->siteUUID;
  if (request.seriesInfor) return request.seriesInfor->m_series_id;
  if (request.resVideoInfo) return request.resVideoInfo->seriesid;
  if (request.openClassInfo) return lessonKey(*request.openClassInfo);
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

bool MoviePlayerEpisodes::findVideoPlayIndex(MoviePlayerRequest& request, const std::shared_ptr<videoInfo>& video) {
  if (!video) return false;
  auto& list = request.videoListData;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]->m_video_id != video->m_video_id) continue;
    list[i]->index = static_cast<int64_t>(i);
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
    if (std::filesystem::is_regular_file(file, ec)) return "file://" + Strings::escapeUrl(file);
  }
  return Strings::escapeUrl(video.m_m3u8_url);
}

void MoviePlayerEpisodes::getListDataSucceed(MoviePlayerRequest& request, List list) {
  request.videoListData = std::move(list.videos);
  if (request.openClassInfo && request.courseIntroduce.empty()) request.courseIntroduce = std::move(list.content);
  if (request.canDownload) MoviePlayerDownloadList::getDownloadStatus(request.videoListData);
}
