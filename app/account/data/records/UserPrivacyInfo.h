#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// One privacy item of the user service: its kind and code (8 the subscriptions
// right, 16 the activity right, among others), its state (non-zero: on) and the
// title of its row. Kind and code go back unchanged when the item is flipped.
struct UserPrivacyInfo {
  int64_t type = 0;
  int64_t code = 0;
  int64_t status = 0;
  std::string typeName;

  static constexpr int64_t kSubscribeRightCode = 8;
  static constexpr int64_t kActivityRightCode = 16;

  // An item object; numbers read tolerantly (a decimal text works), missing ones 0.
  static UserPrivacyInfo fromObject(const Json& item);
  // Every object of a "msg" array, in order; other entries are skipped and
  // anything but an array gives no items.
  static std::vector<UserPrivacyInfo> listFromMsg(const Json& msg);
  // The status of the first item of the code, 0 when none has it.
  static int64_t statusOfCode(const std::vector<UserPrivacyInfo>& items, int64_t code);
};
