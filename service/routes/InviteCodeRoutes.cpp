#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

namespace {

constexpr int kInviteNoSession = 2;

ServiceAnswer inviteNeedsLogin() { return ServiceAnswer::refusal(200, "请先登录", kInviteNoSession); }

// A code of the fixture is accepted for the session's user and joins the user's
// list as its active code; any other code is refused with the service's message.
ServiceAnswer verifyInviteCode(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return inviteNeedsLogin();
  const std::string typed = request.queryValue("invitecode");
  if (typed.empty()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "请输入邀请码"}});
  const auto code = context.database.inviteCode(typed);
  if (!code) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "邀请码无效，请核对后重新输入"}});
  context.database.acceptInviteCode(uid, code->code, context.now());
  return ServiceAnswer::json({{"result", 1}, {"msg", code->message}});
}

// The codes the session's user holds; only the user's own list.
ServiceAnswer homeConfigByUid(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return inviteNeedsLogin();
  if (request.queryValue("uid") != uid) return ServiceAnswer::refusal(403, "只能查看自己的邀请码");
  return ServiceAnswer::json({{"result", 1}, {"data", {{"list", context.database.userInviteCodes(uid)}}}});
}

}  // namespace

// The unit invitation codes of the apps server: verification and the user's list
// (signed, for the session's user).
void addInviteCodeRoutes(ServiceRoutes& routes) {
  const auto signedRoute = ServiceRoutes::Signing::Required;
  routes.add("apps", "/apis/right/verifyIncode.jspx", signedRoute, verifyInviteCode);
  routes.add("apps", "/apis/right/getHomeConfigByUid.jspx", signedRoute, homeConfigByUid);
}
