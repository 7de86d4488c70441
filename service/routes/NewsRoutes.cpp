// The news service: the item lists of the web reading sources and the newspapers,
// an item's detail and a newspaper article's full text, and the items' own pages,
// which carry the page bridge's script by its address on the news host. The evening
// paper's pages answer only after a while each, so a running offline download can be
// cancelled in the middle of a source.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "service/EmbeddedScripts.h"
#include "service/PageBridgeScript.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"

namespace {

constexpr int kNewsServicePageSize = 20;
constexpr const char* kNewsServiceSlowSource = "7104";
constexpr double kNewsServiceSlowPageSeconds = 1.5;

struct NewsServiceSource {
  const char* uuid;
  const char* name;
  int items;
  bool newspaper;
  int firstId;
};

// The sources of the sample accounts' shelves: three web reading sources, the three
// newspapers on the demo account's shelf and the two of the other unit's area (the
// same ids as the source routes').
const std::vector<NewsServiceSource>& newsServiceSources() {
  static const std::vector<NewsServiceSource> sources = {
      {"rss-5101", "图书馆新闻", 25, false, 51010001}, {"rss-5102", "科技前沿", 8, false, 51020001},
      {"rss-5103", "读书周刊", 3, false, 51030001},    {"7101", "青川日报", 26, true, 71010001},
      {"7102", "青川大学校报", 12, true, 71020001},    {"7104", "青川晚报", 6, true, 71040001},
      {"7103", "江南商报", 9, true, 71030001},         {"7105", "江南晨报", 4, true, 71050001},
  };
  return sources;
}

const NewsServiceSource* newsServiceSource(const std::string& uuid) {
  for (const auto& source : newsServiceSources())
    if (uuid == source.uuid) return &source;
  return nullptr;
}

const NewsServiceSource* newsServiceSourceOfItem(int id) {
  for (const auto& source : newsServiceSources())
    if (id >= source.firstId && id < source.firstId + source.items) return &source;
  return nullptr;
}

const char* const kNewsServiceTopics[] = {"图书馆延长开放时间", "新书上架：青川地方志", "读书会本周讨论《山海经》",
                                          "古籍修复展开幕",     "数字资源使用讲座",     "期末自习座位预约开始",
                                          "馆藏珍本数字化完成", "校园阅读月活动启动"};
const char* const kNewsServiceSections[] = {"第01版：要闻", "第02版：校园", "第03版：副刊"};

std::string newsServiceTitle(const NewsServiceSource& source, int index) {
  const std::string topic = kNewsServiceTopics[index % std::size(kNewsServiceTopics)];
  return source.newspaper ? topic + "（" + std::to_string(index + 1) + "）"
                          : source.name + std::string("·") + topic + " " + std::to_string(index + 1);
}

std::string newsServiceDate(int index) {
  const int day = 18 - index % 18;
  return std::string("2026-12-") + (day < 10 ? "0" : "") + std::to_string(day) + " 08:30";
}

std::string newsServicePageLink(const ServiceContext& context, int id) {
  return "http://" + context.settings.hostOf("news") + "/pages/" + std::to_string(id) + ".html";
}

Json newsServiceItem(const ServiceContext& context, const NewsServiceSource& source, int index) {
  const int id = source.firstId + index;
  // Every third item of a web reading source has the source's cover.
  const std::string cover = !source.newspaper && index % 3 == 0
                                ? "http://" + context.settings.hostOf("content") + "/rss/covers/" + source.uuid + ".png"
                                : "";
  Json item{{"title", newsServiceTitle(source, index)},
            {"description", "　" + newsServiceTitle(source, index) + "的摘要。"},
            {"iphcover", cover},
            {"infoUrl", newsServicePageLink(context, id)},
            {"pubDate", newsServiceDate(index)}};
  if (source.newspaper) {
    item["id"] = std::to_string(id);
    item["newsid"] = std::stoi(source.uuid);
    item["revision"] = kNewsServiceSections[index * std::size(kNewsServiceSections) / source.items];
  } else {
    item["id"] = id;
    item["chnlUuid"] = source.uuid;
    item["author"] = "编辑部";
  }
  return item;
}

ServiceAnswer newsServiceList(const ServiceRequest& request, ServiceContext& context, const std::string& uuid,
                              bool newspaper) {
  const NewsServiceSource* source = newsServiceSource(uuid);
  int page = 0;
  try {
    page = std::stoi(request.queryValue("page"));
  } catch (...) {
    return ServiceAnswer::refusal(400, "page");
  }
  if (page < 1) return ServiceAnswer::refusal(400, "page");
  if (!source || source->newspaper != newspaper) return ServiceAnswer::json({{"result", 0}, {"msg", "没有这个栏目"}});
  Json list = Json::array();
  for (int i = (page - 1) * kNewsServicePageSize; i < std::min(source->items, page * kNewsServicePageSize); ++i)
    list.push_back(newsServiceItem(context, *source, i));
  const int pages = (source->items + kNewsServicePageSize - 1) / kNewsServicePageSize;
  Json msg{{"pageCount", pages}, {"list", list}};
  if (newspaper) msg["pubDate"] = "2026-12-18";
  return ServiceAnswer::json({{"result", 1}, {"msg", msg}});
}

// The items' picture, inside the page (a drawn scene), so any browser shows it.
std::string newsServicePicture() {
  return "data:image/svg+xml;utf8,%3Csvg xmlns='http://www.w3.org/2000/svg' width='320' height='180'%3E"
         "%3Crect width='320' height='180' fill='%23cfe3f2'/%3E%3Ccircle cx='250' cy='50' r='24' fill='%23f5c542'/%3E"
         "%3Cpath d='M0 180 L90 90 L160 150 L220 100 L320 180 Z' fill='%235b8f6a'/%3E%3C/svg%3E";
}

// The article of an item: paragraphs, a line break and the source's picture.
std::string newsServiceArticle(const NewsServiceSource& source, int index) {
  const std::string picture = newsServicePicture();
  return "<p>" + newsServiceTitle(source, index) + "。本报讯，图书馆今日发布消息。<br />详情请见馆内公告栏。</p>"
         "<div><img src=\"" + picture + "\" alt=\"配图\"></div>"
         "<p><span>读者可在服务台咨询。</span></p>";
}

Json newsServiceDetail(const ServiceContext& context, const NewsServiceSource& source, int id) {
  const int index = id - source.firstId;
  Json detail{{"title", newsServiceTitle(source, index)},
              {"description", newsServiceTitle(source, index)},
              {"link", newsServicePageLink(context, id)},
              {"pubDate", newsServiceDate(index)},
              {"article", newsServiceArticle(source, index)}};
  if (source.newspaper) {
    detail["id"] = std::to_string(id);
    detail["chnlUuid"] = source.uuid;
  } else {
    detail["id"] = id;
    detail["chnlUuid"] = source.uuid;
  }
  return detail;
}

int newsServiceId(const std::string& text) {
  try {
    size_t used = 0;
    const int id = std::stoi(text, &used);
    return used == text.size() ? id : 0;
  } catch (...) {
    return 0;
  }
}

std::string newsServiceHtml(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else out += c;
  }
  return out;
}

