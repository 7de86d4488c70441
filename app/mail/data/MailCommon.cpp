#include "app/mail/data/MailCommon.h"

#include <algorithm>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/KeychainStore.h"

namespace mail_common_detail {

std::string keyOf(const char* key) { return BaseUserConfigInfo::getUserUID() + "." + key; }

int portSetting(const char* key, int fallback) {
  const int64_t port = ConfigUtil::IntegerWithKey(key, MailCommon::kSettingsKey);
  return port > 0 && port < 65536 ? static_cast<int>(port) : fallback;
}

struct LocalMailServers {
  int imapPort = 0;
  int smtpPort = 0;
  std::string anchor;
};

std::optional<LocalMailServers>& localServers() {
  static std::optional<LocalMailServers> servers;
  return servers;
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

std::string MailCommon::getDefaultImapHost() {
  if (mail_common_detail::localServers()) return "127.0.0.1";
  return ConfigUtil::StringWithKey("imapHost", kSettingsKey);
}
std::string MailCommon::getDefaultSmtpHost() {
  if (mail_common_detail::localServers()) return "127.0.0.1";
  return ConfigUtil::StringWithKey("smtpHost", kSettingsKey);
}
int MailCommon::getDefaultImapPort() {
  if (const auto& local = mail_common_detail::localServers()) return local->imapPort;
  return mail_common_detail::portSetting("imapPort", kImapPort);
}
int MailCommon::getDefaultSmtpPort() {
  if (const auto& local = mail_common_detail::localServers()) return local->smtpPort;
  return mail_common_detail::portSetting("smtpPort", kSmtpPort);
}
std::string MailCommon::getTrustAnchorFile() {
  if (const auto& local = mail_common_detail::localServers()) return local->anchor;
  return ConfigUtil::StringWithKey("trustAnchorFile", kSettingsKey);
}

bool MailCommon::useLocalServers(const std::string& line) {
  mail_common_detail::LocalMailServers servers;
  size_t position = 0;
  while (position < line.size()) {
    const size_t end = std::min(line.find_first_of(" \n", position), line.size());
    const std::string field = line.substr(position, end - position);
    position = end + 1;
    const size_t equals = field.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = field.substr(0, equals);
    const std::string value = field.substr(equals + 1);
    const auto port = [&value] {
      int number = 0;
      for (const char c : value) {
        if (c < '0' || c > '9' || number > 65535) return 0;
        number = number * 10 + (c - '0');
      }
      return number > 0 && number < 65536 ? number : 0;
    };
    if (key == "imap") servers.imapPort = port();
    if (key == "smtp") servers.smtpPort = port();
    if (key == "anchor") servers.anchor = value;
  }
  if (servers.imapPort == 0 || servers.smtpPort == 0) return false;
  mail_common_detail::localServers() = servers;
  return true;
}

bool MailCommon::isUsernameAndPasswdIllagle() {
  const auto name = getUserName();
  const auto passwd = getPassWd();
  if (!name || name->empty() || !passwd || passwd->empty()) return false;
  const std::string suffix = "@" + ConfigUtil::StringWithKey("mailDomain", kSettingsKey);
  return suffix.size() > 1 && name->size() >= suffix.size() &&
         name->compare(name->size() - suffix.size(), suffix.size(), suffix) == 0;
}
