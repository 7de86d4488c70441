#include "app/webapp/WebAppLoginCommands.h"

#include <string>

#include "app/account/AccountChatLogin.h"
#include "app/account/AccountNotifications.h"
#include "app/account/AccountStore.h"
#include "app/account/UserReLogin.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/webapp/WebPageTrust.h"
#include "app/webapp/WebAppCommandTable.h"
#include "app/webapp/WebAppViewController.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWebView.h"

namespace web_app_login_detail {

std::string accountKeyOf(const Json& userInfo) {
  return userInfo.is_object() ? DictionaryValues::text(userInfo, "accountKey") : std::string();
}

int64_t loginIdOfAccount(const Json& account) {
  return account.is_object() ? DictionaryValues::integer(account, "loginId") : 0;
}

Json loggedInAnswer(const std::string& accountKey) { return Json{{"status", "1"}, {"accountKey", accountKey}}; }

void storeNextAction(WebAppViewController& host, int64_t loginId, const Json& userInfo) {
  host.setNextNotificationDict(Json{{WebAppViewController::kNextNotificationNameKey, WebAppCommandTable::kLogin},
                                    {WebAppViewController::kNextLoginIdKey, loginId},
                                    {WebAppViewController::kNextUserInfoKey, userInfo}});
}

std::weak_ptr<WebAppViewController> weakHost(WebAppViewController& host) {
  return std::static_pointer_cast<WebAppViewController>(host.sharedController());
}

}  // namespace web_app_login_detail

using namespace web_app_login_detail;

void WebAppLoginCommands::install() {
  static const bool installed = [] {
    reinstall();
    return true;
  }();
  (void)installed;
}

void WebAppLoginCommands::reinstall() {
  using T = WebAppCommandTable;
  T::setHandler(T::kLoginStatus, [](WebAppViewController& h, const Json& u) { h.feedBackLoginStatusWithInfor(u); });
  T::setHandler(T::kLogin, [](WebAppViewController& h, const Json& u) { h.triggerLoginEventWithInfor(u); });
  T::setHandler(T::kThirdLogin, [](WebAppViewController& h, const Json& u) { h.triggerThirdLoginEventWithInfor(u); });
  T::setHandler(T::kGetUserinfo, [](WebAppViewController& h, const Json& u) { h.feedBackAccountInforWithInfor(u); });
}

bool WebAppViewController::getLoginStatus() const { return BaseUserConfigInfo::getCurrUserTypeCode() == 1; }

void WebAppViewController::showLoginComponent() {
  AccountNotifications::post(AccountNotifications::kToPresentUserLoginComponent);
}

bool WebAppViewController::pageIsOnServiceHost() const {
  return webView() && WebPageTrust::isServiceHost(webView()->mainDocumentURL());
}

void WebAppViewController::feedBackLoginStatusWithInfor(const Json& userInfo) {
  const std::string accountKey = accountKeyOf(userInfo);
  const Json account = BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey(accountKey);
  int64_t loginId = 0;
  if (account.is_object()) {
    loginId = loginIdOfAccount(account);
  } else if (userInfo.is_object()) {
    loginId = DictionaryValues::integer(userInfo, "loginId");
  }
  postToPage(WebAppCommandTable::kLoginStatus,
             Json{{"status", BaseUserConfigInfo::isAuthorizedWithRequireLoignID(loginId) ? "1" : "0"},
                  {"accountKey", accountKey}});
}

void WebAppViewController::triggerLoginEventWithInfor(const Json& userInfo) {
  const std::string accountKey = accountKeyOf(userInfo);
  const int64_t loginId = loginIdOfAccount(BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey(accountKey));
  auto weak = weakHost(*this);

  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    if (loginId != 0 && BaseUserConfigInfo::getUserInviteCode().empty()) {
      storeNextAction(*this, loginId, userInfo);
      dismissMessageView();
      return AccountNotifications::post(AccountNotifications::kUserInviteCode, static_cast<long long>(loginId));
    }
    if (!BaseUserConfigInfo::isBoundedWithRequireAppLoignID(loginId)) {
      storeNextAction(*this, loginId, userInfo);
      dismissMessageView();
      return AccountNotifications::post(AccountNotifications::kToPresentUserLoginComponent,
                                        static_cast<long long>(loginId));
    }
    if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(loginId)) {
      dismissMessageView();
      return postToPage(WebAppCommandTable::kLogin, loggedInAnswer(accountKey));
    }
    showMessage(WebAppLoginCommands::kLoggingInText);
    MainQueueReply::run(
        DispatchQueue::global(DispatchQueue::Priority::High),
        [loginId]() -> bool { return BaseUserConfigInfo::authorizeUserWithRequireLoignID(loginId); },
        [weak, accountKey](bool succeeded) {
          auto host = weak.lock();
          if (!host) return;
          host->dismissMessageView();
          if (succeeded) return host->postToPage(WebAppCommandTable::kLogin, loggedInAnswer(accountKey));
          host->displayMessageAtBottom(WebAppLoginCommands::kLoginFailedText);
        });
    return;
  }

  if (BaseUserConfigInfo::getCurrLoginEventStatus() == 1) {
    return displayMessageAtBottom(WebAppLoginCommands::kLoggingInText);
  }
  if (BaseUserConfigInfo::canReLoginSilently()) {
    showMessage(WebAppLoginCommands::kLoggingInText);
    UserReLogin::start([weak, accountKey](bool succeeded) {
      auto host = weak.lock();
      if (!host) return;
      if (succeeded) {
        host->dismissMessageWithNoAnimate();
        return host->postToPage(WebAppCommandTable::kLogin, loggedInAnswer(accountKey));
      }
      host->displayMessageAtBottom(WebAppLoginCommands::kLoginFailedText);
    });
    return;
  }
  storeNextAction(*this, loginId, userInfo);
  AccountNotifications::post(AccountNotifications::kToPresentUserLoginComponent, static_cast<long long>(loginId));
}

void WebAppViewController::triggerThirdLoginEventWithInfor(const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const std::string loginUrl = DictionaryValues::text(userInfo, "loginUrl");
  if (Strings::utf16Length(loginUrl) < 6 || !pageIsOnServiceHost() || !WebPageTrust::isServiceHost(loginUrl)) return;
  showMessage(WebAppLoginCommands::kLoggingInText);
  auto weak = weakHost(*this);
  UserReLogin::startWithUrl(loginUrl, [weak](bool succeeded) {
    auto host = weak.lock();
    if (!succeeded) {
      if (host) host->displayMessageAtBottom(WebAppLoginCommands::kLoginFailedText);
      return;
    }
    if (host) host->dismissMessageWithNoAnimate();
    AccountStore::storeCurrentUserAndUnit();
    AccountChatLogin::start();
    AccountNotifications::post(AccountNotifications::kUserLoginDismiss, true);
    if (!host) return;
    auto* stack = host->navigationController();
    const bool presented = host->presentingViewController() || (stack && stack->presentingViewController());
    if (presented) {
      UIViewController* shown = stack ? static_cast<UIViewController*>(stack) : host.get();
      shown->dismissViewControllerAnimated(true, [] { AccountNotifications::post(AccountNotifications::kUserDidChanged); });
    } else if (stack && stack->viewControllers().size() >= 2) {
      AccountNotifications::post(AccountNotifications::kUserDidChanged);
      stack->popToRootViewControllerAnimated(true);
    }
  });
}

void WebAppViewController::feedBackAccountInforWithInfor(const Json& userInfo) {
  if (!pageIsOnServiceHost()) return;
  postToPage(WebAppCommandTable::kGetUserinfo,
             BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey(accountKeyOf(userInfo)));
}
