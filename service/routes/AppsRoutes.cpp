/*
 * Serves two hosts: the apps server's JSON calls, which are registered as signed, and the download
 * host's fixed HTML pages, which are open. The calls about one user's data take that user from the
 * session and answer with the shared login refusal when there is none; the update check and the
 * category list need no session. Data comes from the context's database, and shelf entries are
 * completed here with addresses and file sizes. The two functions at the end register the routes
 * and must both run for both hosts to answer.
 */
#include <filesystem>

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/routes/SamplePictures.h"

namespace {

// Sent as the refusal's own code, so that a client can tell a lost session from the other
// refusals, which pass no code here.
constexpr int kAppsNoSession = 2;

ServiceAnswer appsNeedsLogin() { return ServiceAnswer::refusal(200, "请先登录", kAppsNoSession); }

// The address a book record names for its download.
std::string bookDownloadUrl(const ServiceDatabase::Book& book, ServiceContext& context) {
  // The host comes from the settings and the path is the one under which the book downloads are
  // served, so both have to stay in step with that route.
  return "http://" + context.settings.hostOf("books") + "/books/" + book.file;
}

ServiceAnswer updateCheck(const ServiceRequest& request, ServiceContext& context) {
  const std::string apkid = request.queryValue("apkid");
  // Both parameters must be present, but only apkid selects the answer; clientType is checked for
  // presence and not used further.
  if (apkid.empty() || request.queryValue("clientType").empty()) {
    return ServiceAnswer::refusal(400, "clientType and apkid are needed");
  }
  const auto info = context.database.update(apkid);
  if (!info) return ServiceAnswer::refusal(200, "未知的应用");
  return ServiceAnswer::json({{"result", 1}, {"msg", {{"apkInfo", *info}}}});
}

ServiceAnswer userBooks(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return appsNeedsLogin();
  // Another user's shelf shows when that user lets others see the subscriptions,
  // and then without the download addresses.
  const std::string shown = request.queryValue("uid");
  // An absent uid parameter gives an empty text, which never equals the session's user, so it is
  // handled as somebody else's shelf and not as the user's own.
  const bool own = shown == uid;
  if (!own) {
    // The user is looked up first, so an unknown uid and a user without a privacy entry both end
    // as nothing. That is refused in the same way as a status of 0, and the answer does not tell
    // the cases apart.
    const auto visible = context.database.userById(shown) ? context.database.privacyStatus(shown, 1, 8) : std::nullopt;
    if (!visible || *visible == 0) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "对方没有公开书架"}});
  }
  Json list = Json::array();
  for (const auto& book : context.database.booksOfUser(shown)) {
    Json content = book.record;
    if (own) {
      content["downloadUrl"] = bookDownloadUrl(book, context);
      // The error_code form does not throw: a book whose file cannot be read stays on the shelf
      // and merely lacks "size".
      std::error_code ec;
      if (const auto size = std::filesystem::file_size(context.booksFolder + "/" + book.file, ec); !ec) {
        content["size"] = static_cast<long long>(size);
      }
    }
    // The key names the book's origin first: 7, a book of the book store.
    content["rzid"] = book.id;
    // The record's own cover wins; the sample cover only fills the gap. The fields around it are
    // set regardless and replace what the record held.
    if (!content.contains("bookCover")) content["bookCover"] = sampleCoverAddress(context, book.id);
    content["fileType"] = book.format;
    content["bookType"] = "1";
    list.push_back({{"key", "7_" + book.id}, {"content", content}});
  }
  return ServiceAnswer::json({{"result", 1}, {"msg", list}});
}

// The reading records of the user's devices: a form field "data" with a list of
// records ("uid", "key", "src", "op", "content"), each the session's own user's.
ServiceAnswer recordUserBooks(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return appsNeedsLogin();
  std::string data;
  // If the field is sent more than once, the last one counts.
  for (const auto& [name, value] : request.form)
    if (name == "data") data = value;
  const auto records = parseJsonLenient(data);
  if (!records || !records->is_array()) return ServiceAnswer::refusal(400, "data must be a list of records");
  // The whole list is checked before anything is kept: one bad record refuses them all, so a
  // client never has to work out which part was stored. With keys "a" and "b" where b's op is "2",
  // the answer names "b" and neither is kept. An entry that is not an object is reported as an
  // empty key.
  Json refused = Json::array();
  for (const Json& record : *records) {
    const bool own = record.is_object() && record.value("uid", "") == uid;
    const std::string op = record.is_object() ? record.value("op", "") : "";
    if (!own || record.value("key", "").empty() || (op != "0" && op != "1")) {
      refused.push_back(record.is_object() ? record.value("key", "") : "");
    }
  }
  if (!refused.empty()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "记录有误"}, {"msg", refused}});
  context.database.keepReadingRecords(uid, *records, context.now());
  return ServiceAnswer::json({{"result", 1}});
}

