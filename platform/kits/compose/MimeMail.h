#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/kits/compose/MailDraft.h"

// Mail messages through GMime: a draft made into an RFC 5322 message (UTF-8
// headers as encoded words; an HTML body goes with a plain-text alternative made
// from it; attachments in a mixed multipart, base64), and a message read back into
// a draft (the first HTML part as the body when there is one, else the first plain
// one).
class MimeMail {
 public:
  // Nothing when a recipient is not one plain address (see isPlainAddress).
  static std::optional<std::string> build(const MailDraft& draft);
  static std::optional<MailDraft> parse(std::string_view message);

  // One address "local@domain": no blanks, control characters, commas, angle
  // brackets or quotes, not starting with "-", one "@" with text on both sides.
  static bool isPlainAddress(std::string_view address);
  // The text a reader sees of an HTML body: tags gone, breaks and blocks as line
  // ends, entities decoded, scripts and styles left out.
  static std::string plainTextOfHtml(std::string_view html);
};
