#include "app/webapp/WebappDictInfoParser.h"

#include <utility>

#include "app/foundation/LegacyReplyFields.h"

namespace {

using F = LegacyReplyFields;

constexpr std::pair<const char*, const char*> kCategoryNames[] = {
    {"0", "应用"},          {"100000001", "专题"},   {"100000002", "课程"},
    {"100000006", "期刊"},  {"100000009", "应用"},   {"100000003", "图书馆"},
    {"100000005", "报纸"},  {"100000008", "网络阅读"}, {"100000011", "视频"},
    {"100000012", "有声读物"}, {"100000015", "网页"},
};

}  // namespace

std::shared_ptr<RssAppInfo> WebappDictInfoParser::parserRssAppInfoInDictInfo(const Json& item) {
  if (!item.is_object()) return nullptr;
  const std::string appId = F::text(item, "appid");
  const std::string aid = F::text(item, "aid");
  if (appId.empty() || aid.empty()) return nullptr;

  auto app = std::make_shared<RssAppInfo>();
  app->siteUUID = aid;
  app->siteAppID = kFunctionLinkPrefix + appId;
  app->siteName = F::text(item, "appname");
  app->cateIdStr = F::text(item, "cataid");
  app->siteAppUrl = F::text(item, "appurl");
  app->siteLogoURL = F::text(item, "logopath");
  app->siteAbstract = F::text(item, "description");
  app->siteType = RssAppInfo::kSiteType;
  app->availableType = F::integer(item, "available");
  app->toolbarType = F::integer(item, "useClientTool");
  app->focusState = F::integer(item, "focus");
  app->loginId = F::integer(item, "loginId");
  app->loginFlag = F::integer(item, "needLogin");
  app->loginKey = F::text(item, "accountKey");
  app->loginURL = F::text(item, "loginUrl");
  app->usableURL = F::text(item, "usable");
  if (const Json* config = F::object(item, "otherConfig")) app->otherConfig = *config;
  app->jsonContent = jsonCompact(item);
  app->transferLink = F::text(item, "transferLink");
  app->transferContent = F::text(item, "transferContent");
  app->transferDescription = F::text(item, "transferDescription");
  return app;
}

std::optional<std::string> WebappDictInfoParser::cataNameOfRssAppInfo(const RssAppInfo& app) {
  return cataNameOfRssAppInfo(app.cateIdStr);
}

std::optional<std::string> WebappDictInfoParser::cataNameOfRssAppInfo(const std::string& cateIdStr) {
  for (const auto& [code, name] : kCategoryNames) {
    if (cateIdStr == code) return name;
  }
  return std::nullopt;
}
