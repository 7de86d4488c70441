/*
 * Fetches the episode list for whichever kind of item a player request carries, and returns it as
 * plain video records. fetch picks one loader by the field that is set; each loader builds its
 * address, waits for the reply and converts it. Catalogue, lesson and source lists go through the
 * shared parsers, while a resource's list is requested directly and read by resourceEpisodes. A
 * failed load and an empty list look the same to the caller: a List without videos.
 */
#include "app/player/data/MovieEpisodeLists.h"

#include "app/academic/data/records/seriesInfo.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/academic/data/store/videoXmlParser.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/replies/jsonParser.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/player/data/records/MoviePlayerRequest.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/resource/data/records/ResVideoInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"

namespace {

// The video-list reader's reply kind.
constexpr int64_t kEpisodeListReply = 11;

// Keeps the video records in reply order and skips parsed items of other kinds.
std::vector<std::shared_ptr<videoInfo>> episodesOfParser(const std::vector<ParsedItem>& items) {
  std::vector<std::shared_ptr<videoInfo>> videos;
  for (const ParsedItem& item : items)
    if (const auto* video = std::get_if<std::shared_ptr<videoInfo>>(&item)) videos.push_back(*video);
  return videos;
}

MovieEpisodeLists::List catalogueEpisodes(const seriesInfo& series) {
  MovieEpisodeLists::List list;
  videoXmlParser parser;
  parser.setXmlType(videoXmlParser::kEpisodes);
  parser.setRequestUrl(MovieEpisodeLists::urlForKey(MovieEpisodeLists::kVideoCatalogueHostKey,
                                               stringWithFormat(MovieEpisodeLists::kCataloguePath, series.m_series_id)));
  if (!parser.parse()) return list;
  for (const auto& item : parser.infoArray())
    if (const auto* video = std::get_if<std::shared_ptr<videoInfo>>(&item)) list.videos.push_back(*video);
  return list;
}

MovieEpisodeLists::List lessonEpisodes(const VideoLessonModel& lesson) {
  MovieEpisodeLists::List list;
  jsonParser parser;
  parser.setRequestUrl(MovieEpisodeLists::urlForKey(MovieEpisodeLists::kMobileApiHostKey,
                                               stringWithFormat(MovieEpisodeLists::kLessonPath, lesson.lessonID)));
  if (parser.parse() != 0) return list;
  list.videos = episodesOfParser(parser.infoArray());
  // Of the loaders here, this one alone also hands on the parser's content beside the videos.
  list.content = parser.content();
  return list;
}

MovieEpisodeLists::List sourceEpisodes(const rssSiteInfo& site) {
  MovieEpisodeLists::List list;
  jsonParser parser;
  parser.setJsonType(kEpisodeListReply);
  // Only video sources have an episode list: for the others no address is set and
  // the parser fetches nothing.
  if (site.siteType == rssSiteInfo::kVideo) {
    // Asks for page 1 with a page size of 32767, so the list comes in a single request instead of
    // page by page.
    const Json params{{"rzid", site.siteUUID}, {"cpage", "1"}, {"pagesize", "32767"}, {"type", "ios"}};
    const std::string base = ServiceHosts::userHost() + MovieEpisodeLists::kSourceItemsPath;
    parser.setRequestUrl(
        BaseAppConfigInfo::getApiURLWithBaseURLString(base, params, BaseApi::requestToken(), BaseApi::requestKey(), true)
            .value_or(""));
  }
  // An empty address means either a source that is not video or a signing call that gave no
  // address; both end with an empty list.
  if (parser.requestUrl().empty() || parser.parse() != 0) return list;
  list.videos = episodesOfParser(parser.infoArray());
  return list;
}

MovieEpisodeLists::List resourceList(const ResVideoInfo& resource) {
  MovieEpisodeLists::List list;
  // Unreadable JSON becomes an empty object, so the lookup below finds no address and no request
  // is sent.
  const Json content = parseJsonLenient(resource.jsonContent).value_or(Json::object());
  const std::string address = DictionaryValues::text(content, "videoItemUrl");
  if (address.empty()) return list;
  HttpRequest request(address);
  request.setTimeout(MovieEpisodeLists::kResourceTimeout);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200 || response.body.empty()) return list;
  // The resource's own JSON goes along because the series name and id come from there, not from
  // the answer. An unreadable body turns into a null value, which resourceEpisodes rejects as not
  // being an object.
  list.videos = MovieEpisodeLists::resourceEpisodes(content, parseJsonLenient(response.bodyText()).value_or(Json()));
  return list;
}

}  // namespace

std::string MovieEpisodeLists::urlForKey(const std::string& key, const std::string& path) {
  // Trailing slashes are dropped because the path brings its own leading one: "host//" and "/list"
  // join to "host/list". With an empty setting the bare path is returned.
  std::string host = ConfigUtil::StringWithKey(key, kSettingsParentKey);
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + path;
}

std::vector<std::shared_ptr<videoInfo>> MovieEpisodeLists::resourceEpisodes(const Json& resource, const Json& answer) {
  std::vector<std::shared_ptr<videoInfo>> videos;
  if (!answer.is_object()) return videos;
  const Json* result = DictionaryValues::member(answer, "result");
  const Json* entries = DictionaryValues::member(answer, "videolist");
  // The pointers are tested before they are used: a missing result or list, a result other than 1,
  // or a list that is not an array yields no videos.
  if (!result || JsonValues::integer(*result) != 1 || !entries || !entries->is_array()) return videos;
  for (const Json& entry : *entries) {
    auto video = std::make_shared<videoInfo>();
    video->m_series_name = DictionaryValues::text(resource, "title");
    video->m_series_id = DictionaryValues::text(resource, "seriesid");
    video->m_video_name = DictionaryValues::text(entry, "title");
    video->m_video_id = DictionaryValues::text(entry, "videoid");
    video->m_m3u8_url = DictionaryValues::text(entry, "videopathm3u8");
    // Without an m3u8 address the mp4 one goes into the same field, so users of the record read a
    // single field for either format.
    if (video->m_m3u8_url.empty()) video->m_m3u8_url = DictionaryValues::text(entry, "videopathmp4");
    videos.push_back(std::move(video));
  }
  return videos;
}

MovieEpisodeLists::List MovieEpisodeLists::fetch(const MoviePlayerRequest& request) {
  // The order is the precedence: a request with both a series and a resource loads only the
  // series. One with none of the four gives an empty list.
  if (request.seriesInfor) return catalogueEpisodes(*request.seriesInfor);
  if (request.openClassInfo) return lessonEpisodes(*request.openClassInfo);
  if (request.rssSiteInfo) return sourceEpisodes(*request.rssSiteInfo);
  if (request.resVideoInfo) return resourceList(*request.resVideoInfo);
  return {};
}

