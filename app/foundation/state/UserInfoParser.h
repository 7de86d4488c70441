#pragma once

#include <string>

#include "app/account/data/records/User_Infor.h"
#include "app/account/data/records/facility_Infor.h"
#include "platform/core/Json.h"

// Turns the login reply of the single-sign-on service into the user and unit
// records. It writes only the records it is given: callers that log the current
// user in parse into copies and publish them on success.
class UserInfoParser {
 public:
  // True when the reply's "result" is 1. A text that is no JSON object with
  // members changes nothing. A refusal keeps its "errorCode" (and, for -5, its
  // error configuration) and puts a non-empty "errorMsg" into `errorMessage`.
  static bool parseUserInforInString(const std::string& reply, User_Infor& user, facility_Infor& unit,
                                     std::string* errorMessage = nullptr);

  // The older-account verification reply: `resultCode` gets "result" (untouched
  // when the text is no JSON object with members); on success a non-empty "msg"
  // goes to `errorMessage` and "data" gives the user's `name` ("uname") and
  // `pswd` ("pwd" deciphered with the login key). The unit record is not used.
  static bool parseUserThirdAccountInforInString(const std::string& reply, User_Infor& user, facility_Infor& unit,
                                                 std::string* errorMessage, int64_t& resultCode);

  // The user object without its "accountInfo" member.
  static Json getMainAccountInforDictFromDict(const Json& userObject);

  static constexpr const char* kMainAccountKey = "main_account";
};