// An item's own page: the bridge script and the library by their addresses on the
// news host (the bridge script inline too, as the service's other pages carry it),
// the item's text, its picture as an "imgclick:" link, and a subscribe
// button whose state comes from the client.
std::string newsServicePage(const ServiceContext& context, const NewsServiceSource& source, int id) {
  const int index = id - source.firstId;
  const std::string host = "http://" + context.settings.hostOf("news");
  const std::string picture = newsServicePicture();
  // The library's news recommend the reading weekly; other items their own source.
  const NewsServiceSource& offered =
      std::string(source.uuid) == "rss-5101" ? *newsServiceSource("rss-5103") : source;
  const Json subscription{{"cataid", "100000004"},
                          {"siteUUID", offered.uuid},
                          {"siteName", offered.name},
                          {"siteLogoURL", ""},
                          {"scribeType", offered.newspaper ? "2" : "5"}};
  return "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
         newsServiceHtml(newsServiceTitle(source, index)) +
         "</title>\n<style>body{margin:0;padding:12px 14px;font-family:sans-serif;font-size:18px;color:#222;"
         "background:#fff}h1{font-size:1.2em;margin:4px 0 6px}.meta{color:#888;font-size:13px;margin-bottom:10px}"
         "p{line-height:1.6;text-indent:2em;margin:8px 0}img{max-width:100%;display:block;margin:8px auto}"
         "#subscribe{display:block;margin:14px 0;padding:8px 14px;font-size:15px;border:1px solid #0a9cfa;"
         "border-radius:3px;background:#fff;color:#0a9cfa}#subscribe.done{color:#888;border-color:#bbb}</style>\n"
         "<script src=\"" + host + "/QMJSBridge.js\"></script>\n"
         "<script src=\"/js/jquery/jquery.js\"></script>\n" +
         // The same script inline as well, for a browser that cannot reach the news host itself.
         pageBridgeScriptElement() + "</head>\n<body>\n<h1>" +
         newsServiceHtml(newsServiceTitle(source, index)) + "</h1>\n<div class=\"meta\">" + newsServiceHtml(source.name) +
         " " + newsServiceDate(index) + "</div>\n<p>" + newsServiceHtml(newsServiceTitle(source, index)) +
         "。本报讯，图书馆今日发布消息，欢迎读者前来参加。</p>\n<p>活动期间，馆内各阅览室照常开放。</p>\n"
         "<a id=\"picture\" href=\"imgclick:" + picture + "\"><img src=\"" + picture + "\" alt=\"配图\"></a>\n"
         "<button id=\"subscribe\" data-bridge-name=\"CLIENT_ADD_SUBSCRIPTION\" data-bridge-info=\"" +
         newsServiceHtml(subscription.dump()) + "\">订阅" + newsServiceHtml(offered.name) + "</button>\n"
         "<script>\n"
         "window.newsAnswers = {};\n"
         "document.addEventListener('jsbridge', function (event) {\n"
         "  window.newsAnswers[event.detail.name] = event.detail.userInfo;\n"
         "});\n"
         "jsBridge.on('CLIENT_SUBSCRIPTION_STATUS', function (info) {\n"
         "  var done = info && info.status === '1';\n"
         "  var button = document.getElementById('subscribe');\n"
         "  button.textContent = done ? '已订阅" + newsServiceHtml(offered.name) + "' : '订阅" + newsServiceHtml(offered.name) + "';\n"
         "  button.className = done ? 'done' : '';\n"
         "});\n"
         "jsBridge.on('CLIENT_WEB_TEXT_FONT', function (info) {\n"
         "  if (info && info.font) document.body.style.fontSize = info.font + 'px';\n"
         "});\n"
         "jsBridge.post('CLIENT_LOGIN_STATUS');\n"
         "jsBridge.post('CLIENT_SUBSCRIPTION_STATUS', {siteUUID: '" + std::string(offered.uuid) + "'});\n"
         "</script>\n</body></html>\n";
}

