#include "app/foundation/state/UserInfoParser.h"

#include "app/foundation/LoginSecrets.h"
#include "app/foundation/QMDESEncrypt.h"
#include "platform/core/DictionaryValues.h"

namespace {

constexpr int64_t kErrorCodeShowPage = -5;

void fillFromUserObject(const Json& msg, User_Infor& user, facility_Infor& unit) {
  using V = DictionaryValues;
  unit.facilityName = V::text(msg, "schoolname");
  user.rzFidStr = V::text(msg, "rzfid");
  unit.rzFidStr = user.rzFidStr;
  user.ppFidStr = V::text(msg, "fid");
  unit.ppFidStr = user.ppFidStr;
  user.homepageTitle = V::text(msg, "homepageTitle");
  user.inviteCode = V::text(msg, "invitecode");
  user.uuid = V::text(msg, "uid");
  if (auto name = V::text(msg, "uname"); !name.empty()) user.name = name;
  user.acType = V::integer(msg, "type");
  user.loginId = V::integer(msg, "loginId");
  user.rightId = V::integer(msg, "rights");
  user.boundId = V::integer(msg, "boundaccount");
  user.mainAccountType = V::integer(msg, "maintype");
  user.mailaddresEditable = user.mainAccountType == 2;
  user.phoneNumEditable = user.mainAccountType != 2;
  user.realName = V::text(msg, "name");
  user.nickName = V::text(msg, "nick");
  user.phoneNumber = V::text(msg, "phone");
  user.mailAddress = V::text(msg, "email");
  user.sexCode = V::integer(msg, "sex");
  user.headPicUrl = V::text(msg, "pic");
  user.facultyName = V::text(msg, "dept");
  user.facilityName = unit.facilityName;
  user.dictCodeInfo = V::nonEmptyObject(msg, "codeInfos");
  user.dictUnitConfig = V::nonEmptyObject(msg, "unitConfigInfo");

  Json accounts = V::nonEmptyObject(msg, "accountInfo");
  if (accounts.is_object()) {
    const Json im = accounts.value("imAccount", Json());
    user.im_username = V::text(im, "username");
    user.im_password = V::text(im, "password");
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

  if (DictionaryValues::integer(root, "result") != 1) {
    user.errorCode = DictionaryValues::integer(root, "errorCode");
    auto msg = root.find("msg");
    if (user.errorCode == kErrorCodeShowPage && msg != root.end() && msg->is_object()) {
      user.dictErrorConfig = *msg;
    }
    auto text = DictionaryValues::text(root, "errorMsg");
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

bool UserInfoParser::parseUserThirdAccountInforInString(const std::string& reply, User_Infor& user,
                                                        facility_Infor& unit, std::string* errorMessage,
                                                        int64_t& resultCode) {
  (void)unit;
  auto parsed = parseJsonLenient(reply);
  if (!parsed || !parsed->is_object() || parsed->empty()) return false;
  const Json& root = *parsed;
  resultCode = DictionaryValues::integer(root, "result");
  const std::string message = DictionaryValues::text(root, resultCode == 1 ? "msg" : "errorMsg");
  if (!message.empty() && errorMessage) *errorMessage = message;
  if (resultCode != 1) return false;
  auto data = root.find("data");
  if (data != root.end() && data->is_object()) {
    user.name = DictionaryValues::text(*data, "uname");
    user.pswd = QMDESEncrypt::DecryptUseDesWithEncStr(DictionaryValues::text(*data, "pwd"), LoginSecrets::loginKey())
                    .value_or("");
  }
  return true;
}
