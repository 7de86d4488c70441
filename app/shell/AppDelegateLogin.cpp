// What start-up does about the user: the stored user and unit are restored and
// logged in again in the background; an account of the older library scheme is
// carried into the defaults; the flower configuration and the course score stage
// files are kept current; while a user is signed in, the user's counters are
// refreshed every 120 seconds.

#include "app/account/UserAuthorityActions.h"
#include "app/account/UserLogout.h"
#include "app/foundation/state/UserInfoParser.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/OldOpacUserConfiginfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/foundation/SqliteTableBatch.h"
#include "app/resource/store/UserInfoMationTool.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/petal/records/FlowerConfigInfo.h"
#include "app/petal/NewPetalArchives.h"
#include "app/petal/records/NewPetalVersionModel.h"
#include "app/petal/records/NewpetalConfigModel.h"
#include "app/petal/PetalApi.h"
#include "app/petal/PetalSqlite.h"
#include "app/resource/records/PetalInfo.h"
#include "app/shell/AppDelegate.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Strings.h"

namespace app_delegate_detail {

// Versions before this one kept the older library account unverified.
constexpr double kFirstVersionWithVerifiedAccounts = 7;

// The server is asked for a new configuration unless the stored one is of the
// current format (a stamp above 3) and at least as new as the server's.
bool storedFlowerConfigIsCurrent(int64_t storedVersion, int64_t storedStamp, int64_t serverVersion) {
  return serverVersion <= storedVersion && storedStamp > 3;
}

}  // namespace app_delegate_detail

bool AppDelegate::adoptLoginReply(const loginResult& result) {
  if (!result.status || !result.htmlValue) return false;
  AppState& state = AppState::shared();
  auto user = std::make_shared<User_Infor>(*state.userInfor());
  auto unit = std::make_shared<facility_Infor>(*state.facilityInfor());
  if (!UserInfoParser::parseUserInforInString(*result.htmlValue, *user, *unit)) return false;
  state.setUserInfor(std::move(user));
  state.setFacilityInfor(std::move(unit));
  return true;
}

std::atomic<bool> AppDelegate::updatingFlowerConfig_{false};

bool AppDelegate::canAutoLogin() {
  marrowLitSqlite users;
  {
    // The user and unit tables as one commit.
    const SqliteTableBatch tables(users);
    if (users.hasTable(marrowLitSqlite::kUserTable)) {
      users.addFieldToTable(marrowLitSqlite::kUserTable, "codeInfoJson_", "VARCHAR");
      users.addFieldToTable(marrowLitSqlite::kUserTable, "unitconfigJson_", "VARCHAR");
    }
    users.createTable_User();
    users.createTable_Facility();
  }
  users.EnumInforOfUser();
  const auto stored = users.arrayDataOf<User_Infor>();
  if (stored.empty()) return false;
  auto user = std::make_shared<User_Infor>(*stored.front());

  marrowLitSqlite units;
  units.EnumInforOfFacility();
  const auto storedUnits = units.arrayDataOf<facility_Infor>();
  AppState& state = AppState::shared();
  if (!storedUnits.empty()) {
    auto unit = std::make_shared<facility_Infor>(*storedUnits.front());
    unit->facilityName = user->facilityName;
    unit->ppFidStr = user->ppFidStr;
    unit->rzFidStr = user->rzFidStr;
    state.setFacilityInfor(std::move(unit));
  }
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setString(state.areaInfor()->wapdomain, kWapDomainKey);
  defaults.setString(state.areaInfor()->bookdomain, kBookDomainKey);
  user->loginStatus = 1;
  user->userTypeCode = 1;
  state.setUserInfor(std::move(user));
  return true;
}

