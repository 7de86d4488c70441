/*
 * Answers a page's questions about the login and takes it through the steps a login still needs.
 * An account key names an account, whose login id decides what is required. When a step needs
 * another screen, the command is stored in the host's next-command slot before the notification
 * for that screen is posted. Work that finishes later holds the host weakly and posts its answer
 * only if the host still exists. The third-party login and the account details are served only to
 * pages on a service host.
 */
#include "app/webapp/screens/WebAppLoginCommands.h"

#include <string>

#include "app/account/data/AccountChatLogin.h"
#include "app/account/data/AccountNotifications.h"
#include "app/account/data/AccountStore.h"
#include "app/account/data/UserReLogin.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/webapp/data/WebPageTrust.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppViewController.h"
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

// An unknown account gives 0, which the callers use for a login with no particular account
// required.
int64_t loginIdOfAccount(const Json& account) {
  return account.is_object() ? DictionaryValues::integer(account, "loginId") : 0;
}

Json loggedInAnswer(const std::string& accountKey) { return Json{{"status", "1"}, {"accountKey", accountKey}}; }

// Keeps the whole command, with its login id and the page's own data, so that it can be taken up
// again after the screen the user is sent to.
void storeNextAction(WebAppViewController& host, int64_t loginId, const Json& userInfo) {
  host.nextCommand().set(Json{{WebAppViewController::kNextNotificationNameKey, WebAppCommandTable::kLogin},
                              {WebAppViewController::kNextLoginIdKey, loginId},
                              {WebAppViewController::kNextUserInfoKey, userInfo}});
}

// For callbacks that may come after the host has gone; they must lock it and stop when that gives
// null.
std::weak_ptr<WebAppViewController> weakHost(WebAppViewController& host) {
  return std::static_pointer_cast<WebAppViewController>(host.sharedController());
}

}  // namespace web_app_login_detail

using namespace web_app_login_detail;

void WebAppLoginCommands::install() { WebAppCommandTable::installOnce<&WebAppLoginCommands::reinstall>(); }

void WebAppLoginCommands::reinstall() {
  using T = WebAppCommandTable;
  T::setHandler(T::kLoginStatus, &feedBackLoginStatusWithInfor);
  T::setHandler(T::kLogin, &triggerLoginEventWithInfor);
  T::setHandler(T::kThirdLogin, &triggerThirdLoginEventWithInfor);
  T::setHandler(T::kGetUserinfo, &feedBackAccountInforWithInfor);
}

bool WebAppLoginCommands::getLoginStatus() { return BaseUserConfigInfo::getCurrUserTypeCode() == 1; }

void WebAppLoginCommands::showLoginComponent() {
  AccountNotifications::post(AccountNotifications::kToPresentUserLoginComponent);
}

// Judged by the main document's address; a host without a web view counts as not on a service
// host.
bool WebAppLoginCommands::pageIsOnServiceHost(const WebAppViewController& host) {
  return host.webView() && WebPageTrust::isServiceHost(host.webView()->mainDocumentURL());
}

void WebAppLoginCommands::feedBackLoginStatusWithInfor(WebAppViewController& host, const Json& userInfo) {
  const std::string accountKey = accountKeyOf(userInfo);
  const Json account = BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey(accountKey);
  // The account's own login id wins over the one the page sent, which is read only when the key
  // finds no account. With neither, 0 stays and the plain login is checked.
  int64_t loginId = 0;
  if (account.is_object()) {
    loginId = loginIdOfAccount(account);
  } else if (userInfo.is_object()) {
    loginId = DictionaryValues::integer(userInfo, "loginId");
  }
  host.postToPage(WebAppCommandTable::kLoginStatus,
                  Json{{"status", BaseUserConfigInfo::isAuthorizedWithRequireLoignID(loginId) ? "1" : "0"},
                       {"accountKey", accountKey}});
}

