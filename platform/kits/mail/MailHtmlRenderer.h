#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Json.h"
#include "platform/kits/mail/IMAPMessage.h"
#include "platform/kits/mail/MailHtmlRendererDelegate.h"

// A message as HTML: the main header, the body (plain text escaped, HTML parts
// cleaned of scripts, event attributes and javascript: URLs before the
// delegate's filter), embedded messages, and the other parts as images or
// attachments, each through its template. Templates fill "{{KEY}}" with a value
// and keep "{{#KEY}}...{{/KEY}}" only when the value is true, a non-zero number
// or a non-empty text. Image parts of a parsed message point at "cid:<content
// id>" (or "x-sovrix-image:<unique id>" without one), those of an IMAP message at
// "x-sovrix-image:<section number>".
class MailHtmlRenderer {
 public:
  // A message from its RFC 822 bytes; nothing when they are no message.
  static std::optional<std::string> htmlForMessage(std::string_view rfc822, MailHtmlRendererDelegate& delegate);
  // A message as listed on the server: its text parts come from the delegate.
  static std::optional<std::string> htmlForIMAPMessage(const IMAPMessage& message, const std::string& folder,
                                                       MailHtmlRendererDelegate& delegate);

  static std::string fillTemplate(std::string_view text, const Json& values);
  static std::string escapeHtml(std::string_view text);

  static constexpr const char* kMainHeaderTemplate =
      "<div class=\"header\"><div><b>From:</b> {{FROM}}</div><div><b>To:</b> {{TO}}</div>"
      "{{#HASCC}}<div><b>Cc:</b> {{CC}}</div>{{/HASCC}}<div><b>Subject:</b> {{SUBJECT}}</div>"
      "<div><b>Date:</b> {{DATE}}</div></div>";
  static constexpr const char* kMessageTemplate = "{{HEADER}}<div class=\"body\">{{BODY}}</div>";
  static constexpr const char* kEmbeddedMessageTemplate = "<blockquote>{{HEADER}}{{BODY}}</blockquote>";
  static constexpr const char* kImageTemplate = "<img src=\"{{URL}}\"/>";
  static constexpr const char* kAttachmentTemplate =
      "<div class=\"attachment\">{{FILENAME}}{{#HASSIZE}} ({{SIZE}}){{/HASSIZE}}</div>";
  static constexpr const char* kAttachmentSeparatorTemplate = "<hr/>";
};