void AppDelegate::startAutoLogin(const Json& launchOptions) {
  autoLoginRunning_.store(true);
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
        const bool succeeded = adoptLoginReply(result);
        if (const auto self = weak.lock()) self->loginThreadDidFinished(succeeded);
        DispatchQueue::main().async([weak, launchOptions, work] {
          const auto self = weak.lock();
          if (!self) return;
          self->registerXGPush(launchOptions);
          self->autoLoginRunning_.store(false);
        });
      });
}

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
      if (user.mainAccountType == 1 && !user.mailAddress.empty()) {
        user.name = user.mailAddress;
      } else if (user.mainAccountType == 2 && !user.phoneNumber.empty()) {
        user.name = user.phoneNumber;
      }
    });
    startTimerForUserData();
    getNewPetalConvison();
  } else {
    state.updateUserInfor([](User_Infor& user) { user.bLogin = false; });
    NSUserDefaults::standardUserDefaults().setString("", UserLogout::kGroupOpenTimeKey);
  }
  state.updateUserInfor([](User_Infor& user) { user.loginStatus = 0; });
  NSNotificationCenter::defaultCenter().postNotificationName(kAutoLoginThreadOver, this,
                                                             Json{{kNotificationValueKey, succeeded}});
}

void AppDelegate::reSetCourseCookieMark() {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setBool(false, UserLogout::kHaveCourseCookieKey);
  defaults.setString("", UserLogout::kCourseCookieTimeKey);
}

void AppDelegate::judgeNeedVerify() {
  std::shared_ptr<const User_Infor> account = OldOpacUserConfiginfo::getOldOpacUserInfo();
  if (!account->name.empty() && account->name != User_Infor::kGuestName) {
    translateOldOpacUserInfo(account);
  } else {
    auto kept = std::make_shared<User_Infor>();
    kept->name = OldOpacUserConfiginfo::getOldOpacUserName().value_or("");
    kept->pswd = OldOpacUserConfiginfo::getOldOpacUserPswd().value_or("");
    kept->uuid = OldOpacUserConfiginfo::getOldOpacUserID().value_or("");
    kept->rzFidStr = OldOpacUserConfiginfo::getOldOpacUserFacilityID();
    account = std::move(kept);
  }
  if (account->name.empty() || account->name == User_Infor::kGuestName) return;
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string last = defaults.stringForKey(kLastVersionKey).value_or("");
  const bool olderVersion =
      !last.empty() && Strings::doubleValue(last) < app_delegate_detail::kFirstVersionWithVerifiedAccounts;
  if (olderVersion || defaults.boolForKey(kNeedVerifyKey)) {
    defaults.setBool(true, kNeedVerifyKey);
    defaults.setBool(true, kNeedPostUpdateUserKey);
  } else {
    defaults.setBool(false, kNeedVerifyKey);
  }
}

void AppDelegate::translateOldOpacUserInfo(const std::shared_ptr<const User_Infor>& account) {
  NSUserDefaults::standardUserDefaults().setObject(Json{{OldOpacUserConfiginfo::kNameKey, account->name},
                                                        {OldOpacUserConfiginfo::kIdKey, account->uuid},
                                                        {OldOpacUserConfiginfo::kFacilityIdKey, account->rzFidStr}},
                                                   kOpacUserInfoKey);
  OldOpacUserConfiginfo::setOldOpacUserPswd(account->pswd);
  marrowLitSqlite().dropTable(marrowLitSqlite::kUserTable);
}

