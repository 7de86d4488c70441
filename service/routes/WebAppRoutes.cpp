#include <string>

#include "platform/core/HtmlEntities.h"
#include "service/PageAssets.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceSettings.h"
#include "service/ServiceRoutes.h"
#include "service/routes/CourseSamples.h"

namespace {

constexpr int kWebAppNoSession = 2;
constexpr const char* kWebAppFolderCategory = "100000017";

// The session's user, when the request names that user (or no user at all).
std::string webAppRequester(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  const std::string named = request.queryValue("uid");
  return !uid.empty() && (named.empty() || named == uid) ? uid : std::string();
}

// A folder as a subscribed resource of the folder category.
Json webAppFolderResource(const Json& folder) {
  return {{"key", std::to_string(folder.value("cfid", 0LL))},
          {"cataid", kWebAppFolderCategory},
          {"cataName", "文件夹"},
          {"cfid", folder.value("pid", -1LL)},
          {"content", folder}};
}

// A folder name: given, and at most 40 characters' worth of bytes.
bool webAppFolderNameIsFine(const std::string& name) {
  return !name.empty() && name.size() <= 120 && name.find_first_not_of(" \t") != std::string::npos;
}

bool webAppDecimal(const std::string& text, long long& value) {
  if (text.empty() || text.size() > 18) return false;
  size_t used = 0;
  try {
    value = std::stoll(text, &used);
  } catch (...) {
    return false;
  }
  return used == text.size();
}

// The style sheet and the bridge's script of the mobile site's pages, from its host.
std::string webAppPageHead() {
  return "<link rel=\"stylesheet\" href=\"" + pageAssetPath("webapp.css") + "\">\n<script src=\"" +
         pageAssetPath("bridge.js") + "\"></script>\n";
}

// A web app's own page on the mobile site: its name, picture and description, with
// the page bridge's script, as the app's start page.
std::string webAppPage(const Json& app) {
  const std::string name = HtmlEntities::escape(app.value("appname", ""));
  const std::string text = HtmlEntities::escape(app.value("description", ""));
  return "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width\"><title>" + name + "</title>\n" + webAppPageHead() +
         "</head>\n<body>\n<header><h1>" + name + "</h1><p>" + text +
         "</p></header>\n<div class=\"card\"><img alt=\"\" width=\"96\" height=\"96\" src=\"" +
         pageAssetPath("webapp-card.svg") + "\">\n<p>" + text + "</p></div>\n</body></html>\n";
}

// A teacher's course page on the mobile site ("courseid"): the course's classes
// of the session's user and the "发作业" button, which hands the course and its
// classes to the client ("CLIENT_CREATE_HOMEWORK"). Anyone else sees the course
// without the button.
ServiceAnswer webAppTeacherCoursePage(const ServiceRequest& request, ServiceContext& context) {
  const std::string courseId = request.queryValue("courseid");
  const Json& samples = courseSamples();
  Json course;
  for (const Json& entry : samples.value("courses", Json::array()))
    if (entry.is_object() && entry.value("id", "") == courseId) course = entry;
  if (!course.is_object()) return ServiceAnswer::refusal(404, "no such course");
  const std::string uid = context.sessionUser(request);
  const bool teaches = !uid.empty() && course.value("teacher", "") == "v-" + uid;
  Json classes = Json::array();
  std::string rows;
  for (const Json& clazz : samples.value("classes", Json::array())) {
    if (!clazz.is_object() || clazz.value("course", "") != courseId) continue;
    classes.push_back(Json{{"id", clazz.value("id", "")}, {"name", clazz.value("name", "")}, {"chatid", clazz.value("chatid", "")}});
    const size_t members = clazz.value("members", Json::array()).size();
    rows += "<li><b>" + HtmlEntities::escape(clazz.value("name", "")) + "</b><span>" + std::to_string(members) +
            " 名学生 · " + HtmlEntities::escape(clazz.value("studymode", "")) + "</span></li>\n";
  }
  const std::string name = HtmlEntities::escape(course.value("name", ""));
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"zh-Hans\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width\"><title>" + name + "</title>\n" + webAppPageHead() +
      "</head>\n<body>\n<header><h1><img alt=\"\" src=\"" + pageAssetPath("course.svg") + "\">" + name +
      "</h1><p>" + HtmlEntities::escape(course.value("provideschool", "")) + "</p></header>\n<h2>我的班级</h2>\n<ul>\n" + rows +
      "</ul>\n";
  if (teaches) {
    const Json info{{"courseid", courseId}, {"clazzList", classes}};
    page += "<div class=\"actions\"><button id=\"create-homework\" data-bridge-name=\"CLIENT_CREATE_HOMEWORK\" "
            "data-bridge-info=\"" + HtmlEntities::escape(jsonCompact(info)) + "\">发作业</button></div>\n";
  } else {
    page += "<p style=\"margin:16px\">只有任课教师可以布置作业</p>\n";
  }
  page += "</body></html>\n";
  return ServiceAnswer::html(std::move(page));
}

}  // namespace

