#pragma once

#include <string>

class User_Infor;

// The telephone, text and mail openers of the page's person: each opens the
// device's own application with the value as one encoded component of the
// address; nothing for a value the person hides or has not given.
class PersonalPageOpeners {
 public:
  static void callMe(const User_Infor* person);
  static void messageToMe(const User_Infor* person);
  static void mailToMe(const User_Infor* person);
  // `scheme` and `value` as one address; "" for no value.
  static std::string address(const std::string& scheme, const std::string& value);
};
