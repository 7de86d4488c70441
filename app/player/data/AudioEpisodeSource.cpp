/*
 * Builds the signed address of one list page, lets the shared reply parser fetch and read it, and
 * keeps the video records together with the page count.
 */
#include "app/player/data/AudioEpisodeSource.h"

#include "app/academic/data/records/videoInfo.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/replies/jsonParser.h"
#include "app/foundation/state/BaseAppConfigInfo.h"

namespace {

// The audio-list reader's reply kind.
constexpr int64_t kAudioListReply = 14;

}  // namespace

std::string AudioEpisodeSource::itemsURL(const std::string& siteUUID, int64_t page) {
  // The page size has to equal AudioEpisodePages::kPageSize, which turns episode indexes into page
  // numbers.
  const Json params{{"st", "audio"}, {"rzid", siteUUID}, {"cpage", std::to_string(page)}, {"pagesize", "25"},
                    {"type", "ios"}};
  return BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::userHost() + kItemsPath, params,
                                                       BaseApi::requestToken(), BaseApi::requestKey(), true)
      .value_or("");
}

std::optional<AudioEpisodeSource::Page> AudioEpisodeSource::getScribeAudioItems(const std::string& siteUUID, int64_t page) {
  if (siteUUID.empty()) return std::nullopt;
  jsonParser parser;
  parser.setJsonType(kAudioListReply);
  parser.setRequestUrl(itemsURL(siteUUID, page));
  // An address that could not be built arrives as an empty string and ends here, before any
  // parsing. A reply that parses but holds no videos still gives a Page, with an empty list.
  if (parser.requestUrl().empty() || parser.parse() != 0) return std::nullopt;
  Page reply;
  reply.pageCount = parser.totalResultPages();
  for (const ParsedItem& item : parser.infoArray())
    if (const auto* video = std::get_if<std::shared_ptr<videoInfo>>(&item)) reply.episodes.push_back(*video);
  return reply;
}
