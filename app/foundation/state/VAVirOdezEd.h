#pragma once

#include <string>

#include "platform/core/Json.h"

// The usage-statistics entry point of the screens. It accepts every event and
// keeps none: nothing is sent or stored.
class VAVirOdezEd {
 public:
  void logEventWithAppid(const std::string& appid, const std::string& funName, const std::string& detailInfor,
                         const Json& extraDict = Json()) const;
  // The current user's uid, or the user name when the uid is empty.
  std::string currentUserUid() const;
};
