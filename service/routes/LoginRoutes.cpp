#include <cmath>

#include "service/PasswordHash.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/routes/CourseSamples.h"
#include "service/routes/ServiceChatAccounts.h"
#include "service/routes/ServiceCipher.h"
#include "service/routes/ServiceUserObject.h"

namespace {

constexpr int kLoginWrongPassword = 1;
constexpr int kLoginNoSession = 2;

// The user's own record; with a chat server beside the service, its chat account too.
ServiceAnswer loginReply(const ServiceDatabase::User& user, ServiceContext& context) {
  Json object = serviceLoginUserObject(user, context);
  if (const auto chat = ServiceChatAccounts::accountFor(user.uid)) {
    object["accountInfo"]["imAccount"] = *chat;
    standCourseClassRooms(user.uid);
  }
  return ServiceAnswer::json({{"result", 1}, {"msg", object}});
}

// The session cookie for every host of the service's domain.
std::string sessionCookieField(const std::string& token, ServiceContext& context) {
  const ServiceSettings& settings = context.settings;
  std::string field = settings.sessionCookie + "=" + token + "; Path=/; Max-Age=" +
                      std::to_string(static_cast<long long>(settings.sessionDays) * 86400) + "; HttpOnly";
  if (!settings.cookieDomain.empty()) field += "; Domain=" + settings.cookieDomain;
  return field;
}

ServiceAnswer passwordLogin(const ServiceRequest& request, ServiceContext& context) {
  if (!request.hasQuery("password")) return ServiceAnswer::refusal(400, "password is missing");
  const auto user = context.database.userByName(request.queryValue("username"));
  const auto password = serviceDesHexDecrypt(request.queryValue("password"), context.settings.loginKey);
  // An unknown account costs as much as a wrong password.
  const std::string hash = user ? user->passwordHash : PasswordHash::make("", PasswordHash::kIterations);
  if (!password || !PasswordHash::verify(*password, hash) || !user) {
    return ServiceAnswer::refusal(200, "账号或密码错误", kLoginWrongPassword);
  }
  const double expires = context.now() + context.settings.sessionDays * 86400.0;
  const std::string token = context.database.createSession(user->uid, expires);
  ServiceAnswer answer = loginReply(*user, context);
  answer.headers.emplace_back("Set-Cookie", sessionCookieField(token, context));
  return answer;
}

}  // namespace

// The single-sign-on server: "username" and "password" log in and set the session
// cookie; the same path without them answers for the session the cookie names.
void addLoginRoutes(ServiceRoutes& routes) {
  routes.add("sso", "/apis/login/userLogin.do", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               if (request.hasQuery("username")) return passwordLogin(request, context);
               const std::string uid = context.sessionUser(request);
               const auto user = uid.empty() ? std::nullopt : context.database.userById(uid);
               if (!user) return ServiceAnswer::refusal(200, "登录已过期，请重新登录", kLoginNoSession);
               return loginReply(*user, context);
             });
}
