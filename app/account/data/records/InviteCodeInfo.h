#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// One entry of the user's list of unit invitation codes.
class InviteCodeInfo {
 public:
  std::string displayname;  // the unit's name, shown in the list
  std::string dwcode;       // the unit's code, sent as "invitecode" to switch to it or remove it
  int64_t canDelete = 0;    // 1: the entry may be removed ("canDel")
  int64_t activeStatus = 0; // 1: the active unit code, marked in the list ("isActive")

  // An entry of the list reply; a value that is no dictionary gives the defaults.
  static InviteCodeInfo fromDictionary(const Json& item);
};
