// The stored account at start-up: restored, its login reply adopted, and an account
// of the older library scheme carried into the defaults.

#include "app/shell/StartupAccount.h"

#include "app/account/data/UserAuthorityActions.h"
#include "app/account/screens/UserLogout.h"
#include "app/foundation/SqliteTableBatch.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/OldOpacUserConfiginfo.h"
#include "app/foundation/state/UserInfoParser.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/shell/AppDelegate.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Strings.h"

namespace startup_account_detail {

// Versions before this one kept the older library account unverified.
constexpr double kFirstVersionWithVerifiedAccounts = 7;

}  // namespace startup_account_detail

bool StartupAccount::adoptLoginReply(const loginResult& result) {
  if (!result.status || !result.htmlValue) return false;
  AppState& state = AppState::shared();
  // The parser fills copies, so a reply rejected halfway leaves the shared user and unit as they
  // were.
  auto user = std::make_shared<User_Infor>(*state.userInfor());
  auto unit = std::make_shared<facility_Infor>(*state.facilityInfor());
  if (!UserInfoParser::parseUserInforInString(*result.htmlValue, *user, *unit)) return false;
  state.setUserInfor(std::move(user));
  state.setFacilityInfor(std::move(unit));
  return true;
}

bool StartupAccount::canAutoLogin() {
  marrowLitSqlite users;
  {
    // The user and unit tables as one commit.
    const SqliteTableBatch tables(users);
    // A user table from an earlier version gets the two later columns. Without a table this is
    // skipped, and createTable_User below makes one.
    if (users.hasTable(marrowLitSqlite::kUserTable)) {
      users.addFieldToTable(marrowLitSqlite::kUserTable, "codeInfoJson_", "VARCHAR");
      users.addFieldToTable(marrowLitSqlite::kUserTable, "unitconfigJson_", "VARCHAR");
    }
    users.createTable_User();
    users.createTable_Facility();
  }
  // Read after the inner block, whose end closes the batch, so the tables are complete by now.
  users.EnumInforOfUser();
  const auto stored = users.arrayDataOf<User_Infor>();
  if (stored.empty()) return false;
  // The first stored row is the account; further rows are not looked at. It is copied because
  // fields are changed below.
  auto user = std::make_shared<User_Infor>(*stored.front());

  marrowLitSqlite units;
  units.EnumInforOfFacility();
  const auto storedUnits = units.arrayDataOf<facility_Infor>();
  AppState& state = AppState::shared();
  // The unit takes its name and both Fid values from the user row, which wins over the stored
  // unit. Without a stored unit the current one in AppState stays.
  if (!storedUnits.empty()) {
    auto unit = std::make_shared<facility_Infor>(*storedUnits.front());
    unit->facilityName = user->facilityName;
    unit->ppFidStr = user->ppFidStr;
    unit->rzFidStr = user->rzFidStr;
    state.setFacilityInfor(std::move(unit));
  }
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setString(state.areaInfor()->wapdomain, AppDelegate::kWapDomainKey);
  defaults.setString(state.areaInfor()->bookdomain, AppDelegate::kBookDomainKey);
  // Set before the user is handed to the state, so whatever values the row held, readers of the
  // state see 1 in both fields.
  user->loginStatus = 1;
  user->userTypeCode = 1;
  state.setUserInfor(std::move(user));
  return true;
}

void StartupAccount::reSetCourseCookieMark() {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setBool(false, UserLogout::kHaveCourseCookieKey);
  defaults.setString("", UserLogout::kCourseCookieTimeKey);
}

// Finds the older library account in one of two places and decides whether it must be verified. A
// full account record is carried over by translateOldOpacUserInfo; otherwise the account is put
// together from the separately stored name, password, id and facility.
void StartupAccount::judgeNeedVerify() {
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
  // An empty name or the guest name means there is no account to verify, and the flags are left
  // untouched.
  if (account->name.empty() || account->name == User_Infor::kGuestName) return;
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  // This has to be the version of the previous run. StartupSteps::checkFirstLaunch replaces the
  // value with the running version, after which an older version can no longer be recognised here.
  const std::string last = defaults.stringForKey(AppDelegate::kLastVersionKey).value_or("");
  const bool olderVersion =
      !last.empty() && Strings::doubleValue(last) < startup_account_detail::kFirstVersionWithVerifiedAccounts;
  // A last version of 6.5 is below 7 and sets both flags; 7.0 does not. An empty last version does
  // not count as older. Once the verify flag is set, later calls keep it set, so the demand
  // survives further starts until something else clears it.
  if (olderVersion || defaults.boolForKey(AppDelegate::kNeedVerifyKey)) {
    defaults.setBool(true, AppDelegate::kNeedVerifyKey);
    defaults.setBool(true, AppDelegate::kNeedPostUpdateUserKey);
  } else {
    defaults.setBool(false, AppDelegate::kNeedVerifyKey);
  }
}

// The name, id and facility go into the defaults as one object, while the password is left out of
// it and stored separately.
void StartupAccount::translateOldOpacUserInfo(const std::shared_ptr<const User_Infor>& account) {
  NSUserDefaults::standardUserDefaults().setObject(Json{{OldOpacUserConfiginfo::kNameKey, account->name},
                                                        {OldOpacUserConfiginfo::kIdKey, account->uuid},
                                                        {OldOpacUserConfiginfo::kFacilityIdKey, account->rzFidStr}},
                                                   AppDelegate::kOpacUserInfoKey);
  OldOpacUserConfiginfo::setOldOpacUserPswd(account->pswd);
  // The table is dropped last, after the account's values have been written to their new places.
  marrowLitSqlite().dropTable(marrowLitSqlite::kUserTable);
}