// The page a subscribed source opens in the client's web screen
// ("/webapp/scribe/index?skey=<id>&stype=np|rss" on the user host): the source's
// name, its newest items with their dates, each a link to the item's own page.
ServiceAnswer newsServiceScribePage(const ServiceRequest& request, ServiceContext& context) {
  const NewsServiceSource* source = newsServiceSource(request.queryValue("skey"));
  const std::string kind = request.queryValue("stype");
  if (!source || kind != (source->newspaper ? "np" : "rss")) {
    ServiceAnswer missing = ServiceAnswer::html(
        "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\"><title>没有这个栏目</title></head>"
        "<body><p>没有这个栏目</p></body></html>\n");
    missing.status = 404;
    return missing;
  }
  std::string page = "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\">"
                     "<meta name=\"viewport\" content=\"width=device-width\"><title>" +
                     newsServiceHtml(source->name) +
                     "</title>\n<style>body{margin:0;padding:10px 14px;font-family:sans-serif;color:#222;background:#fff}"
                     "h1{font-size:20px;margin:6px 0 10px}ul{list-style:none;margin:0;padding:0}"
                     "li{padding:10px 0;border-bottom:1px solid #e5e5e5}a{color:#222;text-decoration:none;font-size:16px}"
                     ".meta{display:block;color:#888;font-size:12px;margin-top:4px}</style></head>\n<body>\n<h1>" +
                     newsServiceHtml(source->name) + "</h1>\n<ul class=\"scribe-items\">\n";
  for (int i = 0; i < std::min(source->items, kNewsServicePageSize); ++i) {
    const std::string title = newsServiceTitle(*source, i);
    const std::string section = source->newspaper
                                    ? std::string(kNewsServiceSections[i * std::size(kNewsServiceSections) / source->items]) + " "
                                    : std::string();
    page += "<li><a href=\"" + newsServicePageLink(context, source->firstId + i) + "\">" + newsServiceHtml(title) +
            "</a><span class=\"meta\">" + newsServiceHtml(section + newsServiceDate(i)) + "</span></li>\n";
  }
  page += "</ul>\n</body></html>\n";
  return ServiceAnswer::html(page);
}

}  // namespace

