/*
 * Loads one page of a source and merges it with the cache: the reply is parsed, cached state is
 * carried onto each item, and the merged items are saved under siteUUID.
 */
#include "app/news/data/NewsPageFetch.h"

#include "app/foundation/replies/jsonParser.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"

NewsPageFetch::Page NewsPageFetch::networkPage(const std::string& address, int64_t parserKind,
                                               const std::string& siteUUID) {
  Page result;
  if (BaseAppConfigInfo::getCurrentReachabilityStatus() == 0) return result;
  // Set before parsing, so a failed parse returns true here with no items, while an unreachable
  // network returns false.
  result.fromNetwork = true;
  jsonParser parser;
  parser.setJsonType(parserKind);
  parser.setRequestUrl(address);
  if (parser.parse() != 0) return result;
  rssSiteCacheSqlite cache;
  for (const auto& entry : parser.infoArray()) {
    auto item = std::get_if<std::shared_ptr<rssNewsInfo>>(&entry);
    if (!item || !*item) continue;
    // Cached state is read under the id it is stored under: the source's.
    if (auto cached = cache.newsInforWihtNewsID((*item)->newsID, siteUUID)) {
      (*item)->alreadyReaded = cached->alreadyReaded;
      (*item)->interfaceFlag = cached->interfaceFlag;
      // Cached text is reused only while the link is unchanged; otherwise the item keeps what the
      // reply gave it.
      if (cached->newsLink == (*item)->newsLink && !cached->newsFullText.empty())
        (*item)->newsFullText = cached->newsFullText;
    }
    result.items.push_back(*item);
  }
  result.pageCount = parser.totalResultPages();
  // Saving comes after the merge so that the items handed to the cache carry their read marks.
  if (!result.items.empty()) cache.saveNewsIndex(result.items, siteUUID);
  return result;
}
