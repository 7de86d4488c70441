#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/mail/IMAPMessage.h"

// Builds the RFC 822 bytes of a message to send: the header (From, To, Cc, Bcc,
// Subject, Date, Message-ID) and a body that is plain text, or HTML with a
// plain-text alternative made from it. Texts are UTF-8; `charset` ("UTF-8",
// "GBK", "Big5") is the one the header words and the body are written in, UTF-8
// where a text does not fit it. Names and the subject reach the header as
// printable ASCII or as RFC 2047 encoded words (at most 75 characters, lines of
// at most 76), never with a line break of their own.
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

  // Nothing when the From address or a recipient is no single mailbox
  // (`isMailbox`).
  std::optional<std::vector<uint8_t>> data() const;

  // An addr-spec ("user@host") with no space, control, quote, bracket, comma or
  // semicolon: one address, never a list or a header line.
  static bool isMailbox(std::string_view address);
};