void addNewsRoutes(ServiceRoutes& routes) {
  const auto open = ServiceRoutes::Signing::None;
  routes.add("news", "/apis/rss/rssChannelItemList.jspx", open,
             [](const ServiceRequest& request, ServiceContext& context) {
               // The reading weekly's list fails, for the offline download's sake.
               if (request.queryValue("uuid") == "rss-5103") return ServiceAnswer::refusal(500, "栏目暂不可用");
               return newsServiceList(request, context, request.queryValue("uuid"), false);
             });
  routes.add("news", "/apis/newspaper/getNpDetailList.jspx", open,
             [](const ServiceRequest& request, ServiceContext& context) {
               return newsServiceList(request, context, request.queryValue("rzid"), true);
             });
  routes.add("user", "/webapp/scribe/index", open, newsServiceScribePage);
  routes.add("news", "/rss/item.jspx", open, [](const ServiceRequest& request, ServiceContext& context) {
    const int id = newsServiceId(request.queryValue("id"));
    const NewsServiceSource* source = newsServiceSourceOfItem(id);
    if (!source || source->newspaper) return ServiceAnswer::json({{"result", 0}, {"msg", "没有这篇文章"}});
    // The second source's last item answers with a cut reply.
    if (id == source->firstId + source->items - 1 && std::string(source->uuid) == "rss-5102") {
      ServiceAnswer cut = ServiceAnswer::json(newsServiceDetail(context, *source, id));
      cut.body.resize(cut.body.size() / 2);
      return cut;
    }
    return ServiceAnswer::json(newsServiceDetail(context, *source, id));
  });
  routes.add("news", "/views/specific/mobilejson/searchlastnpdetail.jsp", open,
             [](const ServiceRequest& request, ServiceContext& context) {
               if (request.queryValue("enc") != context.settings.newspaperDigest ||
                   request.queryValue("unitid") != context.settings.newspaperUnitId)
                 return ServiceAnswer::refusal(403, "digest");
               const int id = newsServiceId(request.queryValue("id"));
               const NewsServiceSource* source = newsServiceSourceOfItem(id);
               if (!source || !source->newspaper || request.queryValue("newid") != source->uuid ||
                   request.queryValue("json") != "mjson")
                 return ServiceAnswer::json({{"result", 0}, {"msg", "没有这篇文章"}});
               return ServiceAnswer::json(newsServiceDetail(context, *source, id));
             });
  routes.add("news", "/pages/", open, [](const ServiceRequest& request, ServiceContext& context) {
    std::string name = request.path.substr(std::string("/pages/").size());
    if (name.size() < 6 || name.substr(name.size() - 5) != ".html") return ServiceAnswer::refusal(404, "page");
    const int id = newsServiceId(name.substr(0, name.size() - 5));
    const NewsServiceSource* source = newsServiceSourceOfItem(id);
    if (!source) return ServiceAnswer::refusal(404, "page");
    if (std::string(source->uuid) == kNewsServiceSlowSource)
      std::this_thread::sleep_for(std::chrono::duration<double>(kNewsServiceSlowPageSeconds));
    // Two items of "科技前沿" answer with error pages, which no client keeps as texts.
    if (id == 51020002 || id == 51020003) {
      ServiceAnswer refused = ServiceAnswer::html("<html><body>" + std::string(id == 51020002 ? "404" : "403") +
                                                  "</body></html>");
      refused.status = id == 51020002 ? 404 : 403;
      return refused;
    }
    return ServiceAnswer::html(newsServicePage(context, *source, id));
  });
  routes.add("news", "/QMJSBridge.js", open, [](const ServiceRequest&, ServiceContext&) {
    ServiceAnswer script = ServiceAnswer::html(pageBridgeScript());
    script.contentType = "application/javascript; charset=utf-8";
    return script;
  });
  routes.add("news", "/js/jquery/jquery.js", open, [](const ServiceRequest&, ServiceContext&) {
    ServiceAnswer script = ServiceAnswer::html(kNewsScriptLibraryText);
    script.contentType = "application/javascript; charset=utf-8";
    return script;
  });
}
