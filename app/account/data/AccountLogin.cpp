#include "app/account/data/AccountLogin.h"

#include <regex>
#include <utility>

#include "app/account/data/AccountChatLogin.h"
#include "app/account/data/AccountNotifications.h"
#include "app/account/data/AccountStore.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/OldOpacUserConfiginfo.h"
#include "app/foundation/state/UserInfoParser.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/LoginSecrets.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"

int AccountLogin::accountKind(const std::string& account) {
  static const std::regex email("[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
  static const std::regex phone("1[0-9]{10}");
  if (std::regex_match(account, email)) return 2;
  if (std::regex_match(account, phone)) return 1;
  return 0;
}

void AccountLogin::start(Attempt attempt, std::function<void(const Outcome&)> done) {
  MainQueueReply::run(
      DispatchQueue::global(), [attempt] { return send(attempt); },
      [attempt, done = std::move(done)](Reply reply) {
        const Outcome outcome = finish(attempt, reply);
        if (done) done(outcome);
      });
}

AccountLogin::Reply AccountLogin::send(const Attempt& attempt) {
  UserAuthorityActions actions;
  Reply reply;
  if (attempt.loginType == kVerifyMode) {
    const int kind = accountKind(attempt.account);
    if (kind == 0) {
      reply.early = Result::NotAnAccount;
      return reply;
    }
    const loginResult verified = actions.verifyOrTiedBack(
        OldOpacUserConfiginfo::getOldOpacUserName().value_or(""), OldOpacUserConfiginfo::getOldOpacUserPswd().value_or(""),
        "1", "", OldOpacUserConfiginfo::getOldOpacUserFacilityID(), kind == 2 ? attempt.account : "",
        kind == 1 ? attempt.account : "", attempt.password);
    if (!verified.status) {
      reply.early = Result::TieBackFailed;
      return reply;
    }
    reply.result = actions.login(attempt.account, attempt.password);
  } else if (attempt.loginType == kBindMode) {
    reply.result = actions.bind(attempt.requestLoginID, attempt.unit.rzFidStr, attempt.unit.ppFidStr, attempt.account,
                                attempt.password, "");
  } else {
    reply.result = actions.login(attempt.account, attempt.password);
  }
  return reply;
}

AccountLogin::Outcome AccountLogin::finish(const Attempt& attempt, const Reply& reply) {
  Outcome outcome;
  if (reply.early) {
    outcome.result = *reply.early;
    return outcome;
  }
  const loginResult& result = reply.result;
  if (result.statusCode == -1001) {
    outcome.result = Result::TimedOut;
    return outcome;
  }
  if (!result.status || !result.htmlValue) {
    outcome.result = Result::Failed;
    return outcome;
  }
  // The reply goes into new records; they become the current ones on success only.
  outcome.user = AccountStore::copyOfCurrentUser();
  outcome.unit = std::make_shared<facility_Infor>(attempt.unit);
  if (!UserInfoParser::parseUserInforInString(*result.htmlValue, *outcome.user, *outcome.unit, &outcome.message)) {
    if (outcome.message.empty()) outcome.message = "解析返回状态码失败!";
    outcome.result = Result::Refused;
    AccountStore::keepRefusal(*outcome.user);
    return outcome;
  }
  if (NSUserDefaults::standardUserDefaults().boolForKey(kNeedPostUpdateUserKey))
    migrateOlderAccount(*outcome.user, *outcome.unit);
  publish(attempt, outcome.user, outcome.unit);
  outcome.result = Result::LoggedIn;
  return outcome;
}

void AccountLogin::migrateOlderAccount(User_Infor& user, facility_Infor& unit) {
  const std::string oldName = OldOpacUserConfiginfo::getOldOpacUserName().value_or("");
  const std::string oldPassword = OldOpacUserConfiginfo::getOldOpacUserPswd().value_or("");
  const std::string oldUnit = OldOpacUserConfiginfo::getOldOpacUserFacilityID();
  if (!user.dictAccountInfo.is_object()) user.dictAccountInfo = Json::object();
  Json& opac = user.dictAccountInfo[BaseUserConfigInfo::kOpacAccountKey];
  if (!opac.is_object()) opac = Json::object();
  opac["uname"] = oldName;
  opac["pwd"] = oldPassword;
  unit.rzFidStr = oldUnit;
  NSNotificationCenter::defaultCenter().postNotificationName(
      AccountNotifications::kUpdateUserDataForVersion7, nullptr,
      Json{{"oldUID", stringWithFormat("%@_%@", oldUnit, oldName)},
           {"newUID", user.uuid},
           {"description", stringWithFormat("岫阁升级7.0(%@1.0)保留原opac登录用户的个人数据", ConfigUtil::appClientName())},
           {"opacAccount", oldName}});
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.removeObjectForKey(OldOpacUserConfiginfo::kUserInfoKey);
  defaults.setBool(false, kNeedTiedBackKey);
  defaults.setBool(false, kNeedVerifyKey);
  defaults.setBool(false, kNeedPostUpdateUserKey);
}

void AccountLogin::publish(const Attempt& attempt, const std::shared_ptr<User_Infor>& user,
                           const std::shared_ptr<facility_Infor>& unit) {
  if (attempt.loginType != kBindMode) {
    // The user is known by the address or number the account was made with.
    if (user->mainAccountType == 1 && !user->mailAddress.empty()) {
      user->name = user->mailAddress;
    } else if (user->mainAccountType == 2 && !user->phoneNumber.empty()) {
      user->name = user->phoneNumber;
    } else {
      user->name = attempt.account;
    }
    user->pswd = attempt.password;
  }
  user->loginStatus = 0;
  AccountStore::publishLogin(user, std::make_shared<facility_Infor>(*unit));
  AccountChatLogin::start();
  AccountStore::storeUser(*user);
  AccountStore::storeUnit(*unit);
  VAVirOdezEd().logEventWithAppid("", "selectunit", "选择单位");
  VAVirOdezEd().logEventWithAppid("", "userlogin", "用户登录");
  AccountStore::bindPushInBackground();
}

AccountLogin::CodeReply AccountLogin::requestCode(const std::string& account) {
  const Json params{{"uname", account}, {"enc", LoginSecrets::codeDigest(account)}};
  const auto reply =
      BaseApi::httpGetWithUrl(ServiceHosts::urlForKey(ServiceHosts::kUserHostKey, kSendCodePath), params, true, true);
  return codeReplyOf(reply, reply || BaseAppConfigInfo::isNetWorkReachable());
}

AccountLogin::CodeReply AccountLogin::codeReplyOf(const std::optional<Json>& reply, bool reachable) {
  CodeReply code{false, "获取验证码出错，请稍后再试!"};
  if (!reply) {
    if (!reachable) code.text = "获取验证码出错，请检查网络连接后重试!";
  } else if (DictionaryValues::integer(*reply, "result") == 1) {
    code.sent = true;
    code.text = DictionaryValues::text(*reply, "msg");
  } else if (reply->contains("result") || reply->contains("errorMsg")) {
    const std::string refusal = DictionaryValues::text(*reply, "errorMsg");
    if (!refusal.empty()) code.text = refusal;
  }
  return code;
}