// The apps server's web apps and the user's subscription folders, all signed:
// the market of one kind ("cataid", "0" every kind), the apps the session's user
// has bound, and the new and renamed folders of that user.
void addWebAppRoutes(ServiceRoutes& routes) {
  const auto signedRoute = ServiceRoutes::Signing::Required;
  routes.add("webapps", "/course/teach", ServiceRoutes::Signing::None, webAppTeacherCoursePage);
  // The web apps' start pages on the mobile site, by their addresses.
  for (const char* folder : {"/apps/", "/topics/", "/journals/", "/library", "/library/"}) {
    routes.add("webapps", folder, ServiceRoutes::Signing::None, [](const ServiceRequest& request, ServiceContext& context) {
      const std::string host = context.settings.hostOf("webapps");
      for (const Json& app : context.database.webApps("0")) {
        if (app.value("appurl", "") == "http://" + host + request.path) return ServiceAnswer::html(webAppPage(app));
      }
      return ServiceAnswer::refusal(404, "no such app");
    });
  }
  routes.add("apps", "/apis/app/appInfos.jspx", signedRoute, [](const ServiceRequest& request, ServiceContext& context) {
    const std::string cataid = request.queryValue("cataid");
    if (cataid.empty()) return ServiceAnswer::refusal(400, "cataid is needed");
    return ServiceAnswer::json({{"result", 1}, {"channelList", context.database.webApps(cataid)}, {"totalPage", 1}});
  });
  routes.add("apps", "/apis/app/boundApps.jspx", signedRoute, [](const ServiceRequest& request, ServiceContext& context) {
    const std::string uid = webAppRequester(request, context);
    if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", kWebAppNoSession);
    const std::string cataid = request.queryValue("cataid");
    return ServiceAnswer::json({{"result", 1}, {"msg", context.database.boundApps(uid, cataid.empty() ? "0" : cataid)}});
  });
  routes.add("apps", "/apis/subscribe/addCustomFolder.jspx", signedRoute,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = webAppRequester(request, context);
               if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", kWebAppNoSession);
               const std::string name = request.queryValue("cfname");
               long long pid = 0;
               if (!webAppFolderNameIsFine(name)) return ServiceAnswer::refusal(200, "文件夹名称不合适");
               if (!webAppDecimal(request.queryValue("pid"), pid)) return ServiceAnswer::refusal(400, "pid is needed");
               const auto cfid = context.database.addCustomFolder(uid, pid, name);
               if (!cfid) return ServiceAnswer::refusal(200, "上级文件夹不存在");
               const auto folder = context.database.customFolder(uid, *cfid);
               return ServiceAnswer::json({{"result", 1}, {"msg", webAppFolderResource(*folder)}});
             });
  routes.add("apps", "/apis/subscribe/updateCustomFolder.jspx", signedRoute,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = webAppRequester(request, context);
               if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", kWebAppNoSession);
               const std::string name = request.queryValue("cfname");
               long long cfid = 0;
               if (!webAppFolderNameIsFine(name)) return ServiceAnswer::refusal(200, "文件夹名称不合适");
               if (!webAppDecimal(request.queryValue("cfid"), cfid)) return ServiceAnswer::refusal(400, "cfid is needed");
               if (!context.database.renameCustomFolder(uid, cfid, name))
                 return ServiceAnswer::refusal(200, "文件夹不存在");
               return ServiceAnswer::json(
                   {{"result", 1}, {"msg", webAppFolderResource(*context.database.customFolder(uid, cfid))}});
             });
}
