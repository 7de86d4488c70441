// What start-up does about the user: the stored user is logged in again in the
// background (StartupAccount restores it and adopts the reply); while a user is
// signed in, the user's counters are refreshed every 120 seconds.

#include "app/account/data/UserAuthorityActions.h"
#include "app/account/screens/UserLogout.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/petal/data/PetalApi.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/resource/data/store/UserInfoMationTool.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppPush.h"
#include "app/shell/FlowerConfigRefresh.h"
#include "app/shell/StartupAccount.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/NSUserDefaults.h"

void AppDelegate::startAutoLogin(const Json& launchOptions) {
  // Raised before anything is queued, so isAutoLoginRunning() is already true when this method
  // returns. It drops only in the last main-queue block below, after the push registration.
  autoLoginRunning_.store(true);
  // The blocks hold the delegate weakly, so a login still waiting for its reply does not keep it
  // alive. The `work` token travels with them instead and keeps the login counted as background
  // work until the last block is gone.
  const std::weak_ptr<AppDelegate> weak = shared_from_this();
  const std::string url = ServiceHosts::urlForKey(ServiceHosts::kSsoHostKey, UserAuthorityActions::kUserLoginPath);
  auto work = backgroundWork();
  MainQueueReply::run(
      DispatchQueue::global(),
      [url] {
        UserAuthorityActions actions;
        loginResult result = actions.loginWithUrl(url);
        if (!result.status) Log::info("automatic login: no login reply (" + std::to_string(result.statusCode) + ")");
        return result;
      },
      // The reply is parsed on the main thread; push registration follows once the
      // login has ended there.
      [weak, launchOptions, work](const loginResult& result) {
        // The reply is adopted before the delegate is looked up, so the account state is updated
        // even if the delegate has gone meanwhile.
        const bool succeeded = StartupAccount::adoptLoginReply(result);
        if (const auto self = weak.lock()) self->loginThreadDidFinished(succeeded);
        // A separate turn of the main queue: loginThreadDidFinished and the observers of its
        // broadcast have returned before push registration starts, and the binding then reads the
        // user name that the login settled.
        DispatchQueue::main().async([weak, launchOptions, work] {
          const auto self = weak.lock();
          if (!self) return;
          AppPush::registerXGPush(launchOptions);
          self->autoLoginRunning_.store(false);
        });
      });
}

// The order matters. The user is marked as logged in and stored before the timer starts, because
// the timer's first refresh checks the authorization at once; loginStatus is cleared before the
// broadcast, so observers see the final state.
void AppDelegate::loginThreadDidFinished(bool succeeded) {
  AppState& state = AppState::shared();
  if (succeeded) {
    state.updateUserInfor([](User_Infor& user) {
      user.bLogin = true;
      user.userTypeCode = 1;
    });
    VAVirOdezEd().logEventWithAppid("", "userlogin", "用户登录");
    // One transaction: the stored user stays when the new row cannot be written.
    marrowLitSqlite().replaceInforOfUser(*state.userInfor());
    // The stored row keeps the reply's name; the one in memory is how the user
    // signs in.
    state.updateUserInfor([](User_Infor& user) {
      // With mainAccountType 1 and a mail address, the name becomes that address; with type 2 and
      // an empty phone number, the reply's name stays.
      if (user.mainAccountType == 1 && !user.mailAddress.empty()) {
        user.name = user.mailAddress;
      } else if (user.mainAccountType == 2 && !user.phoneNumber.empty()) {
        user.name = user.phoneNumber;
      }
    });
    startTimerForUserData();
    FlowerConfigRefresh::getNewPetalConvison();
  } else {
    // A failed login changes the user in memory and the group open time; the stored row is not
    // touched here.
    state.updateUserInfor([](User_Infor& user) { user.bLogin = false; });
    NSUserDefaults::standardUserDefaults().setString("", UserLogout::kGroupOpenTimeKey);
  }
  state.updateUserInfor([](User_Infor& user) { user.loginStatus = 0; });
  NSNotificationCenter::defaultCenter().postNotificationName(kAutoLoginThreadOver, this,
                                                             Json{{kNotificationValueKey, succeeded}});
}

void AppDelegate::startTimerForUserData() {
  // A scheduled repeating timer goes on firing until it is invalidated, so the old one is stopped
  // before its pointer is replaced. Calling this method again therefore restarts the interval
  // instead of doubling the refreshes.
  if (timer_) timer_->invalidate();
  const std::weak_ptr<AppDelegate> weak = shared_from_this();
  timer_ = NSTimer::scheduledTimerWithTimeInterval(kUserDataInterval, true, [weak](NSTimer&) {
    if (const auto self = weak.lock()) self->setupUserData();
  });
  // Firing by hand makes the first refresh immediate; the scheduled ones follow after 120 seconds,
  // 240 seconds and so on.
  timer_->fire();
}

void AppDelegate::removetimerForuserData() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void AppDelegate::refreshFlowerConfig() { FlowerConfigRefresh::updateFlowerConfigIfNeed(); }

void AppDelegate::setupUserData() {
  // A tick without an authorized user sends no request, but the timer keeps running.
  if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) return;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  auto work = backgroundWork();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [uid] { return PetalApi::getMyPetalInfoWithUUID(uid); },
      [uid, work](std::optional<PersonPetalAnswer> answer) {
        if (!answer || !answer->result) return;
        for (const auto& info : answer->infolist) {
          if (!info || info->uid != uid) continue;
          UserInfoMationTool& tool = UserInfoMationTool::shareInfoMationTool();
          // The old records are removed only once an entry for the requested uid is in hand. A
          // failed request, or an answer without that uid, leaves the saved data as it was.
          tool.removeAllUserData();
          tool.saveUserinfoMation(*info);
          return;
        }
      });
}
