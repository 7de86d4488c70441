#include "app/foundation/OldOpacUserConfiginfo.h"

#include "app/account/User_Infor.h"
#include "app/foundation/marrowLitSqlite.h"

std::shared_ptr<User_Infor> OldOpacUserConfiginfo::getOldOpacUserInfo() {
  marrowLitSqlite store;
  store.EnumInforOfOldOpacUser();
  const auto users = store.arrayDataOf<User_Infor>();
  return users.empty() ? std::make_shared<User_Infor>() : users.front();
}
