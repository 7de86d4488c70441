#pragma once

#include <cstdint>
#include <string>

#include "platform/kits/mail/IMAPSession.h"

// The servers and account of one mailbox, for MailMagnnger.
struct MailLoginConfig {
  std::string userName;
  std::string passWd;
  std::string smtpHost;
  int32_t smtpPort = 0;
  MailConnectionType smtpConnType = MailConnectionType::TLS;
  std::string imapHost;
  int32_t imapPort = 0;
  MailConnectionType imapConnType = MailConnectionType::TLS;
  // Authorities to check the servers against instead of the system's.
  std::string trustAnchorFile;
};
