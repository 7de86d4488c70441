#include <algorithm>
#include <string>
#include <vector>

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

namespace {

// "a,b,,c" into its non-empty parts.
std::vector<std::string> petalIdList(const std::string& text) {
  std::vector<std::string> ids;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) ids.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return ids;
}

std::string petalFormValue(const ServiceRequest& request, const std::string& name) {
  for (const auto& [key, value] : request.form)
    if (key == name) return value;
  return {};
}

// The flower configuration: with "ftype" the configuration itself, else (with
// "version", the flower type) its version object.
ServiceAnswer flowerConfigs(const ServiceRequest& request, ServiceContext& context) {
  const auto config = context.database.petalDocument("flowerConfig");
  if (!config || !config->is_object()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "暂无花瓣配置"}});
  if (request.hasQuery("ftype")) return ServiceAnswer::json({{"result", 1}, {"msg", *config}});
  if (!request.hasQuery("version")) return ServiceAnswer::refusal(400, "ftype or version is needed");
  return ServiceAnswer::json({{"result", 1}, {"msg", {{"version", config->value("version", 0)}}}});
}

// The counts of persons (GET with "uids", or a form with "uids"), for a logged-in
// user; a person of the service without counts of the fixture has zero counts.
ServiceAnswer usersTong(const ServiceRequest& request, ServiceContext& context) {
  if (context.sessionUser(request).empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
  std::string uids = request.queryValue("uids");
  if (uids.empty()) uids = petalFormValue(request, "uids");
  std::vector<std::string> ids = petalIdList(uids);
  for (const std::string& puid : petalIdList(request.queryValue("puids"))) ids.push_back(puid);
  if (ids.empty()) return ServiceAnswer::refusal(400, "uids is needed");
  Json list = Json::array();
  for (const std::string& uid : ids) {
    if (!context.database.userById(uid)) continue;
    list.push_back({{"uid", uid}, {"count", context.database.userCounts(uid).value_or(Json::object())}});
  }
  return ServiceAnswer::json({{"result", 1}, {"data", {{"list", list}}}});
}

// The course score flower: "type" 1 its version, 0 its stages.
ServiceAnswer flowerScoreStatus(const ServiceRequest& request, ServiceContext& context) {
  const std::string type = request.queryValue("type");
  if (type == "1") {
    return ServiceAnswer::json(
        {{"result", 1}, {"flowerVersion", context.database.petalDocument("scoreVersion").value_or(Json::object())}});
  }
  if (type == "0") {
    return ServiceAnswer::json(
        {{"result", 1}, {"scoreStatus", context.database.petalDocument("scoreStatus").value_or(Json::array())}});
  }
  return ServiceAnswer::refusal(400, "type must be 0 or 1");
}

}  // namespace

// The petals: the flower configuration (user host), the persons' counts (group
// host) and the course score flower (score host); every request signed.
void addPetalRoutes(ServiceRoutes& routes) {
  const auto signedRoute = ServiceRoutes::Signing::Required;
  routes.add("user", "/apis/user/getSuperFlowerConfigs", signedRoute, flowerConfigs);
  routes.add("group", "/apis/user/getUsersTong", signedRoute, usersTong);
  routes.add("score", "/flowerApi/findFlowerScoreStatus", signedRoute, flowerScoreStatus);
}
