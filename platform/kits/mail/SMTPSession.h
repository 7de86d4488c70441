#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DispatchQueue.h"
#include "platform/kits/mail/IMAPSession.h"
#include "platform/kits/mail/MailError.h"

// Sends messages to one SMTP server: implicit TLS (or STARTTLS), SASL PLAIN with
// the account, the server's certificate and host name checked as the IMAP
// session checks them. Sends run one after another on the session's worker; the
// callback comes on the callback queue (the main queue unless set).
class SMTPSession {
 public:
  SMTPSession();
  ~SMTPSession();
  SMTPSession(const SMTPSession&) = delete;
  SMTPSession& operator=(const SMTPSession&) = delete;

  void setHostname(std::string hostname);
  void setPort(int port);
  void setUsername(std::string username);
  void setPassword(std::string password);
  void setConnectionType(MailConnectionType type);
  void setTrustAnchorFile(std::string path);
  void setDispatchQueue(DispatchQueue queue);
  void setTimeout(double seconds);

  using Completion = std::function<void(std::optional<MailError>)>;
  // Sends the RFC 822 bytes from the From address to every To, Cc and Bcc address
  // (one RCPT each): the bytes as they are, only the Bcc field left out. A
  // message without From or recipients fails with MailErrorCode::Parse.
  void sendMessage(std::vector<uint8_t> rfc822, Completion completion);

  class Impl;

 private:
  std::shared_ptr<Impl> impl_;
};
