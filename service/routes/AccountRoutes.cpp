#include <cstdint>
#include <optional>
#include <string>

#include "platform/crypto/Md5.h"
#include "platform/crypto/SecureRandom.h"
#include "service/PasswordHash.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/routes/CourseSamples.h"
#include "service/ServiceSettings.h"
#include "service/routes/ImageCodes.h"
#include "service/routes/ServiceCipher.h"
#include "service/routes/ServiceUserObject.h"

namespace {

constexpr int kAccountNoSession = 2;
constexpr int kAccountBindFirst = -2;
constexpr long long kLibraryLoginId = 1;
constexpr const char* kBindPath = "/apis/login/bindAccount.do";

ServiceAnswer accountNeedsLogin() { return ServiceAnswer::refusal(200, "请先登录", kAccountNoSession); }

std::optional<ServiceDatabase::User> accountSessionUser(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  return uid.empty() ? std::nullopt : context.database.userById(uid);
}

long long accountNumber(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return 0;
  if (it->is_number_integer()) return it->get<long long>();
  if (it->is_string()) {
    try {
      return std::stoll(it->get<std::string>());
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

// A decimal parameter; nothing unless the whole text is digits (at most 9).
std::optional<long long> accountDecimal(const std::string& text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoll(text);
}

std::string accountUnitText(ServiceContext& context, const std::string& unitId, const char* key) {
  const Json unit = context.database.unit(unitId).value_or(Json::object());
  const auto it = unit.find(key);
  return it != unit.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool accountHasBound(const ServiceDatabase::User& user, long long loginId, const std::string& unitId) {
  return (accountNumber(user.profile, "boundaccount") & loginId) == loginId && user.unitId == unitId;
}

// The demonstration codes whose answers lead elsewhere than a unit: the code
// information (2), a login again (3), one more field (4), a hosted page (5), the
// user's own page (6), a device to log out (-3) and an account problem (-4).
std::optional<Json> accountOtherCodeAnswer(const std::string& typed, const std::string& uid, ServiceContext& context) {
  const std::string mobile = "http://" + context.settings.hostOf("mobile");
  if (typed == "CLUB2026")
    return Json{{"result", 2}, {"msg", "加入成功"}, {"data", {{"codeName", "青川大学读书会"}, {"homeType", 1}}}};
  if (typed == "RELOGIN26") return Json{{"result", 3}};
  if (typed == "FIELD2026") return Json{{"result", 4}, {"data", {{"des", "请补充您的学号"}, {"field", "学号"}}}};
  if (typed == "PAGE2026")
    return Json{{"result", 5}, {"data", {{"url", mobile + "/other/process"}, {"toolbarType", 1}}}};
  if (typed == "HOME2026") return Json{{"result", 6}, {"data", {{"bizType", 1}, {"params", {{"uid", uid}}}}}};
  if (typed == "LOGOUT26") return Json{{"result", 0}, {"errorCode", -3}, {"errorMsg", ""}};
  if (typed == "ACCOUNT26") return Json{{"result", 0}, {"errorCode", -4}, {"errorMsg", ""}};
  return std::nullopt;
}

// "/apis/right/verifyIncode.jspx" (signed): a code of the user's own kind is taken
// at once and joins the user's list of codes as the active one; a code that needs a library card not bound yet answers -2 with what the
// binding needs.
ServiceAnswer verifyInviteCode(const ServiceRequest& request, ServiceContext& context) {
  auto user = accountSessionUser(request, context);
  if (!user) return accountNeedsLogin();
  const std::string typed = request.queryValue("invitecode");
  if (typed.empty()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "请输入邀请码"}});
  if (auto other = accountOtherCodeAnswer(typed, user->uid, context)) return ServiceAnswer::json(*other);
  const auto code = context.database.inviteCode(typed);
  if (!code) return ServiceAnswer::refusal(200, "邀请码无效，请核对后重新输入");
  if (code->loginId != 0 && !accountHasBound(*user, code->loginId, code->unitId)) {
    Json answer = {{"result", 0},
                   {"errorCode", kAccountBindFirst},
                   {"errorMsg", "请先绑定借阅证"},
                   {"msg",
                    {{"loginid", code->loginId},
                     {"newrzfid", accountUnitText(context, code->unitId, "rzfid")},
                     {"newfid", code->unitId},
                     {"invitecode", code->code},
                     {"newfname", accountUnitText(context, code->unitId, "name")}}}};
    return ServiceAnswer::json(answer);
  }
  user->unitId = code->unitId;
  user->profile["invitecode"] = code->code;
  if (!context.database.updateUser(*user)) return ServiceAnswer::refusal(500, "cannot store the code");
  context.database.acceptInviteCode(user->uid, code->code, context.now());
  return ServiceAnswer::json({{"result", 1}, {"msg", code->message}});
}

// The bind address of the login reply (single-sign-on host): the library card of
// the code's unit, checked against its hash, is bound to the session's user, who
// moves to that unit with the code; the answer is a login reply.
ServiceAnswer bindAccount(const ServiceRequest& request, ServiceContext& context) {
  auto user = accountSessionUser(request, context);
  if (!user) return accountNeedsLogin();
  const auto loginId = accountDecimal(request.queryValue("loginid"));
  if (!loginId || *loginId != kLibraryLoginId) return ServiceAnswer::refusal(400, "only library cards are bound here");
  const std::string unitId = request.queryValue("ppfid");
  if (!context.database.unit(unitId) || accountUnitText(context, unitId, "rzfid") != request.queryValue("rzfid")) {
    return ServiceAnswer::refusal(200, "单位信息有误");
  }
  const auto code = request.hasQuery("invitecode") ? context.database.inviteCode(request.queryValue("invitecode"))
                                                   : std::nullopt;
  if (request.hasQuery("invitecode") && (!code || code->unitId != unitId || code->loginId != *loginId)) {
    return ServiceAnswer::refusal(200, "邀请码无效，请核对后重新输入");
  }
  const auto card = context.database.libraryAccount(unitId, request.queryValue("uname"));
  const auto password = serviceDesHexDecrypt(request.queryValue("pwd"), context.settings.loginKey);
  // An unknown card costs as much as a wrong password.
  const std::string hash = card ? card->passwordHash : PasswordHash::make("", PasswordHash::kIterations);
  if (!password || !PasswordHash::verify(*password, hash) || !card) {
    return ServiceAnswer::refusal(200, "借阅证号或密码错误", 1);
  }
  user->unitId = unitId;
  Json& profile = user->profile;
  profile["boundaccount"] = accountNumber(profile, "boundaccount") | *loginId;
  profile["loginId"] = accountNumber(profile, "loginId") | *loginId;
  if (code) profile["invitecode"] = code->code;
  if (!profile.contains("accountInfo") || !profile["accountInfo"].is_object()) profile["accountInfo"] = Json::object();
  profile["accountInfo"]["qm_opac"] = {{"uname", card->card}, {"name", card->name}};
  profile["homepageTitle"] = accountUnitText(context, unitId, "name");
  if (!context.database.updateUser(*user)) return ServiceAnswer::refusal(500, "cannot store the binding");
  if (code) context.database.acceptInviteCode(user->uid, code->code, context.now());
  return ServiceAnswer::json({{"result", 1}, {"msg", serviceLoginUserObject(*user, context)}});
}

// Whether the password server's "name" is the account's own: its user name in any
// case, or the e-mail address or phone number it logs in with (the client keeps
// whichever the login brought as the account name).
bool isOwnAccountName(const std::string& name, const ServiceDatabase::User& user) {
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
  };
  const Json& profile = user.profile;
  return lower(name) == lower(user.username) || name == profile.value("email", "") || name == profile.value("phone", "");
}

// "/api/renew-pwd" of the password server: the session's own account only; with
// "pwd" the old password must match.
ServiceAnswer renewPassword(const ServiceRequest& request, ServiceContext& context) {
  auto user = accountSessionUser(request, context);
  if (!user) return ServiceAnswer::json({{"result", 0}, {"mes", "请先登录"}});
  if (!isOwnAccountName(request.queryValue("name"), *user)) {
    return ServiceAnswer::json({{"result", 0}, {"mes", "只能修改自己的密码"}});
  }
  const std::string key = context.database.accountKey("renewPasswordKey");
  const auto fresh = serviceDesHexDecrypt(request.queryValue("newPwd"), key);
  if (!fresh || fresh->empty()) return ServiceAnswer::json({{"result", 0}, {"mes", "新密码不能为空"}});
  if (request.hasQuery("pwd")) {
    const auto old = serviceDesHexDecrypt(request.queryValue("pwd"), key);
    if (!old || !PasswordHash::verify(*old, user->passwordHash)) {
      return ServiceAnswer::json({{"result", 0}, {"mes", "原密码错误"}});
    }
  }
  user->passwordHash = PasswordHash::make(*fresh);
  if (user->passwordHash.empty() || !context.database.updateUser(*user)) {
    return ServiceAnswer::json({{"result", 0}, {"mes", "保存失败，请稍后再试"}});
  }
  return ServiceAnswer::json({{"result", 1}, {"mes", request.hasQuery("pwd") ? "密码修改成功！" : "密码设置成功！"}});
}

ServiceAnswer privacyList(const ServiceRequest& request, ServiceContext& context) {
  if (context.sessionUser(request).empty()) return accountNeedsLogin();
  const std::string uid = request.queryValue("uid");
  if (uid.empty()) return ServiceAnswer::refusal(400, "uid is needed");
  if (!context.database.userById(uid)) return ServiceAnswer::refusal(200, "没有这个用户");
  return ServiceAnswer::json({{"result", 1}, {"msg", context.database.privacyItems(uid)}});
}

ServiceAnswer privacyFlip(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return accountNeedsLogin();
  if (request.queryValue("uid") != uid) return ServiceAnswer::refusal(403, "只能修改自己的隐私设置");
  const auto code = accountDecimal(request.queryValue("code"));
  const auto type = accountDecimal(request.queryValue("type"));
  if (!code || !type) return ServiceAnswer::refusal(400, "code and type are needed");
  if (!context.database.flipPrivacy(uid, *type, *code)) return ServiceAnswer::refusal(200, "没有这项设置");
  return ServiceAnswer::json({{"result", 1}, {"msg", "设置成功"}});
}

ServiceAnswer shieldNotes(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return accountNeedsLogin();
  if (request.queryValue("uid") != uid) return ServiceAnswer::refusal(403, "只能修改自己的设置");
  const std::string status = request.queryValue("status");
  if (status != "0" && status != "1") return ServiceAnswer::refusal(400, "status is 0 or 1");
  const std::string suids = request.queryValue("suids");
  size_t start = 0;
  while (start <= suids.size()) {
    const size_t comma = std::min(suids.find(',', start), suids.size());
    const std::string suid = suids.substr(start, comma - start);
    if (!suid.empty() && suid != uid) context.database.setShielded(uid, suid, status == "1");
    start = comma + 1;
  }
  return ServiceAnswer::json({{"result", 1}, {"msg", "操作成功"}});
}

// The SMS code of the mobile site: a phone of "1" and ten digits is accepted (no
// message leaves the machine).
ServiceAnswer sendCheckCode(const ServiceRequest& request, ServiceContext&) {
  const std::string phone = request.queryValue("userinfo.phone");
  if (phone.size() != 11 || phone[0] != '1' || phone.find_first_not_of("0123456789") != std::string::npos) {
    return ServiceAnswer::refusal(400, "手机号格式不正确");
  }
  return ServiceAnswer::json({{"result", 1}, {"msg", "验证码已发送"}});
}

// 3 by 5 dots of the digits 0 to 9, a row per 3 bits.
constexpr uint16_t kCodeDigitRows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

void codeImagePut32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// "/vImage.jsp" of the library web site: four random digits in an 80 by 30 BMP; the
// cookie it sets names the code, which a delivery must bring back.
ServiceAnswer codeImage(const ServiceRequest&, ServiceContext& context) {
  constexpr int kWidth = 80, kHeight = 30, kScale = 4, kRowBytes = kWidth * 3;
  uint8_t digits[4];
  SecureRandom::fill(digits, sizeof digits);
  if (context.codeDigit)
    for (uint8_t& digit : digits) digit = static_cast<uint8_t>(context.codeDigit() % 10);
  std::string pixels(static_cast<size_t>(kRowBytes * kHeight), static_cast<char>(0xf4));
  for (int d = 0; d < 4; ++d) {
    const auto& rows = kCodeDigitRows[digits[d] % 10];
    const int left = 8 + d * 18, top = 5;
    for (int y = 0; y < 5 * kScale; ++y) {
      for (int x = 0; x < 3 * kScale; ++x) {
        if (!((rows[y / kScale] >> (2 - x / kScale)) & 1)) continue;
        const int row = kHeight - 1 - (top + y);  // bottom-up rows
        char* pixel = &pixels[static_cast<size_t>(row * kRowBytes + (left + x) * 3)];
        pixel[0] = static_cast<char>(0x8a);  // blue, green, red
        pixel[1] = static_cast<char>(0x4a);
        pixel[2] = static_cast<char>(0x1f);
      }
    }
  }
  std::string bmp = "BM";
  codeImagePut32(bmp, static_cast<uint32_t>(54 + pixels.size()));
  codeImagePut32(bmp, 0);
  codeImagePut32(bmp, 54);
  codeImagePut32(bmp, 40);
  codeImagePut32(bmp, kWidth);
  codeImagePut32(bmp, kHeight);
  bmp += std::string("\x01\x00\x18\x00", 4);  // one plane, 24 bits
  codeImagePut32(bmp, 0);
  codeImagePut32(bmp, static_cast<uint32_t>(pixels.size()));
  for (int i = 0; i < 4; ++i) codeImagePut32(bmp, 0);
  ServiceAnswer answer;
  answer.contentType = "image/bmp";
  answer.body = bmp + pixels;
  answer.headers.emplace_back("Cache-Control", "no-store");
  std::string code;
  for (uint8_t digit : digits) code += static_cast<char>('0' + digit % 10);
  const std::string token = SecureRandom::uuidString();
  ImageCodes::remember(token, code);
  answer.headers.emplace_back("Set-Cookie", std::string(ImageCodes::kCookieName) + "=" + token + "; Path=/");
  return answer;
}

}  // namespace

Json serviceLoginUserObject(const ServiceDatabase::User& user, ServiceContext& context) {
  Json object = serviceUserObject(user, context);
  Json& accounts = object["accountInfo"];
  if (!accounts.is_object()) accounts = Json::object();
  Json& library = accounts["qm_opac"];
  if (!library.is_object()) library = Json::object();
  const Json tips = parseJsonLenient(context.database.accountKey("libraryAccountTips")).value_or(Json::object());
  if (tips.is_object()) {
    for (const auto& [key, value] : tips.items()) library[key] = value;
  }
  library["boundUrl"] = "http://" + context.settings.hostOf("sso") + kBindPath +
                        "?loginid=1&uname=${uname}&pwd=${pwd}&rzfid=${rzfid}&ppfid=${ppfid}";
  // A user with a course account gets its id and role ("1" a teacher, "3" a student).
  const Json& courseUser = courseSamples()["users"].value("v-" + user.uid, Json::object());
  if (!courseUser.empty())
    accounts["qm_veldo"] = {{"uid", "v-" + user.uid}, {"roleid", courseUser.value("role", "") == "teacher" ? "1" : "3"}};
  return object;
}

// Invitation codes (apps), the library-card binding (single sign-on), the password
// server, the privacy items (user service), note hiding (group service), and the
// SMS and image codes of the profile dialog (mobile and library sites).
// "/api/boolean-modified" (password host): whether the session's own account has a
// password yet (1) or not (0), checked against "enc" (the lower-case MD5 of the name
// and the shared salt); another user's name, or a wrong "enc", answers 2 with "mes".
ServiceAnswer accountNameCheck(const ServiceRequest& request, ServiceContext& context) {
  auto user = accountSessionUser(request, context);
  if (!user) return ServiceAnswer::json({{"result", 2}, {"mes", "请先登录"}});
  const std::string name = request.queryValue("name");
  const std::string salt = context.database.accountKey("passwordCheckSalt");
  if (salt.empty() || request.queryValue("enc") != Md5::hex(name + salt)) {
    return ServiceAnswer::json({{"result", 2}, {"mes", "校验失败"}});
  }
  if (!isOwnAccountName(name, *user)) return ServiceAnswer::json({{"result", 2}, {"mes", "只能修改自己的密码"}});
  return ServiceAnswer::json({{"result", user->passwordHash.empty() ? 0 : 1}});
}

void addAccountRoutes(ServiceRoutes& routes) {
  const auto signedRoute = ServiceRoutes::Signing::Required;
  const auto plain = ServiceRoutes::Signing::None;
  routes.add("apps", "/apis/right/verifyIncode.jspx", signedRoute, verifyInviteCode);
  routes.add("sso", kBindPath, plain, bindAccount);
  routes.add("password", "/api/renew-pwd", plain, renewPassword);
  routes.add("password", "/api/boolean-modified", plain, accountNameCheck);
  routes.add("user", "/apis/user/getUserRights", signedRoute, privacyList);
  routes.add("user", "/apis/user/updateUserRights", signedRoute, privacyFlip);
  routes.add("group", "/apis/user/updateShieldingUser", signedRoute, shieldNotes);
  routes.add("mobile", "/apis/user/sendCheckCode.jspx", plain, sendCheckCode);
  routes.add("library", "/vImage.jsp", plain, codeImage);
}
