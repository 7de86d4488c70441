#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "platform/core/Json.h"

// The current user's course-platform account.
class VeldoUserConfigInfo : public BaseUserConfigInfo {
 public:
  // "roleid" of the course-platform account formatted as text ("(null)" when the
  // account lacks it), or nothing when the account has no members.
  static std::optional<std::string> getUserRoleID();
  // The course platform's user id, formed like getUserRoleID from "uid".
  static std::optional<std::string> getUserUID();
  static std::string getFacilityIDString();
  // The unit configuration holds "mirror" as a dictionary with members.
  static bool isMirrorConfig();
  static Json getMirrorConfigDict();
  static int32_t getFacilitySystemType();
  static void setFacilitySystemType(int32_t type);
};
