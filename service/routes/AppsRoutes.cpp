#include <filesystem>

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/routes/SamplePictures.h"

namespace {

constexpr int kAppsNoSession = 2;

ServiceAnswer appsNeedsLogin() { return ServiceAnswer::refusal(200, "请先登录", kAppsNoSession); }

// The address a book record names for its download.
std::string bookDownloadUrl(const ServiceDatabase::Book& book, ServiceContext& context) {
  return "http://" + context.settings.hostOf("books") + "/books/" + book.file;
}

ServiceAnswer updateCheck(const ServiceRequest& request, ServiceContext& context) {
  const std::string apkid = request.queryValue("apkid");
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
  const bool own = shown == uid;
  if (!own) {
    const auto visible = context.database.userById(shown) ? context.database.privacyStatus(shown, 1, 8) : std::nullopt;
    if (!visible || *visible == 0) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "对方没有公开书架"}});
  }
  Json list = Json::array();
  for (const auto& book : context.database.booksOfUser(shown)) {
    Json content = book.record;
    if (own) {
      content["downloadUrl"] = bookDownloadUrl(book, context);
      std::error_code ec;
      if (const auto size = std::filesystem::file_size(context.booksFolder + "/" + book.file, ec); !ec) {
        content["size"] = static_cast<long long>(size);
      }
    }
    // The key names the book's origin first: 7, a book of the book store.
    content["rzid"] = book.id;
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
  for (const auto& [name, value] : request.form)
    if (name == "data") data = value;
  const auto records = parseJsonLenient(data);
  if (!records || !records->is_array()) return ServiceAnswer::refusal(400, "data must be a list of records");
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

}  // namespace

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
               return ServiceAnswer::json({{"result", 1},
                                           {"channelList", list},
                                           {"cataChannelList", context.database.controls()},
                                           {"customFolderList", Json::array()},
                                           {"lastRequestTime", std::to_string(static_cast<long long>(context.now() * 1000))}});
             });
  routes.add("apps", "/apis/app/getSubscribeApp.jspx", signedRoute,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = context.sessionUser(request);
               const auto user = uid.empty() ? std::nullopt : context.database.userById(uid);
               if (!user) return appsNeedsLogin();
               return ServiceAnswer::json({{"result", 1}, {"channelList", context.database.homeItems(user->unitId)}});
             });
  routes.add("apps", "/apis/app/getUserBooks.jspx", signedRoute, userBooks);
  routes.add("apps", "/apis/app/recordUserBooks.jspx", signedRoute, recordUserBooks);
}
