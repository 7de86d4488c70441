#pragma once

#include <memory>
#include <string>

#include "app/account/data/records/User_Infor.h"
#include "app/account/data/records/facility_Infor.h"

// What every login flow does with an accepted login: the user and unit records are
// published whole (a reply is parsed into new records first, so readers never see
// a half-filled one), stored each in one transaction of the user database, and the
// device is bound for push. Main thread, except where said.
class AccountStore {
 public:
  // The stored user row becomes `user` (the old row stays when writing fails).
  static bool storeUser(const User_Infor& user);
  // The unit table's only row becomes `unit`, flagged "add".
  static bool storeUnit(const facility_Infor& unit);
  // Both of the current records.
  static bool storeCurrentUserAndUnit();

  // A copy of the current user, for a reply to be parsed into.
  static std::shared_ptr<User_Infor> copyOfCurrentUser();
  static std::shared_ptr<facility_Infor> copyOfCurrentUnit();
  // Publishes parsed records as the current ones, marked logged in (`bLogin`,
  // user type 1). A null unit keeps the current one.
  static void publishLogin(std::shared_ptr<User_Infor> user, std::shared_ptr<facility_Infor> unit);
  // What a refused login leaves on the current user: its error code and, for -5,
  // the page configuration.
  static void keepRefusal(const User_Infor& parsed);

  // The push binding of the current user on the high-priority queue, when the
  // device has a token ("deviceToken").
  static void bindPushInBackground();
  static constexpr const char* kDeviceTokenKey = "deviceToken";
};
