#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

namespace {

constexpr int kInviteNoSession = 2;

ServiceAnswer inviteNeedsLogin() { return ServiceAnswer::refusal(200, "请先登录", kInviteNoSession); }

// The codes the session's user holds; only the user's own list.
ServiceAnswer homeConfigByUid(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return inviteNeedsLogin();
  if (request.queryValue("uid") != uid) return ServiceAnswer::refusal(403, "只能查看自己的邀请码");
  return ServiceAnswer::json({{"result", 1}, {"data", {{"list", context.database.userInviteCodes(uid)}}}});
}

// Removes one of the session user's codes, when the list marks it removable.
ServiceAnswer quitInviteCode(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return inviteNeedsLogin();
  const std::string code = request.queryValue("invitecode");
  if (code.empty()) return ServiceAnswer::refusal(400, "缺少邀请码");
  const std::string refusal = context.database.removeInviteCode(uid, code);
  if (!refusal.empty()) return ServiceAnswer::refusal(200, refusal);
  return ServiceAnswer::json({{"result", 1}});
}

}  // namespace

// The user's list of unit invitation codes on the apps server and the removal of
// one (signed, for the session's user); the verification that adds to it is an
// account route.
void addInviteCodeRoutes(ServiceRoutes& routes) {
  const auto signedRoute = ServiceRoutes::Signing::Required;
  routes.add("apps", "/apis/right/getHomeConfigByUid.jspx", signedRoute, homeConfigByUid);
  routes.add("apps", "/apis/right/quitIncode.jspx", signedRoute, quitInviteCode);
}
