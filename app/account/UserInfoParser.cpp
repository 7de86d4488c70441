#include "app/account/UserInfoParser.h"

#include "app/account/ReplyFields.h"

namespace {

constexpr int64_t kErrorCodeShowPage = -5;

void fillFromUserObject(const Json& msg, User_Infor& user, facility_Infor& unit) {
  using namespace ReplyFields;
  unit.facilityName = text(msg, "schoolname");
  user.rzFidStr = text(msg, "rzfid");
  unit.rzFidStr = user.rzFidStr;
  user.ppFidStr = text(msg, "fid");
  unit.ppFidStr = user.ppFidStr;
  user.homepageTitle = text(msg, "homepageTitle");
  user.inviteCode = text(msg, "invitecode");
  user.uuid = text(msg, "uid");
  if (auto name = text(msg, "uname"); !name.empty()) user.name = name;
  user.acType = integer(msg, "type");
  user.loginId = integer(msg, "loginId");
  user.rightId = integer(msg, "rights");
  user.boundId = integer(msg, "boundaccount");
  user.mainAccountType = integer(msg, "maintype");
  user.mailaddresEditable = user.mainAccountType == 2;
  user.phoneNumEditable = user.mainAccountType != 2;
  user.realName = text(msg, "name");
  user.nickName = text(msg, "nick");
  user.phoneNumber = text(msg, "phone");
  user.mailAddress = text(msg, "email");
  user.sexCode = integer(msg, "sex");
  user.headPicUrl = text(msg, "pic");
  user.facultyName = text(msg, "dept");
  user.facilityName = unit.facilityName;
  user.dictCodeInfo = nonEmptyObject(msg, "codeInfos");
  user.dictUnitConfig = nonEmptyObject(msg, "unitConfigInfo");

  Json accounts = nonEmptyObject(msg, "accountInfo");
  if (accounts.is_object()) {
    const Json im = accounts.value("imAccount", Json());
    user.im_username = text(im, "username");
    user.im_password = text(im, "password");
  } else {
    accounts = Json::object();
  }
  accounts[UserInfoParser::kMainAccountKey] = UserInfoParser::getMainAccountInforDictFromDict(msg);
  user.dictAccountInfo = std::move(accounts);
  user.errorCode = 0;
}

}  // namespace

bool UserInfoParser::parseUserInforInString(const std::string& reply, User_Infor& user,
                                            facility_Infor& unit, std::string* errorMessage) {
  auto parsed = parseJsonLenient(reply);
  if (!parsed || !parsed->is_object() || parsed->empty()) return false;
  const Json& root = *parsed;

  if (ReplyFields::integer(root, "result") != 1) {
    user.errorCode = ReplyFields::integer(root, "errorCode");
    auto msg = root.find("msg");
    if (user.errorCode == kErrorCodeShowPage && msg != root.end() && msg->is_object()) {
      user.dictErrorConfig = *msg;
    }
    auto text = ReplyFields::text(root, "errorMsg");
    if (!text.empty() && errorMessage) *errorMessage = text;
    return false;
  }

  auto msg = root.find("msg");
  if (msg == root.end() || !msg->is_object()) return true;
  fillFromUserObject(*msg, user, unit);
  return true;
}

Json UserInfoParser::getMainAccountInforDictFromDict(const Json& userObject) {
  Json copy = userObject.is_object() ? userObject : Json::object();
  copy.erase("accountInfo");
  return copy;
}