// Checks run from the most basic need to the last: an invite code, a bound account, then the
// authorization itself. Each missing step ends the method, so a later check may rely on the
// earlier ones having passed.
void WebAppLoginCommands::triggerLoginEventWithInfor(WebAppViewController& host, const Json& userInfo) {
  const std::string accountKey = accountKeyOf(userInfo);
  const int64_t loginId = loginIdOfAccount(BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey(accountKey));
  auto weak = weakHost(host);

  // With id 0 this asks only whether the user is logged in at all; the part below the block
  // handles a user who is not.
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    // An invite code is asked for only when a particular account is required.
    if (loginId != 0 && BaseUserConfigInfo::getUserInviteCode().empty()) {
      storeNextAction(host, loginId, userInfo);
      host.hints().dismissMessageView();
      return AccountNotifications::post(AccountNotifications::kUserInviteCode, static_cast<long long>(loginId));
    }
    if (!BaseUserConfigInfo::isBoundedWithRequireAppLoignID(loginId)) {
      storeNextAction(host, loginId, userInfo);
      host.hints().dismissMessageView();
      return AccountNotifications::post(AccountNotifications::kToPresentUserLoginComponent,
                                        static_cast<long long>(loginId));
    }
    // Already authorized, so the page is answered at once without a call to the service.
    if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(loginId)) {
      host.hints().dismissMessageView();
      return host.postToPage(WebAppCommandTable::kLogin, loggedInAnswer(accountKey));
    }
    host.showMessage(kLoggingInText);
    // Authorizing may block, so it runs on a worker; the spinner shown before it is taken down in
    // the reply on success and failure alike.
    MainQueueReply::run(
        DispatchQueue::global(DispatchQueue::Priority::High),
        [loginId]() -> bool { return BaseUserConfigInfo::authorizeUserWithRequireLoignID(loginId); },
        [weak, accountKey](bool succeeded) {
          auto page = weak.lock();
          if (!page) return;
          page->hints().dismissMessageView();
          if (succeeded) return page->postToPage(WebAppCommandTable::kLogin, loggedInAnswer(accountKey));
          page->displayMessageAtBottom(WebAppLoginCommands::kLoginFailedText);
        });
    return;
  }

  // A login is already under way, so a second one is not started; the page gets no answer, only
  // the user a hint.
  if (BaseUserConfigInfo::getCurrLoginEventStatus() == 1) {
    return host.displayMessageAtBottom(kLoggingInText);
  }
  if (BaseUserConfigInfo::canReLoginSilently()) {
    host.showMessage(kLoggingInText);
    UserReLogin::start([weak, accountKey](bool succeeded) {
      auto page = weak.lock();
      if (!page) return;
      if (succeeded) {
        page->dismissMessageWithNoAnimate();
        return page->postToPage(WebAppCommandTable::kLogin, loggedInAnswer(accountKey));
      }
      // The failure text is shown in the same hint layer as the login text, and the page is not
      // answered.
      page->displayMessageAtBottom(WebAppLoginCommands::kLoginFailedText);
    });
    return;
  }
  // No silent way is left, so the login screen opens and the command waits in the host's slot.
  storeNextAction(host, loginId, userInfo);
  AccountNotifications::post(AccountNotifications::kToPresentUserLoginComponent, static_cast<long long>(loginId));
}

void WebAppLoginCommands::triggerThirdLoginEventWithInfor(WebAppViewController& host, const Json& userInfo) {
  if (!userInfo.is_object()) return;
  const std::string loginUrl = DictionaryValues::text(userInfo, "loginUrl");
  // Both the asking page and the login address must be on a service host, because the login
  // replaces the current user's session. The length is counted in UTF-16 units, so an empty or
  // very short address stops here too. A refused request gets no answer.
  if (Strings::utf16Length(loginUrl) < 6 || !pageIsOnServiceHost(host) || !WebPageTrust::isServiceHost(loginUrl)) return;
  host.showMessage(kLoggingInText);
  auto weak = weakHost(host);
  UserReLogin::startWithUrl(loginUrl, [weak](bool succeeded) {
    auto page = weak.lock();
    if (!succeeded) {
      if (page) page->displayMessageAtBottom(WebAppLoginCommands::kLoginFailedText);
      return;
    }
    if (page) page->dismissMessageWithNoAnimate();
    // From here on the login counts even if the host has gone: the user is stored, then the chat
    // login starts and the login screens are told. Only the navigation below needs the page.
    AccountStore::storeCurrentUserAndUnit();
    AccountChatLogin::start();
    AccountNotifications::post(AccountNotifications::kUserLoginDismiss, true);
    if (!page) return;
    auto* stack = page->navigationController();
    // The host may be presented itself or inside a presented navigation controller, so both are
    // checked.
    const bool presented = page->presentingViewController() || (stack && stack->presentingViewController());
    if (presented) {
      // With a stack, the whole stack is dismissed and not only the host. The change of user is
      // announced after the dismissal has finished, so observers do not act while the screen is
      // still going.
      UIViewController* shown = stack ? static_cast<UIViewController*>(stack) : page.get();
      shown->dismissViewControllerAnimated(true, [] { AccountNotifications::post(AccountNotifications::kUserDidChanged); });
    } else if (stack && stack->viewControllers().size() >= 2) {
      AccountNotifications::post(AccountNotifications::kUserDidChanged);
      stack->popToRootViewControllerAnimated(true);
    }
  });
}

void WebAppLoginCommands::feedBackAccountInforWithInfor(WebAppViewController& host, const Json& userInfo) {
  // Account details go only to pages on a service host; other pages get no answer at all.
  if (!pageIsOnServiceHost(host)) return;
  host.postToPage(WebAppCommandTable::kGetUserinfo,
                  BaseUserConfigInfo::getAccountDictInfoWithWithAccountKey(accountKeyOf(userInfo)));
}
