#include "app/shell/HomePageLogin.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/webapp/data/WebPageTrust.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace home_page_login_detail {

bool sent(const Json& dict, const std::string& key) { return dict.is_object() && dict.contains(key); }

}  // namespace home_page_login_detail

void HomePageLogin::rememberPageCommand(int64_t loginId, const Json& userInfo) {
  nextNotificationDict_ = Json{{WebAppViewController::kNextNotificationNameKey, kLogin},
                               {WebAppViewController::kNextLoginIdKey, loginId}};
  if (!userInfo.is_null()) nextNotificationDict_[WebAppViewController::kNextUserInfoKey] = userInfo;
}

void HomePageLogin::answerLogin(const std::string& accountKey, bool keySent) const {
  Json answer{{"status", "1"}};
  if (keySent) answer["accountKey"] = accountKey;
  if (host_.postToPage) host_.postToPage(kLogin, answer);
}

void HomePageLogin::triggerLoginEventWithInfor(const Json& userInfo) {
  namespace d = home_page_login_detail;
  const std::string key = DictionaryValues::text(userInfo, "accountKey");
  const bool keySent = d::sent(userInfo, "accountKey");
  const Json account = BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey(key);
  const int64_t n = account.is_object() ? DictionaryValues::integer(account, "loginId") : 0;
  if (!host_.requireLogin) return;
  FunctionAccessGate::Request request;
  request.loginId = n;
  const std::weak_ptr<HomePageLogin> weak = weak_from_this();
  request.open = [weak, key, keySent] {
    if (const auto login = weak.lock()) login->answerLogin(key, keySent);
  };
  request.remember = [weak, n, userInfo] {
    if (const auto login = weak.lock()) login->rememberPageCommand(n, userInfo);
  };
  host_.requireLogin(std::move(request));
}

void HomePageLogin::dealWithNextJSEvent() {
  if (!nextNotificationDict_.is_object() || nextNotificationDict_.empty()) return;
  const int64_t n = DictionaryValues::integer(nextNotificationDict_, WebAppViewController::kNextLoginIdKey);
  if (!FunctionAccessGate::isReadyFor(n)) {
    clearNextJSEvent();
    return;
  }
  const std::string name =
      DictionaryValues::text(nextNotificationDict_, WebAppViewController::kNextNotificationNameKey);
  const Json userInfo = nextNotificationDict_.value(WebAppViewController::kNextUserInfoKey, Json());
  if (host_.replay) host_.replay(name, userInfo);
}

void HomePageLogin::feedBackLoginStatusWithInfor(const Json& userInfo) {
  namespace d = home_page_login_detail;
  const std::string key = DictionaryValues::text(userInfo, "accountKey");
  const Json account = BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey(key);
  int64_t n = 0;
  if (account.is_object() && !account.empty()) n = DictionaryValues::integer(account, "loginId");
  else if (userInfo.is_object()) n = DictionaryValues::integer(userInfo, "loginId");
  Json answer{{"status", BaseUserConfigInfo::isAuthorizedWithRequireLoignID(n) ? "1" : "0"}};
  if (d::sent(userInfo, "accountKey")) answer["accountKey"] = key;
  if (host_.postToPage) host_.postToPage(kLoginStatus, answer);
}

void HomePageLogin::feedBackAccountInforWithInfor(const Json& userInfo) {
  // Account data only for pages of the service's own hosts (exact host, or a
  // suffix at a dot), never for a page of any other host.
  if (!host_.pageAddress || !WebPageTrust::isServiceHost(host_.pageAddress())) return;
  const std::string key = DictionaryValues::text(userInfo, "accountKey");
  const Json account = BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey(key);
  if (host_.postToPage) host_.postToPage(kGetUserInfo, account.is_null() ? Json::object() : account);
}