// The client's own pages on the download host: the two builds' download pages (the
// update check's and the QR code's address), the rating page and the store entry.
ServiceAnswer downloadPage(const std::string& title, const std::string& text) {
  // Title and text go into the page as they stand, without escaping, so callers must pass text
  // that is valid inside HTML; the ones here are fixed.
  return ServiceAnswer::html(
      "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>" + title +
      "</title>\n<style>body{margin:0;padding:16px;font-family:sans-serif;color:#222;background:#fff}"
      "h1{font-size:20px;color:#0099ff}p{line-height:1.6}</style></head>\n<body>\n<h1>" + title + "</h1>\n<p>" +
      text + "</p>\n<p>版本 1.0.0</p>\n</body></html>\n");
}

}  // namespace

// The download host's pages: open to everyone.
void addDownloadPageRoutes(ServiceRoutes& routes) {
  const auto open = ServiceRoutes::Signing::None;
  struct Page {
    const char* path;
    const char* title;
    const char* text;
  };
  for (const Page& page : {Page{"/app/distribution", "岚岫客户端下载", "扫一扫、读书、小组与课程，都在岚岫客户端。"},
                           Page{"/app/development", "岚岫客户端测试版下载", "测试版先于正式版获得新功能。"},
                           Page{"/app/rate", "为岚岫客户端评分", "感谢您的评分与建议。"},
                           Page{"/app/store", "岚岫客户端", "在应用商店中查看岚岫客户端。"}}) {
    // The handler outlives this loop, so it captures its own copies of the strings and not the
    // Page, which is gone after the call.
    const std::string title = page.title;
    const std::string text = page.text;
    routes.add("downloads", page.path, open,
               [title, text](const ServiceRequest&, ServiceContext&) { return downloadPage(title, text); });
  }
}

// The apps server: every request signed.
void addAppsRoutes(ServiceRoutes& routes) {
  const auto signedRoute = ServiceRoutes::Signing::Required;
  routes.add("apps", "/apis/apk/apkInfos.jspx", signedRoute, updateCheck);
  routes.add("apps", "/apis/subscribe/getCataList.jspx", signedRoute,
             [](const ServiceRequest&, ServiceContext& context) {
               return ServiceAnswer::json({{"result", 1}, {"cataChannelList", context.database.controls()}});
             });
  routes.add("apps", "/apis/subscribe/getSubscribe.jspx", signedRoute,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = context.sessionUser(request);
               if (uid.empty()) return appsNeedsLogin();
               // The user's folders first, then the subscriptions (each naming its folder).
               Json list = context.database.customFolderResources(uid);
               for (const Json& item : context.database.subscriptions(uid)) list.push_back(item);
               // now() is multiplied by 1000, cut to a whole number and sent as text: 12.3456
               // becomes "12345".
               return ServiceAnswer::json({{"result", 1},
                                           {"channelList", list},
                                           {"cataChannelList", context.database.controls()},
                                           {"customFolderList", Json::array()},
                                           {"lastRequestTime", std::to_string(static_cast<long long>(context.now() * 1000))}});
             });
  routes.add("apps", "/apis/app/getSubscribeApp.jspx", signedRoute,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = context.sessionUser(request);
               // A session whose user has no record is treated like no session, because the unit
               // that selects the home items is read from that record.
               const auto user = uid.empty() ? std::nullopt : context.database.userById(uid);
               if (!user) return appsNeedsLogin();
               return ServiceAnswer::json({{"result", 1}, {"channelList", context.database.homeItems(user->unitId)}});
             });
  routes.add("apps", "/apis/app/getUserBooks.jspx", signedRoute, userBooks);
  routes.add("apps", "/apis/app/recordUserBooks.jspx", signedRoute, recordUserBooks);
}
