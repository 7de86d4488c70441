#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Json.h"

class GroupInfo;
class User_Infor;

// The QR code of a group (type 0) or of a person (type 1), as the group information
// screens and the personal page open it. It names a user record, so it stays with
// the screens rather than among the group records.
struct GroupQRCodeRequest {
  static constexpr const char* kScreen = "GroupQRCodeViewController";
  int64_t controllerType = 0;
  std::shared_ptr<GroupInfo> groupInfo;         // type 0; the screen renews its serverTimeStamp
  std::shared_ptr<const User_Infor> userInfo;   // type 1
  Json toJson() const;
};

// The QR code screens' places in the screen makers: the group and personal code
// (`GroupQRCodeRequest`), the card of a scanned group (`GroupQRCodeJoinRequest`)
// and the instruction picture (by name).
class GroupQRCodeScreens {
 public:
  static void install();
};
