// The me page's pages on the library's mobile web site (role "mobile"): the unit
// library's borrowing links ("/api/opac/showOpacLink.jspx", for the session's unit:
// 青川大学 three, 青川市图书馆 one, any other unit or no session none) and the learning
// record ("/other/process"), a page whose button asks the client, through the page
// bridge, to share it.
#include <string>

#include "platform/core/Json.h"
#include "service/PageBridgeScript.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

namespace me_page_routes_detail {

Json mePageBorrowLinks(const std::string& unit) {
  Json links = Json::array();
  if (unit == "20001") {
    links.push_back({{"showName", "总馆借阅"}, {"opaclendurl", "http://www.library.test/opac/lend?branch=main"}});
    links.push_back({{"showName", "东区分馆借阅"}, {"opaclendurl", "http://www.library.test/opac/lend?branch=east"}});
    links.push_back({{"showName", "医学分馆借阅"}, {"opaclendurl", "http://www.library.test/opac/lend?branch=med"}});
  } else if (unit == "20002") {
    links.push_back({{"showName", "我的借阅"}, {"opaclendurl", "http://www.library.test/opac/lend?branch=city"}});
  }
  return links;
}

// A text as a double-quoted attribute value.
std::string mePageAttribute(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&') escaped += "&amp;";
    else if (c == '"') escaped += "&quot;";
    else if (c == '<') escaped += "&lt;";
    else escaped += c;
  }
  return escaped;
}

ServiceAnswer mePageOpacLinks(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  const auto user = uid.empty() ? std::nullopt : context.database.userById(uid);
  return ServiceAnswer::json({{"result", 1}, {"opacUrl", mePageBorrowLinks(user ? user->unitId : "")}});
}

ServiceAnswer mePageLearningRecord(const ServiceRequest& request, ServiceContext&) {
  const Json item = {{"type", 5},
                     {"title", "我的学习历程"},
                     {"content", "本学期借阅十二本，阅读时长三十六小时"},
                     {"imgUrl", "http://" + request.host + "/other/process/logo.png"},
                     {"url", "http://" + request.host + "/other/process?from=share"}};
  std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>学习历程</title><script>";
  page += pageBridgeScript();
  page += "</script></head><body style=\"font-family:sans-serif;margin:16px;color:#333\">"
          "<h2 style=\"color:#0e6fe7\">学习历程</h2><p>本学期借阅十二本</p><p>阅读时长三十六小时</p>"
          "<button id=\"share\" data-bridge-name=\"CLIENT_SHARE_ITEM\" data-bridge-info=\"" +
          mePageAttribute(jsonCompact(item)) + "\">分享</button></body></html>";
  return ServiceAnswer::html(page);
}

}  // namespace me_page_routes_detail

void addMePageRoutes(ServiceRoutes& routes) {
  namespace d = me_page_routes_detail;
  routes.add("mobile", "/api/opac/showOpacLink.jspx", ServiceRoutes::Signing::None, d::mePageOpacLinks);
  routes.add("mobile", "/other/process", ServiceRoutes::Signing::None, d::mePageLearningRecord);
}
