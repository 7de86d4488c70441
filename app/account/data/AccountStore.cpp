#include "app/account/data/AccountStore.h"

#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "app/account/data/PushManager.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"

bool AccountStore::storeUser(const User_Infor& user) {
  marrowLitSqlite users;
  if (!users.databaseFileExists()) users.createSqlite();
  users.createTable_User();
  return users.replaceInforOfUser(user);
}

bool AccountStore::storeUnit(const facility_Infor& unit) {
  marrowLitSqlite units;
  if (!units.databaseFileExists()) units.createSqlite();
  units.createTable_Facility();
  facility_Infor row = unit;
  row.modifyFlag = "add";
  return units.replaceInforOfFacility(row);
}

bool AccountStore::storeCurrentUserAndUnit() {
  AppState& state = AppState::shared();
  const bool user = storeUser(*state.userInfor());
  const bool unit = storeUnit(*state.facilityInfor());
  return user && unit;
}

std::shared_ptr<User_Infor> AccountStore::copyOfCurrentUser() {
  return std::make_shared<User_Infor>(*AppState::shared().userInfor());
}

std::shared_ptr<facility_Infor> AccountStore::copyOfCurrentUnit() {
  return std::make_shared<facility_Infor>(*AppState::shared().facilityInfor());
}

void AccountStore::publishLogin(std::shared_ptr<User_Infor> user, std::shared_ptr<facility_Infor> unit) {
  user->bLogin = true;
  user->userTypeCode = 1;
  AppState& state = AppState::shared();
  state.setUserInfor(std::move(user));
  if (unit) state.setFacilityInfor(std::move(unit));
}

void AccountStore::keepRefusal(const User_Infor& parsed) {
  AppState::shared().updateUserInfor([&parsed](User_Infor& user) {
    user.errorCode = parsed.errorCode;
    user.dictErrorConfig = parsed.dictErrorConfig;
  });
}

void AccountStore::bindPushInBackground() {
  auto token = NSUserDefaults::standardUserDefaults().stringForKey(kDeviceTokenKey);
  if (!token) return;
  QMUser binding;
  binding.token = *token;
  binding.facility = BaseUserConfigInfo::getppFidString();
  binding.area = BaseUserConfigInfo::getAreaIDString();
  binding.user = BaseUserConfigInfo::getUserName();
  MainQueueReply::runUnanswered(DispatchQueue::global(DispatchQueue::Priority::High),
                                [binding]() mutable { PushManager::sharedPushManager().bind(binding); });
}
