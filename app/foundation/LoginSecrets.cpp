#include "app/foundation/LoginSecrets.h"

#include "app/foundation/ConfigUtil.h"
#include "platform/crypto/Md5.h"

namespace {
std::string loginSetting(const char* key) { return ConfigUtil::StringWithKey(key, LoginSecrets::kSettingsParentKey); }
}  // namespace

std::string LoginSecrets::loginKey() { return loginSetting("loginKey"); }
std::string LoginSecrets::thirdAccountToken() { return loginSetting("thirdAccountToken"); }
std::string LoginSecrets::qqAuthKey() { return loginSetting("qqAuthKey"); }
std::string LoginSecrets::wechatAuthKey() { return loginSetting("wechatAuthKey"); }
std::string LoginSecrets::codeSalt() { return loginSetting("codeSalt"); }
std::string LoginSecrets::renewPasswordKey() { return loginSetting("renewPasswordKey"); }
std::string LoginSecrets::passwordCheckSalt() { return loginSetting("passwordCheckSalt"); }

std::string LoginSecrets::codeDigest(const std::string& account) { return Md5::hex(account + codeSalt()); }

std::optional<std::string> LoginSecrets::passwordCheckDigest(const std::string& name) {
  const std::string salt = passwordCheckSalt();
  if (salt.empty()) return std::nullopt;
  return Md5::hex(name + salt);
}
