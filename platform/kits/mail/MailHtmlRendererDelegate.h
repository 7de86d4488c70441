#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/kits/mail/IMAPMessage.h"

// What the HTML renderer asks while it renders a message. Every answer has a
// default: nothing means the renderer's own template, values or behaviour.
class MailHtmlRendererDelegate {
 public:
  virtual ~MailHtmlRendererDelegate() = default;

  // Whether a part other than the message's text shows as an image.
  virtual bool canPreviewPart(const MailAttachmentPart&) { return false; }
  // Values merged over the renderer's own for a header or a part template.
  virtual std::optional<Json> templateValuesForHeader(const MailHeader&) { return std::nullopt; }
  virtual std::optional<Json> templateValuesForPart(const MailAttachmentPart&) { return std::nullopt; }

  virtual std::optional<std::string> templateForMainHeader() { return std::nullopt; }
  virtual std::optional<std::string> templateForImage() { return std::nullopt; }
  virtual std::optional<std::string> templateForAttachment() { return std::nullopt; }
  virtual std::optional<std::string> templateForMessage() { return std::nullopt; }
  virtual std::optional<std::string> templateForEmbeddedMessage() { return std::nullopt; }
  virtual std::optional<std::string> templateForEmbeddedMessageHeader() { return std::nullopt; }
  virtual std::optional<std::string> templateForAttachmentSeparator() { return std::nullopt; }

  // Post-processing of one part's HTML (already cleaned) and of the whole message.
  virtual std::string filteredHTMLForPart(const std::string& html) { return html; }
  virtual std::string filteredHTMLForMessage(const std::string& html) { return html; }

  // IMAP messages: a part's content (text parts as UTF-8), nothing while it has
  // not been fetched; and the reports of attachment and image parts.
  virtual std::optional<std::vector<uint8_t>> dataForIMAPPart(const MailAttachmentPart&, const std::string&) {
    return std::nullopt;
  }
  virtual void prefetchAttachmentIMAPPart(const MailAttachmentPart&, const std::string&) {}
  virtual void prefetchImageIMAPPart(const MailAttachmentPart&, const std::string&) {}
};
