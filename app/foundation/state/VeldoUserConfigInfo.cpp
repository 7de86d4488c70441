#include "app/foundation/state/VeldoUserConfigInfo.h"

#include "app/foundation/state/AppState.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"

std::optional<std::string> VeldoUserConfigInfo::getUserRoleID() {
  return formattedAccountMember("roleid", kVeldoAccountKey);
}

std::optional<std::string> VeldoUserConfigInfo::getUserUID() {
  return formattedAccountMember("uid", kVeldoAccountKey);
}

std::string VeldoUserConfigInfo::getFacilityIDString() { return getppFidString(); }

bool VeldoUserConfigInfo::isMirrorConfig() { return !getMirrorConfigDict().is_null(); }

Json VeldoUserConfigInfo::getMirrorConfigDict() {
  const Json unitConfig = AppState::shared().userInfor()->dictUnitConfig;
  const Json* mirror = DictionaryValues::present(unitConfig, "mirror");
  if (!mirror || !mirror->is_object() || mirror->empty()) return Json();
  return *mirror;
}

int32_t VeldoUserConfigInfo::getFacilitySystemType() {
  return AppState::shared().facilityInfor()->facilitySystemType;
}

void VeldoUserConfigInfo::setFacilitySystemType(int32_t type) {
  AppState::shared().updateFacilityInfor([type](facility_Infor& unit) { unit.facilitySystemType = type; });
}
