#pragma once

#include <string>
#include <string_view>

#include "platform/kits/mail/IMAPMessage.h"

typedef struct _GMimeMessage GMimeMessage;

// Private to the mail kit: the plain text of a message's body from its RFC 822
// bytes: the first text/plain part, else the text of the first text/html part,
// decoded to UTF-8; nothing for a message without text. With stripWhitespace,
// runs of white space become one space and the ends are trimmed.
namespace mail_kit {

std::string plainTextOfMessage(std::string_view rfc822, bool stripWhitespace);
// The text content of an HTML document (scripts and styles left out).
std::string textOfHtml(std::string_view html);
std::string foldWhitespace(std::string_view text);
// The header fields and the folded plain text of a message, from one parse.
struct ReadMessage {
  MailHeader header;
  std::string text;
};
ReadMessage readMessage(std::string_view rfc822);
// The envelope fields of a message's header, decoded.
MailHeader headerOfMessage(std::string_view rfc822);
// The same of a message GMime has read (nothing of none): a group's members count as
// addresses, the sender is the From field's unless a Sender field names one, and an
// address keeps its domain as written where GMime cannot decode it.
MailHeader headerOf(GMimeMessage* message);

}  // namespace mail_kit
