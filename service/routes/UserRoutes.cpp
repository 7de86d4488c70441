#include "platform/core/DictionaryValues.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/routes/ServiceUserObject.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace {

bool userRoutesDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// A profile change of the signed-in user (the personal page's save). "result": 1
// saved; 0 refused with "errorMsg" (another user's profile, a malformed e-mail); 3
// a new phone number that still needs its SMS code ("code"); 2 a code that is no
// code. Parameters left out keep their values.
ServiceAnswer userRoutesUpdateUser(const ServiceRequest& request, ServiceContext& context) {
  const std::string session = context.sessionUser(request);
  if (session.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
  const std::string uid = request.queryValue("uid");
  if (uid != session) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "不能修改别人的资料"}});
  auto user = context.database.userById(uid);
  if (!user) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "没有这个用户"}});
  const std::string email = request.queryValue("email");
  if (!email.empty() && email.find('@') == std::string::npos) {
    return ServiceAnswer::json({{"result", 0}, {"errorMsg", "邮箱格式不正确"}});
  }
  const std::string phone = request.queryValue("phone");
  const std::string code = request.queryValue("code");
  const std::string storedPhone = user->profile.value("phone", std::string());
  if (!phone.empty() && phone != storedPhone) {
    if (code.empty()) return ServiceAnswer::json({{"result", 3}, {"msg", "请验证新的手机号"}});
    if (!userRoutesDigits(code)) return ServiceAnswer::json({{"result", 2}, {"msg", "验证码不对"}});
  }
  for (const char* key : {"name", "nick", "phone", "email"}) {
    if (request.hasQuery(key)) user->profile[key] = request.queryValue(key);
  }
  if (request.hasQuery("sex") && (request.queryValue("sex") == "-1" || userRoutesDigits(request.queryValue("sex")))) {
    user->profile["sex"] = std::stoll(request.queryValue("sex"));
  }
  if (!context.database.updateUser(*user)) return ServiceAnswer::refusal(500, "cannot store the profile");
  return ServiceAnswer::json({{"result", 1}, {"msg", "保存成功"}});
}

// A person of a unit's directory who has no account, as a profile: name, phone,
// e-mail, sex, the department's name and the unit.
std::optional<Json> userRoutesDirectoryPerson(ServiceContext& context, const std::string& uid) {
  const auto listed = context.database.directoryPerson(uid);
  if (!listed) return std::nullopt;
  const Json& person = *listed->person;
  std::string dept;
  if (const Json* departments = DictionaryValues::member(*listed->unit, "departments")) {
    for (const Json& department : *departments) {
      if (department.value("id", std::string()) == person.value("dept", std::string())) dept = department.value("name", "");
    }
  }
  const Json unitRecord = context.database.unit(listed->unitId).value_or(Json::object());
  return Json{{"uid", uid},
              {"puid", "p" + uid},
              {"name", person.value("name", "")},
              {"phone", person.value("phone", "")},
              {"email", person.value("email", "")},
              {"sex", person.value("sex", 2)},
              {"dept", dept},
              {"fid", listed->unitId},
              {"schoolname", unitRecord.value("name", "")},
              {"hiddenPhone", person.value("hiddenPhone", false)},
              {"hiddenEmail", person.value("hiddenEmail", false)}};
}

}  // namespace

// The user information of the group server (signed): any logged-in user may read a
// person's profile; the profile never carries a password.
void addUserRoutes(ServiceRoutes& routes) {
  routes.add("group", "/apis/user/getUser", ServiceRoutes::Signing::Required,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string session = context.sessionUser(request);
               if (session.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
               const std::string uid = request.queryValue("uid");
               if (uid.empty()) return ServiceAnswer::refusal(400, "uid is needed");
               Json object;
               if (const auto user = context.database.userById(uid)) {
                 object = serviceUserObject(*user, context);
                 object.erase("accountInfo");
                 // The me page's invitation code and QR row read it under this name.
                 object["inviteCode"] = user->profile.value("invitecode", "");
               } else if (auto person = userRoutesDirectoryPerson(context, uid)) {
                 object = std::move(*person);
               } else {
                 return ServiceAnswer::json({{"result", false}, {"errorMsg", "没有这个用户"}});
               }
               object["isShield"] = context.database.isShielded(session, uid);
               return ServiceAnswer::json({{"result", true}, {"msg", object}});
             });
  routes.add("user", "/apis/user/updateUser", ServiceRoutes::Signing::Required, userRoutesUpdateUser);
}