void AppDelegate::updateFlowerConfigIfNeed() {
  if (updatingFlowerConfig_.exchange(true)) return;
  auto work = backgroundWork();
  const Json stored = PetalSqlite().getFlowerConfigInfo();
  const int64_t storedVersion = DictionaryValues::integer(stored, "version");
  const int64_t storedStamp = DictionaryValues::integer(stored, "vs");
  const std::string storedText = DictionaryValues::text(stored, "jsonstr");
  if (!storedText.empty()) BaseAppConfigInfo::setFlowerConfig(FlowerConfigInfo::parserFlowerConfigInfoWithStr(storedText));

  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [storedVersion, storedStamp]() -> std::shared_ptr<FlowerConfigInfo> {
        const int64_t serverVersion = PetalApi::getFlowerConfigsVersionNumFromServer();
        if (app_delegate_detail::storedFlowerConfigIsCurrent(storedVersion, storedStamp, serverVersion)) {
          return nullptr;
        }
        const auto fetched = PetalApi::getFlowerConfigsInfoFromServer();
        if (!fetched || !fetched->flowerConfig) return nullptr;
        const FlowerConfigInfo& config = *fetched->flowerConfig;
        // A failed write still installs the fetched configuration; the next
        // refresh fetches again.
        PetalSqlite().saveFlowerConfigWithJson(config.jsonStr, config.version, config.vs, config.flowerType);
        return fetched->flowerConfig;
      },
      [work](std::shared_ptr<FlowerConfigInfo> fetched) {
        if (fetched) BaseAppConfigInfo::setFlowerConfig(fetched);
        updatingFlowerConfig_.store(false);
        if (fetched) {
          NSNotificationCenter::defaultCenter().postNotificationName(FlowerConfigInfo::kLocalFlowerConfigInfoChanged,
                                                                     nullptr);
        }
      });
}

void AppDelegate::observeFlowerConfigRequests() {
  static const NSNotificationCenter::ObserverToken token = NSNotificationCenter::defaultCenter().addObserverForName(
      FlowerConfigInfo::kUpdateLocalFlowerConfigInfoIfNeed, nullptr,
      [](const NSNotification&) { updateFlowerConfigIfNeed(); });
  (void)token;
}

std::optional<Json> AppDelegate::requestNewPetalConfigWith(int64_t type) {
  return BaseApi::httpGetWithUrl(ServiceHosts::scoreHost() + kFlowerScoreStatusPath,
                                 Json{{"type", std::to_string(type)}}, true);
}

void AppDelegate::getNewPetalConvison() {
  auto work = backgroundWork();
  MainQueueReply::runUnanswered(DispatchQueue::global(), [work] { updateNewPetalFiles(); });
}

void AppDelegate::updateNewPetalFiles() {
  {
    const auto versionAnswer = requestNewPetalConfigWith(1);
    if (!versionAnswer) return;
    NewPetalVersionModel version;
    const Json versionDict = DictionaryValues::nonEmptyObject(*versionAnswer, "flowerVersion");
    version.initJsonWithDict(versionDict.is_object() ? versionDict : Json::object());
    const auto stored = NewPetalArchives::loadVersion();
    if (version.fversion != 0 && stored && stored->fversion >= version.fversion) return;

    // Both files are replaced only when both answers came, so a new version never
    // stands beside rules of an older one.
    const auto rulesAnswer = requestNewPetalConfigWith(0);
    if (!rulesAnswer) return;
    NewPetalArchives::Rules rules(NewPetalArchives::kPetalCount);
    const auto list = rulesAnswer->find("scoreStatus");
    if (list != rulesAnswer->end() && list->is_array()) {
      for (const Json& item : *list) {
        if (!item.is_object()) continue;
        auto rule = std::make_shared<NewpetalConfigModel>();
        rule->initJsonWithDict(item);
        if (rule->petals >= 1 && rule->petals <= static_cast<int64_t>(NewPetalArchives::kPetalCount)) {
          rules[static_cast<size_t>(rule->petals - 1)].push_back(std::move(rule));
        }
      }
    }
    NewPetalArchives::saveConfig(rules);
    NewPetalArchives::saveVersion(version);
  }
}

void AppDelegate::startTimerForUserData() {
  if (timer_) timer_->invalidate();
  const std::weak_ptr<AppDelegate> weak = shared_from_this();
  timer_ = NSTimer::scheduledTimerWithTimeInterval(kUserDataInterval, true, [weak](NSTimer&) {
    if (const auto self = weak.lock()) self->setupUserData();
  });
  timer_->fire();
}

void AppDelegate::removetimerForuserData() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

void AppDelegate::setupUserData() {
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
          tool.removeAllUserData();
          tool.saveUserinfoMation(*info);
          return;
        }
      });
}
