/*
 * Turns one JSON app object into a shared RssAppInfo and maps a category code to its display name.
 * Parsing refuses an item without both identifiers before it allocates anything, then copies field
 * after field and also keeps the whole object as compact text in jsonContent. The name lookup uses
 * the cateIdStr that parsing took from "cataid" and scans a small constant table.
 */
#include "app/webapp/data/records/WebappDictInfoParser.h"

#include <utility>

#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"

namespace {

using V = DictionaryValues;

// Codes are compared as text. "0" and "100000009" share one name, so a name does not lead back to
// a single code.
constexpr std::pair<const char*, const char*> kCategoryNames[] = {
    {"0", "应用"},         {"100000001", "专题"},
    {"100000002", "课程"}, {"100000006", "期刊"},
    {"100000009", "应用"}, {"100000003", "图书馆"},
    {"100000005", "报纸"}, {"100000008", "网络阅读"},
    {"100000011", "视频"}, {"100000012", "有声读物"},
    {"100000015", "网页"},
};

}  // namespace

std::shared_ptr<RssAppInfo> WebappDictInfoParser::parserRssAppInfoInDictInfo(const Json& item) {
  if (!item.is_object()) return nullptr;
  const std::string appId = V::text(item, "appid");
  const std::string aid = V::text(item, "aid");
  if (appId.empty() || aid.empty()) return nullptr;

  auto app = std::make_shared<RssAppInfo>();
  app->siteUUID = aid;
  app->siteAppID = kFunctionLinkPrefix + appId;
  app->siteName = V::text(item, "appname");
  app->cateIdStr = V::text(item, "cataid");
  app->siteAppUrl = V::text(item, "appurl");
  app->siteLogoURL = V::text(item, "logopath");
  app->siteAbstract = V::text(item, "description");
  app->siteType = RssAppInfo::kSiteType;
  app->availableType = V::integer(item, "available");
  app->toolbarType = V::integer(item, "useClientTool");
  app->focusState = V::integer(item, "focus");
  app->loginId = V::integer(item, "loginId");
  app->loginFlag = V::integer(item, "needLogin");
  app->loginKey = V::text(item, "accountKey");
  app->loginURL = V::text(item, "loginUrl");
  app->usableURL = V::text(item, "usable");
  // A value that is not an object is passed over, and otherConfig then keeps its default.
  if (const Json* config = DictionaryValues::present(item, "otherConfig");
      config && config->is_object()) {
    app->otherConfig = *config;
  }
  app->jsonContent = jsonCompact(item);
  app->transferLink = V::text(item, "transferLink");
  app->transferContent = V::text(item, "transferContent");
  app->transferDescription = V::text(item, "transferDescription");
  return app;
}

std::optional<std::string> WebappDictInfoParser::cataNameOfRssAppInfo(const RssAppInfo& app) {
  return cataNameOfRssAppInfo(app.cateIdStr);
}

std::optional<std::string> WebappDictInfoParser::cataNameOfRssAppInfo(
    const std::string& cateIdStr) {
  for (const auto& [code, name] : kCategoryNames) {
    if (cateIdStr == code) return name;
  }
  return std::nullopt;
}
