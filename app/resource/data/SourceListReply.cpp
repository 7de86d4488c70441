/*
 * Runs the older parser on one address and sorts its mixed items into sources, categories and
 * areas by the type each one holds.
 */
#include "app/resource/data/SourceListReply.h"

#include <variant>

#include "app/foundation/replies/jsonParser.h"
#include "app/resource/data/records/rssAreaInfo.h"
#include "app/resource/data/records/rssCatagoryInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"

SourceListReply SourceListReply::fetch(const std::string& address, int64_t parseKind) {
  SourceListReply reply;
  if (address.empty()) return reply;
  jsonParser parser;
  parser.setRequestUrl(address);
  parser.setJsonType(parseKind);
  // Any result but 0 counts as a failure and gives back the untouched reply, with empty lists and
  // 0 pages.
  if (parser.parse() != 0) return reply;
  for (const ParsedItem& item : parser.infoArray()) {
    if (const auto* site = std::get_if<std::shared_ptr<rssSiteInfo>>(&item)) {
      if (!(*site)->siteUUID.empty()) reply.sites.push_back(*site);
    } else if (const auto* category = std::get_if<std::shared_ptr<rssCatagoryInfo>>(&item)) {
      reply.categories.push_back(*category);
    } else if (const auto* area = std::get_if<std::shared_ptr<rssAreaInfo>>(&item)) {
      reply.areas.push_back(*area);
    }
  }
  reply.pages = parser.totalResultPages();
  return reply;
}
