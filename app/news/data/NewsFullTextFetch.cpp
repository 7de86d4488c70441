/*
 * Fetches one item's text by one of two routes, and fullText writes what it gets to the news
 * cache. The page route goes through itemPage and keeps the whole reply body as the text; the
 * native route has jsonParser load the address and takes the first record. A failed fetch comes
 * back as a Result with ok false.
 */
#include "app/news/data/NewsFullTextFetch.h"

#include <memory>
#include <variant>

#include "app/foundation/replies/jsonParser.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "platform/net/HttpClient.h"

NewsFullTextFetch::Result NewsFullTextFetch::itemPage(const std::string& link, double timeout) {
  Result result;
  if (link.empty()) return result;
  HttpRequest request(link);
  request.setTimeout(timeout);
  const HttpResponse reply = HttpClient::shared().send(request);
  if (!reply.failed() && reply.statusCode == 200 && !reply.body.empty()) {
    result.ok = true;
    result.fullText.assign(reply.body.begin(), reply.body.end());
    result.link = link;
  }
  return result;
}

NewsFullTextFetch::Result NewsFullTextFetch::fullText(const rssNewsInfo& asked, bool native, const std::string& address,
                                                      int64_t siteType, const std::string& cacheSite, double timeout) {
  Result result;
  if (!native) {
    result = itemPage(address, timeout);
    if (result.ok) rssSiteCacheSqlite().saveNewsFullText(result.fullText, asked.siteID, asked.newsID);
    return result;
  }
  if (address.empty()) return result;
  jsonParser parser;
  parser.setJsonType(siteType == rssSiteInfo::kNewspaper ? 8 : 4);
  parser.setRequestUrl(address);
  // front() needs at least one entry, so emptiness is tested before it is called.
  if (parser.parse() != 0 || parser.infoArray().empty()) return result;
  // get_if gives null when the entry holds another type, and the shared pointer inside may be null
  // too.
  auto answer = std::get_if<std::shared_ptr<rssNewsInfo>>(&parser.infoArray().front());
  if (!answer || !*answer) return result;
  // The answer is kept under its own id, whichever item it is.
  rssSiteCacheSqlite().saveNewsFullText((*answer)->newsFullText, cacheSite, (*answer)->newsID);
  // ok does not imply the asked item: asked "A" and answered "B" gives B's text with sameItem
  // false, so callers must look at both.
  result.sameItem = (*answer)->newsID == asked.newsID;
  result.ok = !(*answer)->newsFullText.empty();
  result.fullText = (*answer)->newsFullText;
  result.link = (*answer)->newsLink;
  return result;
}
