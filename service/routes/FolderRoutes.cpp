#include <string>

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

namespace {

// A market folder's recommendations stand in subscriptions.json under "reco:" and
// the folder's "pid"; a shared folder's items under "shared:" and its cfid; the
// folders their owner shares with nobody under "shared-private" ("cfid", "owner",
// the refusal's "errorMsg").
constexpr const char* kRecoOwnerPrefix = "reco:";
constexpr const char* kSharedOwnerPrefix = "shared:";
constexpr const char* kPrivateSharedOwner = "shared-private";
// The list time stamp of a first page, and the one later pages bring.
constexpr const char* kFirstPageStamp = "2026-12-18 08:00:00";
constexpr const char* kLaterPageStamp = "2026-12-18 09:30:00";

// A positive decimal of the query, else `fallback`.
long long folderRouteCount(const ServiceRequest& request, const char* key, long long fallback) {
  const std::string text = request.queryValue(key);
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return fallback;
  const long long value = std::stoll(text);
  return value > 0 ? value : fallback;
}

// One page ("page", "pageSize") of the recommendations of the market folder "pid".
ServiceAnswer recommendationsOfFolder(const ServiceRequest& request, ServiceContext& context) {
  const std::string pid = request.queryValue("pid");
  if (pid.empty()) return ServiceAnswer::refusal(200, "文件夹信息有误");
  const long long page = folderRouteCount(request, "page", 1);
  const long long size = folderRouteCount(request, "pageSize", 25);
  const Json all = context.database.subscriptions(std::string(kRecoOwnerPrefix) + pid);
  Json list = Json::array();
  for (long long i = (page - 1) * size; i < static_cast<long long>(all.size()) && i < page * size; ++i)
    list.push_back(all[static_cast<size_t>(i)]);
  const bool first = request.queryValue("lastRequestTime").empty();
  return ServiceAnswer::json({{"result", 1},
                              {"lastRequestTime", first ? kFirstPageStamp : kLaterPageStamp},
                              {"fixChannelList", Json::array()},
                              {"topsignChannelList", Json::array()},
                              {"channelList", list}});
}

// The items of a forwarded folder ("cfid"); a folder its owner keeps private is
// refused to everyone else with the owner's text.
ServiceAnswer sharedFolderItems(const ServiceRequest& request, ServiceContext& context) {
  const std::string cfid = request.queryValue("cfid");
  if (cfid.empty() || cfid.size() > 18 || cfid.find_first_not_of("-0123456789") != std::string::npos)
    return ServiceAnswer::refusal(200, "文件夹信息有误");
  const std::string uid = context.sessionUser(request);
  for (const Json& entry : context.database.subscriptions(kPrivateSharedOwner)) {
    if (!entry.is_object() || std::to_string(entry.value("cfid", 0LL)) != cfid) continue;
    if (uid.empty() || entry.value("owner", "") != uid)
      return ServiceAnswer::refusal(200, entry.value("errorMsg", "该文件夹未公开"));
  }
  return ServiceAnswer::json(
      {{"result", 1}, {"channelList", context.database.subscriptions(std::string(kSharedOwnerPrefix) + cfid)}});
}

}  // namespace

// The folder lists of the apps server (signed): the recommendations of a market
// folder page by page, and the items of a folder someone forwarded.
void addFolderRoutes(ServiceRoutes& routes) {
  const auto signedRoute = ServiceRoutes::Signing::Required;
  routes.add("apps", "/apis/app/recommendResByPid.jspx", signedRoute, recommendationsOfFolder);
  routes.add("apps", "/apis/subscribe/getSourcesByUid.jspx", signedRoute, sharedFolderItems);
}
