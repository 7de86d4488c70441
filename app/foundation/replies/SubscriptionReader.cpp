/*
 * Maps subscription and news replies to records in a ParsedReply, mostly by way of shared helpers
 * that differ in how they judge success. Newspaper lists accept any non-zero "result", news lists
 * demand exactly 1, and the category, channel and article parsers do not look at it. News lists
 * run through ParsedReply::readList, which stops once the parse is abandoned; the other loops here
 * run to their end. For news, a helper fills the fields common to web sites and newspapers, and
 * the public parser adds those whose keys or types differ.
 */
#include "app/foundation/replies/SubscriptionReader.h"

#include "app/foundation/LegacyReplyFields.h"
#include "app/resource/data/records/RssSiteDictInfoParser.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"

namespace {

using F = LegacyReplyFields;

// "result" holds a non-zero integer.
bool succeeded(const Json& reply) { return F::integer(reply, "result") != 0; }
// "result" holds exactly 1.
bool succeededWithOne(const Json& reply) { return F::integer(reply, "result") == 1; }

// The sources of a newspaper list: "msg"."list" of a successful reply.
const Json* newspaperList(const Json& reply) {
  // A refused reply and one without a list both give nullptr, so callers cannot tell them apart
  // and simply add nothing.
  if (!succeeded(reply)) return nullptr;
  const Json* msg = F::member(reply, "msg");
  return msg ? F::list(*msg, "list") : nullptr;
}

void addNewspapers(const Json& list, ParsedReply& result, bool withListCover) {
  for (const Json& item : list) {
    auto site = RssSiteDictInfoParser::parserRssNpInfoInDictInfo(item);
    // Drops any list logo the parser has set; the record is otherwise the same for every newspaper
    // list. It must happen before the record is handed over, while it is still being built.
    if (!withListCover) site->siteListLogoURL.clear();
    result.infoArray.emplace_back(site);
  }
}

// Newspapers of an area or of a search: nothing at all unless "allCount" is non-zero.
void readNewspaperPage(const Json& reply, ParsedReply& result) {
  if (!succeeded(reply)) return;
  const Json* msg = F::member(reply, "msg");
  // Returns before the page count is read, so for an empty search totalResultPages keeps its
  // earlier value.
  if (msg == nullptr || F::integer(*msg, "allCount") == 0) return;
  const Json* list = F::list(*msg, "list");
  if (list == nullptr) return;
  addNewspapers(*list, result, false);
  result.totalResultPages = F::integer(*msg, "pageCount");
}

// The "msg" of a news reply whose "result" is exactly 1.
const Json* newsMessage(const Json& reply) {
  // Stricter than succeeded(): a "result" of 2 passes for newspaper lists but not for news.
  if (!succeededWithOne(reply)) return nullptr;
  return F::member(reply, "msg");
}

// Declared ahead because readNewsList calls it before its definition.
void markNews(rssNewsInfo& news, int64_t interfaceFlag, int64_t siteType);

// A page of news of a site of `siteType`: the page count and "list" of `msg`; each
// item's cover, address and date are read here, the rest by `read`.
template <class Read>
void readNewsList(const Json& msg, ParsedReply& result, int64_t siteType, Read read) {
  // Stored first, so a page without a "list" still reports how many pages there are.
  result.totalResultPages = F::integer(msg, "pageCount");
  const Json* list = F::list(msg, "list");
  if (list == nullptr) return;
  // The common fields are filled before `read` runs, so a caller's reader may replace any of them.
  // If the parse is abandoned midway, the items already read stay in the result.
  result.readList<rssNewsInfo>(*list, [&](const Json& item, rssNewsInfo& news) {
    news.newsCover = F::text(item, "iphcover");
    news.newsLink = F::text(item, "infoUrl");
    news.newsPubDate = F::text(item, "pubDate");
    markNews(news, 0, siteType);
    read(item, news);
  });
}

// A news record of a list (flag 0) or with its full text (flag 1), of a site of `siteType`.
void markNews(rssNewsInfo& news, int64_t interfaceFlag, int64_t siteType) {
  news.interfaceFlag = interfaceFlag;
  news.type = 0;
  news.siteType = siteType;
}

// The fields a web site's and a newspaper's article share; the caller reads its id.
rssNewsInfo& readNewsDetail(const Json& reply, ParsedReply& result, int64_t siteType) {
  // The reference stays valid after the temporary pointer is gone, because infoArray shares
  // ownership of the record; later growth of the list moves pointers, not records. One record is
  // added whatever the reply holds, as no success check is made.
  rssNewsInfo& news = *result.add<rssNewsInfo>();
  news.newsTitle = F::text(reply, "title");
  news.newsAbastract = F::text(reply, "description");
  news.newsLink = F::text(reply, "link");
  news.newsPubDate = F::text(reply, "pubDate");
  news.siteID = F::text(reply, "chnlUuid");
  news.newsFullText = F::text(reply, "article");
  markNews(news, 1, siteType);
  return news;
}

// Works on bytes and knows only the six ASCII blanks, so an ideographic space at either end is
// kept. For "  ab c\n" the first kept position is 2 and the last is 5, giving the four characters
// "ab c".
std::string trimBlanksAndLineBreaks(const std::string& text) {
  static const char* kSpace = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kSpace);
  // Text of blanks alone has to leave here, since substr throws when its start is past the end.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

void SubscriptionReader::parseResourceCatagory(const Json& reply, ParsedReply& result) {
  const Json* list = F::list(reply, "msg");
  if (list == nullptr) return;
  for (const Json& item : *list) {
    auto category = result.add<rssCatagoryInfo>();
    // The category id and the sort order are read through integerText, as the record keeps them as
    // strings.
    category->cataID = F::integerText(item, "cataid");
    category->cataName = F::text(item, "cataName");
    category->childUrl = F::text(item, "childUrl");
    category->cataOrder = F::integerText(item, "sorder");
    category->cateDescription = F::text(item, "intro");
    category->cataLogoUrl = F::text(item, "cover");
    const std::string type = F::text(item, "resourceType");
    // Only the exact text "app" selects web apps; any other type is treated as a news source.
    category->cateType = type == "app" ? rssCatagoryInfo::kApp : rssCatagoryInfo::kRss;
  }
}

void SubscriptionReader::parseRSSSiteList(const Json& reply, ParsedReply& result) {
  const Json* list = F::member(reply, "channelList");
  if (list == nullptr) return;
  // A "channelList" that is not an array adds no sites, but the total page count below is still
  // taken.
  if (list->is_array()) {
    for (const Json& item : *list)
      result.infoArray.emplace_back(RssSiteDictInfoParser::parserRssSiteInfoInDictInfo(item));
  }
  result.totalResultPages = F::integer(reply, "totalPage");
}

void SubscriptionReader::parseWebAppList(const Json& reply, ParsedReply& result) {
  const Json* list = F::list(reply, "channelList");
  if (list == nullptr) return;
  for (const Json& item : *list) {
    // The parser can return no record for an item. Such items are skipped, so the result may be
    // shorter than the server's list.
    if (auto app = WebappDictInfoParser::parserRssAppInfoInDictInfo(item))
      result.infoArray.emplace_back(app);
  }
  result.totalResultPages = F::integer(reply, "totalPage");
}

void SubscriptionReader::parseAllNPArea(const Json& reply, ParsedReply& result) {
  const Json* list = newspaperList(reply);
  if (list == nullptr) return;
  for (const Json& item : *list) {
    auto area = result.add<rssAreaInfo>();
    area->areaId = std::to_string(F::integer32(item, "areaid"));
    area->areaName = F::text(item, "areaname");
    area->childCount = F::integer(item, "paperSize");
  }
}

void SubscriptionReader::parseAllNPRecommendList(const Json& reply, ParsedReply& result) {
  // The one newspaper list that keeps the list logo; the others pass false.
  if (const Json* list = newspaperList(reply)) addNewspapers(*list, result, true);
}

void SubscriptionReader::parseNpDefaultShowList(const Json& reply, ParsedReply& result) {
  if (const Json* list = newspaperList(reply)) addNewspapers(*list, result, false);
}

void SubscriptionReader::parseAllNPList(const Json& reply, ParsedReply& result) {
  readNewspaperPage(reply, result);
}

void SubscriptionReader::parseSearchNPList(const Json& reply, ParsedReply& result) {
  readNewspaperPage(reply, result);
}

void SubscriptionReader::parseRssNewsList(const Json& reply, ParsedReply& result) {
  const Json* msg = newsMessage(reply);
  if (msg == nullptr) return;
  readNewsList(*msg, result, rssSiteInfo::kWebReading, [](const Json& item, rssNewsInfo& news) {
    news.newsTitle = F::text(item, "title");
    news.newsAbastract = F::text(item, "description");
    // For web sites the article id is read as an integer and the site id as text; newspapers have
    // it the other way round.
    news.newsID = F::integerText(item, "id");
    news.siteID = F::text(item, "chnlUuid");
    news.newsOwner = F::text(item, "author");
  });
}

void SubscriptionReader::parseRssNewsDetail(const Json& reply, ParsedReply& result) {
  rssNewsInfo& news = readNewsDetail(reply, result, rssSiteInfo::kWebReading);
  news.newsCover = F::text(reply, "iphcover");
  news.newsID = F::integerText(reply, "id");
}

void SubscriptionReader::parseRssLatestNewsThumbnailUrl(const Json& reply, ParsedReply& result) {
  // Adds the cover address as a plain JSON value, not a record, and adds nothing when the reply
  // has no cover.
  if (const Json* cover = F::member(reply, "iphcover")) result.addValue(*cover);
}

void SubscriptionReader::parseNPNewsList(const Json& reply, ParsedReply& result) {
  const Json* msg = newsMessage(reply);
  if (msg == nullptr) return;
  // The date given for the list as a whole, kept apart from each item's own date. It is read
  // before the list, so it is there even when no items follow.
  result.pubDate = F::text(*msg, "pubDate");
  readNewsList(*msg, result, rssSiteInfo::kNewspaper, [](const Json& item, rssNewsInfo& news) {
    news.newsTitle = stringByRemovingHTMLTags(F::text(item, "title"));
    // Trimmed first, then indented by two ideographic spaces, so blanks sent by the server do not
    // widen the indent. An empty description still yields the two spaces.
    news.newsAbastract = "\u3000\u3000" + trimBlanksAndLineBreaks(F::text(item, "description"));
    news.newsID = F::text(item, "id");
    // The site id of a newspaper item comes from "newsid", while its own id is the text under
    // "id".
    news.siteID = F::integerText(item, "newsid");
    news.revision = F::text(item, "revision");
  });
}

void SubscriptionReader::parseNPNewsDetail(const Json& reply, ParsedReply& result) {
  // The cover is not read for a newspaper article, unlike for a web site's.
  rssNewsInfo& news = readNewsDetail(reply, result, rssSiteInfo::kNewspaper);
  news.newsID = F::text(reply, "id");
}

std::string SubscriptionReader::stringByRemovingHTMLTags(const std::string& text) {
  std::string result = text;
  size_t scan = 0;
  // Scans the untouched input and erases from the copy, so the positions stay right while the copy
  // shrinks. In "<b>Hi</b> a<b" the tags "<b>" and "</b>" are removed in turn, leaving "Hi a<b".
  while (scan < text.size()) {
    const auto open = text.find('<', scan);
    if (open == std::string::npos) break;
    const auto close = text.find('>', open);
    // A "<" with no ">" after it ends the search, and the rest of the text stays as it is.
    if (close == std::string::npos) break;
    const std::string tag = text.substr(open, close - open + 1);
    // Removes every copy of this tag at once, so meeting the same tag later in the scan finds
    // nothing left. The search resumes at the same position because erasing has moved the
    // following text there.
    for (auto at = result.find(tag); at != std::string::npos; at = result.find(tag, at)) {
      result.erase(at, tag.size());
    }
    scan = close + 1;
  }
  return result;
}
