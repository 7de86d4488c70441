#include <string>

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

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

}  // namespace

// The apps server's web apps and the user's subscription folders, all signed:
// the market of one kind ("cataid", "0" every kind), the apps the session's user
// has bound, and the new and renamed folders of that user.
void addWebAppRoutes(ServiceRoutes& routes) {
  const auto signedRoute = ServiceRoutes::Signing::Required;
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
