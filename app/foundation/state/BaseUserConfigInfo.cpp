#include "app/foundation/state/BaseUserConfigInfo.h"

#include "app/foundation/state/UserInfoParser.h"
#include "app/foundation/state/AppState.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/net/HttpClient.h"

namespace {

std::shared_ptr<const User_Infor> currentUser() { return AppState::shared().userInfor(); }

// "homeConfig" of the code information when it is a dictionary, else null.
Json homeConfig(const User_Infor& user) {
  const Json* config = DictionaryValues::present(user.dictCodeInfo, "homeConfig");
  return config && config->is_object() ? *config : Json();
}

bool hasMembers(const Json& value) { return value.is_object() && !value.empty(); }

bool masksAllow(int64_t granted, int64_t required, bool loggedIn) {
  return loggedIn && (required & granted) == required;
}

}  // namespace

std::string BaseUserConfigInfo::getUserName() { return currentUser()->name; }

bool BaseUserConfigInfo::canReLoginSilently() {
  const std::string name = getUserName();
  return !name.empty() && name != User_Infor::kGuestName && getUserLoginErrorCode() != kNoReloginErrorCode;
}
std::string BaseUserConfigInfo::getUserPswd() { return currentUser()->pswd; }
std::string BaseUserConfigInfo::getUserInviteCode() { return currentUser()->inviteCode; }
int64_t BaseUserConfigInfo::getUserSexCode() { return currentUser()->sexCode; }
std::string BaseUserConfigInfo::getUserRealName() { return currentUser()->realName; }
std::string BaseUserConfigInfo::getUserNickName() { return currentUser()->nickName; }
std::string BaseUserConfigInfo::getUserPhoneNum() { return currentUser()->phoneNumber; }
std::string BaseUserConfigInfo::getUserMailaddres() { return currentUser()->mailAddress; }
std::string BaseUserConfigInfo::getUserHeadPicUrl() { return currentUser()->headPicUrl; }
std::string BaseUserConfigInfo::getUserFaculty() { return currentUser()->facultyName; }
std::string BaseUserConfigInfo::getUserFacility() { return currentUser()->facilityName; }
std::string BaseUserConfigInfo::getUserHomepageTitle() { return currentUser()->homepageTitle; }
int64_t BaseUserConfigInfo::getUserLoginID() { return currentUser()->loginId; }
int64_t BaseUserConfigInfo::getUserAccountType() { return currentUser()->acType; }
int32_t BaseUserConfigInfo::getCurrUserTypeCode() { return currentUser()->userTypeCode; }
int32_t BaseUserConfigInfo::getCurrLoginEventStatus() { return currentUser()->loginStatus; }
int64_t BaseUserConfigInfo::getUserLoginErrorCode() { return currentUser()->errorCode; }
std::string BaseUserConfigInfo::getUserImName() { return currentUser()->im_username; }
std::string BaseUserConfigInfo::getUserImPswd() { return currentUser()->im_password; }
bool BaseUserConfigInfo::mailaddresEditable() { return currentUser()->mailaddresEditable; }
bool BaseUserConfigInfo::phoneNumberEditable() { return currentUser()->phoneNumEditable; }

std::string BaseUserConfigInfo::getAreaIDString() { return kAreaId; }

std::string BaseUserConfigInfo::getUserUID() {
  auto user = currentUser();
  return user->uuid.empty() ? user->name : user->uuid;
}

std::string BaseUserConfigInfo::getppFidString() { return currentUser()->ppFidStr; }
std::string BaseUserConfigInfo::getrzFidString() { return currentUser()->rzFidStr; }
std::string BaseUserConfigInfo::getUserRightIDString() { return std::to_string(currentUser()->rightId); }

bool BaseUserConfigInfo::isUserAlreadyHadFacilityInfor() {
  const std::string& fid = currentUser()->ppFidStr;
  return !fid.empty() && fid != "0";
}

int64_t BaseUserConfigInfo::getShowDwtype() {
  auto user = currentUser();
  Json config = homeConfig(*user);
  return DictionaryValues::integer(config.is_object() ? config : user->dictCodeInfo, "dwtype");
}

int64_t BaseUserConfigInfo::getHomepagetype() {
  auto user = currentUser();
  Json config = homeConfig(*user);
  return DictionaryValues::integer(config.is_object() ? config : user->dictUnitConfig, "hometype");
}

std::optional<std::string> BaseUserConfigInfo::getHomepageWebLink() {
  auto user = currentUser();
  Json config = homeConfig(*user);
  return DictionaryValues::optionalText(config.is_object() ? config : user->dictUnitConfig, "weburl");
}

