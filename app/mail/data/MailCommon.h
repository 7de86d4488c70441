#pragma once

#include <optional>
#include <string>

// The bound mailbox of the current app user and the servers of the hosted mail
// service. The account name sits in the user defaults, the password only in the
// keychain, both under "<uid>.<key>" of the app user. The hosts, the mail domain
// and (for tests and own deployments) the ports and a trust anchor file are the
// "mailService" settings of the product settings.
class MailCommon {
 public:
  static std::optional<std::string> getUserName();
  static std::optional<std::string> getPassWd();
  // Stored unchanged, empty values included.
  static void setUserName(const std::string& userName, const std::string& passwd);
  static void clearUserInfo();
  static std::string getDefaultImapHost();
  static std::string getDefaultSmtpHost();
  static int getDefaultImapPort();
  static int getDefaultSmtpPort();
  // A PEM file of the authorities the mail servers are checked against instead
  // of the system's; empty for the system's.
  static std::string getTrustAnchorFile();
  // The mail servers on this machine (the local run's peers): 127.0.0.1 with the
  // ports and the trust anchor of a line "imap=<port> smtp=<port> anchor=<file>"
  // in place of the settings, for the rest of the process. False (and nothing
  // changed) for a line without both ports.
  static bool useLocalServers(const std::string& line);
  // True when both values are stored and the name ends with "@<mail domain>".
  static bool isUsernameAndPasswdIllagle();

  static constexpr const char* kUserNameKey = "mail_user_name_key";
  static constexpr const char* kPasswdKey = "mail_passwd_key";
  static constexpr const char* kKeychainService = "mail";
  static constexpr const char* kSettingsKey = "mailService";
  static constexpr int kImapPort = 993;
  static constexpr int kSmtpPort = 465;
};
