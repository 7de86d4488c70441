#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Json.h"

class GroupInfo;
class User_Infor;

// The QR code of a group (type 0) or of a person (type 1), as the group information
// screens and the personal page open it. The person's record is handed over as it is
// (these records stand on the platform alone, so its arguments name the group only).
struct GroupQRCodeRequest {
  static constexpr const char* kScreen = "GroupQRCodeViewController";
  int64_t controllerType = 0;
  std::shared_ptr<GroupInfo> groupInfo;         // type 0; the screen renews its serverTimeStamp
  std::shared_ptr<const User_Infor> userInfo;   // type 1
  Json toJson() const;
};

// The card of a group whose QR code the scanner read, with the group the code's
// lookup answered.
struct GroupQRCodeJoinRequest {
  static constexpr const char* kScreen = "GroupQRCodeJoinViewController";
  std::shared_ptr<GroupInfo> groupInfo;
  Json toJson() const;
};
