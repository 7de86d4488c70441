#include "platform/core/HtmlEntities.h"
#include "service/PageAssets.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

namespace {

std::string homeText(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The item's title: the field its category names it by.
std::string homeItemTitle(const Json& content) {
  for (const char* key : {"appname", "npName", "videoName", "audioName", "name", "title", "resTitle"}) {
    if (std::string title = homeText(content, key); !title.empty()) return title;
  }
  return {};
}

// The petal line under a counted item: a tap asks the client for the item's
// petal pop-up ("CLIENT_SHOW_PETAL" with its title and counts).
std::string homePetalItem(const std::string& title, const Json& counts) {
  const Json info = {{"petalInfo", {{"title", title}, {"count", counts}}}};
  return "<li class=\"home-item home-petal\" data-bridge-name=\"CLIENT_SHOW_PETAL\" data-bridge-info=\"" +
         HtmlEntities::escape(jsonCompact(info)) + "\"><span class=\"category\">花瓣 · " +
         HtmlEntities::escape(title) + "</span></li>\n";
}

// The row of the user's groups: a tap asks the client for its groups home
// ("CLIENT_OPEN_GROUPLIST", no list type).
std::string homeGroupListItem() {
  return "<li class=\"home-item home-groups\" data-key=\"home-groups\" data-bridge-name=\"CLIENT_OPEN_GROUPLIST\" "
         "data-bridge-info=\"{}\"><span class=\"title\">我的小组</span><br><span class=\"category\">小组</span></li>\n";
}

// The row of the subscription market: a tap asks the client for its top level
// ("CLIENT_SUBSCRIPTION_MARKET", no folder).
std::string homeMarketItem() {
  return "<li class=\"home-item home-market\" data-key=\"home-market\" data-bridge-name=\"CLIENT_SUBSCRIPTION_MARKET\" "
         "data-bridge-info=\"{}\"><span class=\"title\">资源市场</span><br><span class=\"category\">市场</span></li>\n";
}

// The row of one group of the user: a tap opens its page ("CLIENT_OPEN_GROUP").
std::string homeGroupItem() {
  return "<li class=\"home-item home-group\" data-key=\"home-group-9144\" data-bridge-name=\"CLIENT_OPEN_GROUP\" "
         "data-bridge-info=\"{&quot;GroupId&quot;:&quot;9144&quot;}\"><span class=\"title\">图书馆读书角</span><br>"
         "<span class=\"category\">小组</span></li>\n";
}

std::string homePage(const std::string& title, const Json& items, const Json& petalCounts, bool signedIn) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
      HtmlEntities::escape(title) + "</title>\n<link rel=\"stylesheet\" href=\"" + pageAssetPath("home.css") +
      "\">\n<script src=\"" + pageAssetPath("bridge.js") + "\"></script>\n</head>\n<body>\n<h1><img alt=\"\" src=\"" +
      pageAssetPath("home-emblem.svg") + "\">" + HtmlEntities::escape(title) + "</h1>\n<ul class=\"home-items\">\n";
  if (signedIn) page += homeGroupListItem() + homeGroupItem() + homeMarketItem();
  for (const Json& item : items) {
    const Json content = item.contains("content") ? item["content"] : Json::object();
    // The page's script opens an item through the bridge when it is tapped.
    page += "<li class=\"home-item\" data-key=\"" + HtmlEntities::escape(homeText(item, "key")) + "\" data-cataid=\"" +
            HtmlEntities::escape(homeText(item, "cataid")) +
            "\" data-bridge-name=\"CLIENT_OPEN_RES\" data-bridge-info=\"" + HtmlEntities::escape(jsonCompact(item)) +
            "\"><span class=\"title\">" + HtmlEntities::escape(homeItemTitle(content)) +
            "</span><br><span class=\"category\">" + HtmlEntities::escape(homeText(item, "cataName")) + "</span>";
    if (const std::string text = homeText(content, "description"); !text.empty()) {
      page += " · <span class=\"description\">" + HtmlEntities::escape(text) + "</span>";
    }
    page += "</li>\n";
    const std::string resource = homeText(content, "aid");
    if (!resource.empty() && petalCounts.contains(resource))
      page += homePetalItem(homeItemTitle(content), petalCounts[resource]);
  }
  return page + "</ul>\n</body></html>\n";
}

// The home search's result page ("/msearch.jsp?sw=", the mobile site): the items of
// the unit's home page whose title holds the word, or a line saying there are none.
std::string homeSearchPage(const std::string& word, const Json& items) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>资料搜索</title>\n<link rel=\"stylesheet\" href=\"" +
      pageAssetPath("home.css") + "\"></head>\n<body>\n<h1>“" + HtmlEntities::escape(word) +
      "”的资料</h1>\n<ul class=\"home-items\">\n";
  size_t found = 0;
  for (const Json& item : items) {
    const Json content = item.contains("content") ? item["content"] : Json::object();
    const std::string title = homeItemTitle(content);
    if (word.empty() || title.find(word) == std::string::npos) continue;
    ++found;
    page += "<li class=\"home-item\"><span class=\"title\">" + HtmlEntities::escape(title) +
            "</span><br><span class=\"category\">" + HtmlEntities::escape(homeText(item, "cataName")) + "</span></li>\n";
  }
  if (found == 0) page += "<li class=\"home-item\">没有找到相关的资料</li>\n";
  return page + "</ul>\n</body></html>\n";
}

}  // namespace

// The home web page: the items of the session user's unit after the row of the
// user's groups, or the first unit's items for a visitor without a session; and
// the home search's result page over the same items.
void addHomeRoutes(ServiceRoutes& routes) {
  routes.add("home", "/home/getHomePage", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = context.sessionUser(request);
               const auto user = uid.empty() ? std::nullopt : context.database.userById(uid);
               std::string unitId = user ? user->unitId : std::string();
               if (unitId.empty()) {
                 const Json cities = context.database.cities();
                 const Json units = cities.empty() ? Json::array()
                                                   : context.database.unitsOfCity(cities[0]["id"].get<long long>());
                 if (!units.empty()) unitId = units[0]["id"].get<std::string>();
               }
               const Json unit = context.database.unit(unitId).value_or(Json::object());
               const Json counts = context.database.petalDocument("resourceCounts").value_or(Json::object());
               return ServiceAnswer::html(
                   homePage(homeText(unit, "name"), context.database.homeItems(unitId), counts, user.has_value()));
             });
  routes.add("webapps", "/msearch.jsp", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = context.sessionUser(request);
               const auto user = uid.empty() ? std::nullopt : context.database.userById(uid);
               return ServiceAnswer::html(
                   homeSearchPage(request.queryValue("sw"), context.database.homeItems(user ? user->unitId : "")));
             });
}
