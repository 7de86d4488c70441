#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/NSAttributedString.h"

// One row of the me page: its id (the action code a tap sends), icon, title or
// styled title, the value at its right end, the red dot and, for the QR switch
// row, the switch's state.
class UserFunctionInfo {
 public:
  int32_t fuctionId = 0;
  std::string logoName;
  std::string title;
  bool logoHidden = false;
  int64_t msgCount = 0;      // above 0: a red dot
  std::string numberString;  // the value; the button title of the invitation-code row
  double angle = 0;          // the icon's rotation, radians
  std::optional<NSAttributedString> attributedString;
  bool isOn = false;
};
