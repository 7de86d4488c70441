// The me page's pages on the library's mobile web site (role "mobile"): the unit
// library's borrowing links ("/api/opac/showOpacLink.jspx", for the session's unit:
// 青川大学 three, 青川市图书馆 one, any other unit or no session none) and the learning
// record ("/other/process"), a page whose button asks the client, through the page
// bridge, to share it. The library's own site (role "library") shows each branch's
// loans behind those links ("/opac/lend?branch=").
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

// A branch's borrowing page: the loans of the sample reader, or a line saying the
// branch is unknown.
ServiceAnswer mePageBranchLoans(const ServiceRequest& request, ServiceContext&) {
  struct Branch {
    const char* id;
    const char* name;
    const char* loans[2][2];  // title, due date
  };
  static const Branch branches[] = {
      {"main", "总馆借阅", {{"山居随笔", "2027-01-15"}, {"唐诗三百首", "2027-01-22"}}},
      {"east", "东区分馆借阅", {{"高等数学（上册）", "2027-01-09"}, {"线性代数导论", "2027-01-30"}}},
      {"med", "医学分馆借阅", {{"人体解剖学图谱", "2027-02-03"}, {"", ""}}},
      {"city", "我的借阅", {{"春江小记", "2027-01-18"}, {"", ""}}},
  };
  const std::string wanted = request.queryValue("branch");
  std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                     "content=\"width=device-width\">";
  for (const Branch& branch : branches) {
    if (wanted != branch.id) continue;
    page += std::string("<title>") + branch.name + "</title></head><body style=\"font-family:sans-serif;margin:16px;"
            "color:#333\"><h2 style=\"color:#0e6fe7\">" + branch.name + "</h2><table style=\"width:100%\">"
            "<tr><th align=\"left\">书名</th><th align=\"left\">应还日期</th></tr>";
    for (const auto& loan : branch.loans)
      if (*loan[0]) page += std::string("<tr><td>") + loan[0] + "</td><td>" + loan[1] + "</td></tr>";
    return ServiceAnswer::html(page + "</table></body></html>");
  }
  return ServiceAnswer::html(page + "<title>借阅</title></head><body><p>没有这个分馆的借阅记录</p></body></html>");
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
  routes.add("library", "/opac/lend", ServiceRoutes::Signing::None, d::mePageBranchLoans);
}
