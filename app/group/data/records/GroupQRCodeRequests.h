#pragma once

#include <memory>

#include "platform/core/Json.h"

class GroupInfo;

// The card of a group whose QR code the scanner read, with the group the code's
// lookup answered.
struct GroupQRCodeJoinRequest {
  static constexpr const char* kScreen = "GroupQRCodeJoinViewController";
  std::shared_ptr<GroupInfo> groupInfo;
  Json toJson() const;
};
