#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/routes/ServiceUserObject.h"

// The user information of the group server (signed): any logged-in user may read a
// person's profile; the profile never carries a password.
void addUserRoutes(ServiceRoutes& routes) {
  routes.add("group", "/apis/user/getUser", ServiceRoutes::Signing::Required,
             [](const ServiceRequest& request, ServiceContext& context) {
               if (context.sessionUser(request).empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
               const std::string uid = request.queryValue("uid");
               if (uid.empty()) return ServiceAnswer::refusal(400, "uid is needed");
               const auto user = context.database.userById(uid);
               if (!user) return ServiceAnswer::json({{"result", false}, {"errorMsg", "没有这个用户"}});
               Json object = serviceUserObject(*user, context);
               object.erase("accountInfo");
               return ServiceAnswer::json({{"result", true}, {"msg", object}});
             });
}
