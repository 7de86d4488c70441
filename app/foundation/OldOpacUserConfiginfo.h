#pragma once

#include <memory>

class User_Infor;

// The account of the older library-account scheme, which start-up migrates.
class OldOpacUserConfiginfo {
 public:
  // The first user row of the user database in the older layout (name,
  // password, unit id and, when present, uid); a new record when there is none.
  static std::shared_ptr<User_Infor> getOldOpacUserInfo();
};
