#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kits/mail/IMAPMessage.h"

// Builds the RFC 822 bytes of a message to send: the header (From, To, Cc, Bcc,
// Subject as encoded words, Date, Message-ID) and a body that is plain text, or
// HTML with a plain-text alternative made from it. Texts are UTF-8; `charset`
// ("UTF-8", "GBK", "Big5") is the one the header words and the body are written
// in, UTF-8 where a text does not fit it.
class MailMessageBuilder {
 public:
  MailAddress from;
  std::vector<MailAddress> to;
  std::vector<MailAddress> cc;
  std::vector<MailAddress> bcc;
  std::string subject;
  std::string textBody;
  std::string htmlBody;  // when set, the body is HTML with textBody (or its text) as the alternative
  std::string charset = "UTF-8";

  std::vector<uint8_t> data() const;
};
