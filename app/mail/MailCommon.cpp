#include "app/mail/MailCommon.h"

#include "app/foundation/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/KeychainStore.h"

namespace mail_common_detail {

std::string keyOf(const char* key) { return BaseUserConfigInfo::getUserUID() + "." + key; }

int portSetting(const char* key, int fallback) {
  const int64_t port = ConfigUtil::IntegerWithKey(key, MailCommon::kSettingsKey);
  return port > 0 && port < 65536 ? static_cast<int>(port) : fallback;
}

}  // namespace mail_common_detail

std::optional<std::string> MailCommon::getUserName() {
  return NSUserDefaults::standardUserDefaults().stringForKey(mail_common_detail::keyOf(kUserNameKey));
}

std::optional<std::string> MailCommon::getPassWd() {
  return KeychainStore::shared().passwordFor(kKeychainService, mail_common_detail::keyOf(kPasswdKey));
}

void MailCommon::setUserName(const std::string& userName, const std::string& passwd) {
  NSUserDefaults::standardUserDefaults().setString(userName, mail_common_detail::keyOf(kUserNameKey));
  KeychainStore::shared().setPassword(passwd, kKeychainService, mail_common_detail::keyOf(kPasswdKey));
}

void MailCommon::clearUserInfo() {
  NSUserDefaults::standardUserDefaults().removeObjectForKey(mail_common_detail::keyOf(kUserNameKey));
  KeychainStore::shared().removePassword(kKeychainService, mail_common_detail::keyOf(kPasswdKey));
}

std::string MailCommon::getDefaultImapHost() { return ConfigUtil::StringWithKey("imapHost", kSettingsKey); }
std::string MailCommon::getDefaultSmtpHost() { return ConfigUtil::StringWithKey("smtpHost", kSettingsKey); }
int MailCommon::getDefaultImapPort() { return mail_common_detail::portSetting("imapPort", kImapPort); }
int MailCommon::getDefaultSmtpPort() { return mail_common_detail::portSetting("smtpPort", kSmtpPort); }
std::string MailCommon::getTrustAnchorFile() { return ConfigUtil::StringWithKey("trustAnchorFile", kSettingsKey); }

bool MailCommon::isUsernameAndPasswdIllagle() {
  const auto name = getUserName();
  const auto passwd = getPassWd();
  if (!name || name->empty() || !passwd || passwd->empty()) return false;
  const std::string suffix = "@" + ConfigUtil::StringWithKey("mailDomain", kSettingsKey);
  return suffix.size() > 1 && name->size() >= suffix.size() &&
         name->compare(name->size() - suffix.size(), suffix.size(), suffix) == 0;
}
