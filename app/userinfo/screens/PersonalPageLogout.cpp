/*
 * Takes the application from a signed-in user to a guest by running a fixed chain of steps from
 * `run`, each announced through `step` before it acts. Two of them, the push unbinding and the
 * chat logoff, finish in the background, and `run` returns without waiting for them. The order
 * matters where a step reads what a later one wipes or tells others about what an earlier one
 * replaced.
 */
#include "app/userinfo/screens/PersonalPageLogout.h"

#include "app/account/data/AccountStore.h"
#include "app/account/data/PushManager.h"
#include "app/account/screens/UserLogout.h"
#include "app/account/data/AccountNotifications.h"
#include "app/contacts/data/ContactsSqlite.h"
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
#include "app/account/data/records/User_Infor.h"
#include "platform/core/NSNotificationCenter.h"

namespace personal_page_logout_detail {

// A function-local static, built on first use, so there is one observer for the whole process and
// it can be set at any time before a logout.
std::function<void(const std::string&)>& observer() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

}  // namespace personal_page_logout_detail

void PersonalPageLogout::setStepObserver(std::function<void(const std::string&)> observer) {
  personal_page_logout_detail::observer() = std::move(observer);
}

// With no observer set the name is dropped and the step runs as usual.
void PersonalPageLogout::step(const char* name) {
  if (personal_page_logout_detail::observer()) personal_page_logout_detail::observer()(name);
}

void PersonalPageLogout::clearAllUserCookies() {
  step("clearAllUserCookies");
  HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
}

// Writes false and an empty string over the two values rather than removing the keys.
void PersonalPageLogout::reSetCourseCookieMark() {
  step("reSetCourseCookieMark");
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setBool(false, UserLogout::kHaveCourseCookieKey);
  defaults.setString("", UserLogout::kCourseCookieTimeKey);
}

void PersonalPageLogout::unbindPushService() {
  step("unbindPushService");
  // Taken now, before the records are reset, so the server drops this user's binding.
  QMUser binding;
  // A device without a stored token still sends its unbinding, with an empty token.
  binding.token = NSUserDefaults::standardUserDefaults().stringForKey(AccountStore::kDeviceTokenKey).value_or("");
  binding.facility = BaseUserConfigInfo::getppFidString();
  binding.area = BaseUserConfigInfo::getAreaIDString();
  binding.user = BaseUserConfigInfo::getUserName();
  // The closure owns a copy of `binding`, so replacing the user and the facility afterwards cannot
  // alter what is sent. Nobody hears whether the unbinding succeeded.
  MainQueueReply::runUnanswered(DispatchQueue::global(),
                                [binding]() mutable { PushManager::sharedPushManager().unbind(binding); });
}

void PersonalPageLogout::sendUserChangedNotification() {
  step("sendUserChangedNotification");
  NSNotificationCenter::defaultCenter().postNotificationName(AccountNotifications::kUserDidChanged);
}

// `unbindPushService` has to stay ahead of setUserInfor and setFacilityInfor, since it reads the
// current user's name and facility.
std::shared_ptr<User_Infor> PersonalPageLogout::run() {
  clearAllUserCookies();
  reSetCourseCookieMark();
  unbindPushService();
  step("setUserInfor");
  auto guest = std::make_shared<User_Infor>();
  AppState::shared().setUserInfor(guest);
  step("deleteAllContactsData");
  ContactsSqlite().deleteAllContactsData();
  step("setApplicationIconBadgeNumber");
  UIApplication::sharedApplication().setApplicationIconBadgeNumber(0);
  step("asyncLogoffWithUnbindDeviceToken");
  // The answer comes back on the main queue and is only logged, so a failed logoff does not stop
  // or undo the remaining steps.
  EaseMob::sharedInstance().chatManager().asyncLogoffWithUnbindDeviceToken(
      true,
      [](const Json& info, const EMErrorPtr& error) {
        if (!error && !info.is_null()) Log::info("退出成功");
      },
      &DispatchQueue::main());
  step("setFacilityInfor");
  AppState::shared().setFacilityInfor(std::make_shared<facility_Infor>());
  // Posted once the guest and the blank facility are in place, so a listener that reads AppState
  // finds the new state. The user table still exists at this point.
  sendUserChangedNotification();
  step("dropTable");
  marrowLitSqlite().dropTable(marrowLitSqlite::kUserTable);
  step("userlogout");
  VAVirOdezEd().logEventWithAppid("", "userlogout", "用户退出");
  step("groupTimeStamp");
  NSUserDefaults::standardUserDefaults().setString("", UserLogout::kGroupOpenTimeKey);
  // The same record that was handed to AppState, not a second guest.
  return guest;
}
