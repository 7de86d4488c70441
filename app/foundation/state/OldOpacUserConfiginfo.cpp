#include "app/foundation/state/OldOpacUserConfiginfo.h"

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/marrowLitSqlite.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/KeychainStore.h"

namespace old_opac_user_detail {

std::optional<std::string> member(const char* key) {
  const auto info = OldOpacUserConfiginfo::getOldOpacUserInfoDic();
  if (!info) return std::nullopt;
  const auto found = info->find(key);
  if (found == info->end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace old_opac_user_detail

std::shared_ptr<User_Infor> OldOpacUserConfiginfo::getOldOpacUserInfo() {
  marrowLitSqlite store;
  store.EnumInforOfOldOpacUser();
  const auto users = store.arrayDataOf<User_Infor>();
  return users.empty() ? std::make_shared<User_Infor>() : users.front();
}

std::optional<Json> OldOpacUserConfiginfo::getOldOpacUserInfoDic() {
  return NSUserDefaults::standardUserDefaults().dictionaryForKey(kUserInfoKey);
}

std::optional<std::string> OldOpacUserConfiginfo::getOldOpacUserName() { return old_opac_user_detail::member(kNameKey); }

std::optional<std::string> OldOpacUserConfiginfo::getOldOpacUserID() { return old_opac_user_detail::member(kIdKey); }

std::string OldOpacUserConfiginfo::getOldOpacUserFacilityID() {
  return old_opac_user_detail::member(kFacilityIdKey).value_or("");
}

std::optional<std::string> OldOpacUserConfiginfo::getOldOpacUserPswd() {
  return KeychainStore::shared().passwordFor(kKeychainService, kPasswordAccount);
}

bool OldOpacUserConfiginfo::setOldOpacUserPswd(const std::string& password) {
  return KeychainStore::shared().setPassword(password, kKeychainService, kPasswordAccount);
}
