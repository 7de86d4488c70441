#include "app/account/screens/UserLogout.h"

#include <memory>

#include "app/account/data/AccountHooks.h"
#include "app/account/data/AccountStore.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/account/data/PushManager.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/UIApplication.h"

void UserLogout::userLogout() {
  HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setBool(false, kHaveCourseCookieKey);
  defaults.setString("", kCourseCookieTimeKey);

  // Taken before the records go, so the server drops this user's binding.
  QMUser binding;
  binding.token = defaults.stringForKey(AccountStore::kDeviceTokenKey).value_or("");
  binding.facility = BaseUserConfigInfo::getppFidString();
  binding.area = BaseUserConfigInfo::getAreaIDString();
  binding.user = BaseUserConfigInfo::getUserName();
  MainQueueReply::runUnanswered(DispatchQueue::global(),
                                [binding]() mutable { PushManager::sharedPushManager().unbind(binding); });

  AppState& state = AppState::shared();
  state.setUserInfor(std::make_shared<User_Infor>());
  state.setFacilityInfor(std::make_shared<facility_Infor>());
  marrowLitSqlite().dropTable(marrowLitSqlite::kUserTable);
  AccountHooks::clearContactsCache();
  UIApplication::sharedApplication().setApplicationIconBadgeNumber(0);
  EaseMob::sharedInstance().chatManager().asyncLogoffWithUnbindDeviceToken(
      true,
      [](const Json&, const EMErrorPtr& error) {
        if (!error) Log::info("退出成功");
      },
      &DispatchQueue::main());
  defaults.setString("", kGroupOpenTimeKey);
}
