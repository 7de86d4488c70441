// The own page's logout: the whole application goes back to the guest state.
#include "app/account/AccountStore.h"
#include "app/account/PushManager.h"
#include "app/account/UserLogout.h"
#include "app/userinfo/UserInforViewController.h"
#include "app/account/AccountNotifications.h"
#include "app/contacts/ContactsSqlite.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIApplication.h"

namespace {

std::function<void(const std::string&)>& personalLogoutObserver() {
  // One observer for the whole application, created on first use, so it does not depend on the
  // order in which static objects are set up.
  static std::function<void(const std::string&)> observer;
  return observer;
}

// Without an observer the call does nothing, so the steps can be announced unconditionally.
void personalLogoutStep(const char* name) {
  if (personalLogoutObserver()) personalLogoutObserver()(name);
}

}  // namespace

// Replaces the previous observer, and an empty function switches the announcements off.
void UserInforViewController::setLogoutStepObserver(std::function<void(const std::string&)> observer) {
  personalLogoutObserver() = std::move(observer);
}

void UserInforViewController::userQuitOut() {
  alert_ = UIAlertView::create("", kLogoutQuestion, std::static_pointer_cast<UIAlertViewDelegate>(self()), "取消",
                               {"退出"});
  // clickedButtonAtIndex runs userLogout only for this tag and button 1.
  alert_->setTag(kLogoutAlertTag);
  alert_->show();
}

void UserInforViewController::clearAllUserCookies() {
  personalLogoutStep("clearAllUserCookies");
  HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
}

void UserInforViewController::reSetCourseCookieMark() {
  personalLogoutStep("reSetCourseCookieMark");
  // The flag and its time are reset together, so no time is left behind for a cookie that is gone.
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setBool(false, UserLogout::kHaveCourseCookieKey);
  defaults.setString("", UserLogout::kCourseCookieTimeKey);
}

void UserInforViewController::unbindPushService() {
  personalLogoutStep("unbindPushService");
  // Taken now, before the records are reset, so the server drops this user's binding.
  QMUser binding;
  binding.token = NSUserDefaults::standardUserDefaults().stringForKey(AccountStore::kDeviceTokenKey).value_or("");
  binding.facility = BaseUserConfigInfo::getppFidString();
  binding.area = BaseUserConfigInfo::getAreaIDString();
  binding.user = BaseUserConfigInfo::getUserName();
  // The closure owns a copy of the binding, so the request can finish after the user records are
  // cleared. Nobody waits for the answer, and a failure does not hold up the logout.
  MainQueueReply::runUnanswered(DispatchQueue::global(),
                                [binding]() mutable { PushManager::sharedPushManager().unbind(binding); });
}

void UserInforViewController::sendUserChangedNotification() {
  personalLogoutStep("sendUserChangedNotification");
  NSNotificationCenter::defaultCenter().postNotificationName(AccountNotifications::kUserDidChanged);
}

// The order matters: the push binding is read from the user's records before they are replaced,
// the change is announced only after user and facility are both blank, and the page closes last.
void UserInforViewController::userLogout() {
  clearAllUserCookies();
  reSetCourseCookieMark();
  unbindPushService();
  personalLogoutStep("setUserInfor");
  auto guest = std::make_shared<User_Infor>();
  AppState::shared().setUserInfor(guest);
  // The page gets its own copy, so a change to its profile does not reach the shared guest.
  userInfo = std::make_shared<User_Infor>(*guest);
  personalLogoutStep("deleteAllContactsData");
  ContactsSqlite().deleteAllContactsData();
  personalLogoutStep("setApplicationIconBadgeNumber");
  UIApplication::sharedApplication().setApplicationIconBadgeNumber(0);
  personalLogoutStep("asyncLogoffWithUnbindDeviceToken");
  // Only started here. The steps below do not wait for it, and its callback arrives on the main
  // queue, possibly after the page has closed.
  EaseMob::sharedInstance().chatManager().asyncLogoffWithUnbindDeviceToken(
      true,
      [](const Json& info, const EMErrorPtr& error) {
        if (!error && !info.is_null()) Log::info("退出成功");
      },
      &DispatchQueue::main());
  personalLogoutStep("setFacilityInfor");
  AppState::shared().setFacilityInfor(std::make_shared<facility_Infor>());
  // Listeners that read AppState on this notice already find the empty user and facility.
  sendUserChangedNotification();
  personalLogoutStep("dropTable");
  marrowLitSqlite().dropTable(marrowLitSqlite::kUserTable);
  personalLogoutStep("userlogout");
  VAVirOdezEd().logEventWithAppid("", "userlogout", "用户退出");
  personalLogoutStep("groupTimeStamp");
  NSUserDefaults::standardUserDefaults().setString("", UserLogout::kGroupOpenTimeKey);
  personalLogoutStep("goBack");
  goBack();
}
