#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/mail/IMAPMessage.h"

// A message read from its complete RFC 822 bytes: the header, every leaf part of
// the body (text parts included) under the section number the HTML renderer
// gives it as its unique id, and each part's decoded bytes.
struct MailParsedMessage {
  std::string rfc822;
  MailHeader header;
  std::vector<MailAttachmentPart> parts;
  std::map<std::string, std::vector<uint8_t>> partData;

  const MailAttachmentPart* partForUniqueID(const std::string& uniqueID) const;
  // The content id compared without angle brackets, ignoring case.
  const MailAttachmentPart* partForContentID(const std::string& contentID) const;
  const std::vector<uint8_t>* dataForPart(const std::string& uniqueID) const;
};

class MailMessageParser {
 public:
  // Nothing when the bytes are no message. A part's bytes are capped at
  // kMaxPartBytes (what lies beyond is cut).
  static std::optional<MailParsedMessage> parse(std::string_view rfc822);

  static constexpr size_t kMaxPartBytes = 32u << 20;
};
