#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Json.h"

// The kinds of bound web apps the shelf and the market show, by the type number
// their openers pass (1 apps, 2 special topics, 3 libraries, 4 journals; 0 or any
// other all apps), and the two requests of the apps server that list them.
class WebAppKinds {
 public:
  static constexpr const char* kBoundAppsPath = "/apis/app/boundApps.jspx";
  static constexpr const char* kAppInfosPath = "/apis/app/appInfos.jspx";
  static constexpr double kTimeoutSeconds = 20;

  // The category code sent and stored for the kind ("0" for any other type).
  static std::string cataidOfType(int64_t type);

  // The signed address of a list of apps of one kind on the apps server:
  // product, version, "cataid", "clientType" 4, "pageSize" 32767 and, for a
  // registered user, the unit, rights and user ids; `extra` adds to them.
  static std::string listAddress(const std::string& path, int64_t type, const Json& extra = Json::object());

  // A blocking GET of the address: the reply's JSON object, or null for a failed
  // request, a status other than 200, an empty body or text that is no object.
  static Json fetchObject(const std::string& address, double timeoutSeconds = kTimeoutSeconds);
};