std::optional<std::string> BaseUserConfigInfo::getHomepageDisplayname() {
  Json config = homeConfig(*currentUser());
  if (!config.is_object()) return std::nullopt;
  return DictionaryValues::optionalText(config, "displayname");
}

bool BaseUserConfigInfo::isAuthorizedWithRequireLoignID(int64_t loginId) {
  auto user = currentUser();
  return masksAllow(user->loginId, loginId, user->bLogin);
}

bool BaseUserConfigInfo::isBoundedWithRequireAppLoignID(int64_t loginId) {
  auto user = currentUser();
  return masksAllow(user->boundId, loginId, user->bLogin);
}

std::optional<std::string> BaseUserConfigInfo::getAppKeyInAccountDictInfoWithAppLoginid(int64_t loginId) {
  if (loginId == 2) return kVeldoAccountKey;
  if (loginId == 1) return kOpacAccountKey;
  return std::nullopt;
}

std::optional<std::string> BaseUserConfigInfo::getNStringValueFromAccountDictInfoForKey(
    const std::string& key, const std::string& appKey) {
  const Json* account = DictionaryValues::present(currentUser()->dictAccountInfo, appKey);
  if (!account || !hasMembers(*account)) return std::nullopt;
  auto text = DictionaryValues::optionalText(*account, key);
  if (!text || text->empty()) return std::nullopt;
  return text;
}

namespace {

std::optional<std::string> accountMemberOfLoginId(const std::string& key, int64_t loginId) {
  auto appKey = BaseUserConfigInfo::getAppKeyInAccountDictInfoWithAppLoginid(loginId);
  if (!appKey) return std::nullopt;
  return BaseUserConfigInfo::getNStringValueFromAccountDictInfoForKey(key, *appKey);
}

}  // namespace

std::optional<std::string> BaseUserConfigInfo::getUserAccountNameWithAppLoignID(int64_t loginId) {
  return accountMemberOfLoginId("uname", loginId);
}

std::optional<std::string> BaseUserConfigInfo::getUserAccountPswdWithAppLoignID(int64_t loginId) {
  return accountMemberOfLoginId("pwd", loginId);
}

std::optional<std::string> BaseUserConfigInfo::getUserBoundURLStringWithAppLoignID(int64_t loginId) {
  return accountMemberOfLoginId("boundUrl", loginId);
}

std::optional<std::string> BaseUserConfigInfo::getAuthorizeURLStringWithAppLoignID(int64_t loginId) {
  return accountMemberOfLoginId("loginUrl", loginId);
}

Json BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey(const std::string& accountKey) {
  const Json* account = DictionaryValues::present(currentUser()->dictAccountInfo,
                                             accountKey.empty() ? kMainAccountKey : accountKey);
  return account ? *account : Json();
}

Json BaseUserConfigInfo::getLoginTipDictFromAccountInfoWithAppLoginid(int64_t loginId) {
  static const std::pair<const char*, const char*> kTips[] = {
      {"tiptitle", "提示：绑定账户后您才能使用此功能"},
      {"tipuname", "学号/借阅证号/邮箱/手机号"},
      {"tippwd", "密码"},
  };
  Json tips = Json::object();
  for (const auto& [key, fallback] : kTips) tips[key] = accountMemberOfLoginId(key, loginId).value_or(fallback);
  return tips;
}

std::optional<std::string> BaseUserConfigInfo::formattedAccountMember(const std::string& key,
                                                                      const std::string& appKey) {
  const Json* account = DictionaryValues::present(currentUser()->dictAccountInfo, appKey);
  if (!account || !hasMembers(*account)) return std::nullopt;
  return DictionaryValues::optionalText(*account, key).value_or("(null)");
}

bool BaseUserConfigInfo::authorizeUserWithRequireLoignID(int64_t loginId) {
  auto loginUrl = getAuthorizeURLStringWithAppLoignID(loginId);
  if (!loginUrl) return false;
  HttpResponse response = HttpClient::shared().send(HttpRequest(*loginUrl));
  if (response.statusCode != 200 || response.body.empty()) return false;

  // The reply is parsed into copies; only a reply the parser accepts replaces the
  // current records, so readers never see a half-filled user.
  AppState& app = AppState::shared();
  auto user = std::make_shared<User_Infor>(*app.userInfor());
  auto unit = std::make_shared<facility_Infor>(*app.facilityInfor());
  if (!UserInfoParser::parseUserInforInString(response.bodyText(), *user, *unit)) return false;
  app.setUserInfor(std::move(user));
  app.setFacilityInfor(std::move(unit));
  return true;
}
