/*
 * Turns four shapes of source object into one `rssSiteInfo` and maps a source's site type to its
 * category code and display name. Each parser starts from `startSite`, copies the keys of its own
 * shape and stamps the site type. That stamp is what the category look-ups go by later; they read
 * neither `cateIdStr` nor `cateName`.
 */
#include "app/resource/data/records/RssSiteDictInfoParser.h"

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"

namespace {

using V = DictionaryValues;

struct SiteKind {
  int64_t siteType;
  const char* code;
  const char* name;
};

// A site type without a row here gets empty text from both category look-ups.
constexpr SiteKind kKinds[] = {
    {rssSiteInfo::kWebReading, RssSiteDictInfoParser::kWebReadingCategory, "网络阅读"},
    {rssSiteInfo::kNewspaper, RssSiteDictInfoParser::kNewspaperCategory, "报纸"},
    {rssSiteInfo::kVideo, RssSiteDictInfoParser::kVideoCategory, "视频"},
    {rssSiteInfo::kAudioBook, RssSiteDictInfoParser::kAudioBookCategory, "有声读物"},
};

// The result points into the static table, so it stays valid and must not be freed; null means no
// row has that type.
const SiteKind* kindOf(int64_t siteType) {
  for (const auto& kind : kKinds) {
    if (kind.siteType == siteType) return &kind;
  }
  return nullptr;
}

// A new source; an object item is kept with it as text.
std::shared_ptr<rssSiteInfo> startSite(const Json& item) {
  auto site = std::make_shared<rssSiteInfo>();
  if (!item.is_object()) return site;
  site->jsonContent = jsonCompact(item);
  return site;
}

}  // namespace

std::shared_ptr<rssSiteInfo> RssSiteDictInfoParser::parserRssSiteInfoInDictInfo(const Json& item) {
  auto site = startSite(item);
  // `startSite` returns a source in either case, so each parser must test the item again before
  // reading its keys.
  if (!item.is_object()) return site;
  // Read as a number and written back as text: 100000008 becomes "100000008", and the result is
  // never empty.
  site->cateIdStr = std::to_string(V::integer(item, "cataid"));
  site->siteOrder = V::integer(item, "sorder");
  site->siteName = V::text(item, "channel");
  site->cateName = V::text(item, "cataName");
  site->siteUUID = V::text(item, "uuid");
  site->siteLogoURL = V::text(item, "imgUrl");
  site->siteType = rssSiteInfo::kWebReading;
  return site;
}

std::shared_ptr<rssSiteInfo> RssSiteDictInfoParser::parserRssNpInfoInDictInfo(const Json& item) {
  auto site = startSite(item);
  if (!item.is_object()) return site;
  site->siteName = V::text(item, "npName");
  // Dereferenced without a null test, which holds only while `kKinds` keeps its newspaper row.
  // `cateIdStr` is not filled here, but `cataIDStringOfRssSite` still gives "100000005" from the
  // site type.
  site->cateName = kindOf(rssSiteInfo::kNewspaper)->name;
  site->siteUUID = V::text(item, "rzid");
  site->siteLogoURL = V::text(item, "cover");
  site->siteListLogoURL = V::text(item, "coverUrl");
  site->siteType = rssSiteInfo::kNewspaper;
  return site;
}

std::shared_ptr<rssSiteInfo> RssSiteDictInfoParser::parserRssAudioInfoInDictInfo(const Json& item) {
  auto site = startSite(item);
  if (!item.is_object()) return site;
  site->siteName = V::text(item, "audioName");
  site->siteUUID = V::text(item, "rzid");
  // The author goes into the abstract field, for audio books and videos alike.
  site->siteAbstract = V::text(item, "author");
  site->cateIdStr = V::text(item, "cataid");
  site->siteChildCount = V::integer(item, "itemCount");
  site->siteType = rssSiteInfo::kAudioBook;
  return site;
}

std::shared_ptr<rssSiteInfo> RssSiteDictInfoParser::parserRssVideoInfoInDictInfo(const Json& item) {
  auto site = startSite(item);
  if (!item.is_object()) return site;
  site->siteName = V::text(item, "videoName");
  site->siteUUID = V::text(item, "rzid");
  site->siteAbstract = V::text(item, "author");
  site->siteLogoURL = V::text(item, "cover");
  site->siteType = rssSiteInfo::kVideo;
  return site;
}

std::optional<std::string> RssSiteDictInfoParser::cataIDStringOfRssSite(const rssSiteInfo* site) {
  if (site == nullptr) return std::nullopt;
  const SiteKind* kind = kindOf(site->siteType);
  return kind ? kind->code : "";
}

std::optional<std::string> RssSiteDictInfoParser::cataNameOfRssSite(const rssSiteInfo* site) {
  if (site == nullptr) return std::nullopt;
  const SiteKind* kind = kindOf(site->siteType);
  return kind ? kind->name : "";
}
