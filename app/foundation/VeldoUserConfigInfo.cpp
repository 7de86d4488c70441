/*
 * Reads account and facility values from the records the shared AppDelegate holds and from helpers
 * of the class. The one setter passes a change function to updateFacilityInfor instead of writing
 * to a record it has read.
 */
#include "app/foundation/VeldoUserConfigInfo.h"

#include "app/foundation/DictionaryCategories.h"
#include "app/shell/AppDelegate.h"

std::optional<std::string> VeldoUserConfigInfo::getUserRoleID() {
  return formattedAccountMember("roleid", kVeldoAccountKey);
}

std::optional<std::string> VeldoUserConfigInfo::getUserUID() {
  return formattedAccountMember("uid", kVeldoAccountKey);
}

std::string VeldoUserConfigInfo::getFacilityIDString() { return getppFidString(); }

bool VeldoUserConfigInfo::isMirrorConfig() { return !getMirrorConfigDict().is_null(); }

Json VeldoUserConfigInfo::getMirrorConfigDict() {
  const Json unitConfig = AppDelegate::sharedDelegate().userInfor()->dictUnitConfig;
  const Json* mirror = verifiedObjectForKey(unitConfig, "mirror");
  // A missing, non-object or empty entry gives the null Json, which isMirrorConfig takes to mean
  // that there is no mirror.
  if (!mirror || !mirror->is_object() || mirror->empty()) return Json();
  return *mirror;
}

int32_t VeldoUserConfigInfo::getFacilitySystemType() {
  return AppDelegate::sharedDelegate().facilityInfor()->facilitySystemType;
}

void VeldoUserConfigInfo::setFacilitySystemType(int32_t type) {
  AppDelegate::sharedDelegate().updateFacilityInfor([type](facility_Infor& unit) { unit.facilitySystemType = type; });
}
