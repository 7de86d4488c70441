/*
 * Answers a message view's questions about part bytes, previews and templates from state that the
 * derived screens share. Bytes come from parsed_ or partStore_, depending on a user setting;
 * fetching is left to the derived class.
 */
#include "app/mail/screens/MailPartSource.h"

#include "app/mail/screens/MailViewerViewController.h"
#include "platform/core/NSUserDefaults.h"

std::optional<std::vector<uint8_t>> MailPartSource::MailMessageView_dataForPartWithUniqueID(
    MailMessageView&, const std::string& uniqueID) {
  // Read on each call, so a changed setting takes effect at once. The two sources are not mixed:
  // with the setting on, a missing parsed_ gives nothing even if partStore_ holds the part.
  if (NSUserDefaults::standardUserDefaults().boolForKey(MailViewerViewController::kFetchFullMessageKey)) {
    if (parsed_)
      if (const auto* data = parsed_->dataForPart(uniqueID)) return *data;
    return std::nullopt;
  }
  const auto found = partStore_.find(uniqueID);
  if (found == partStore_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::vector<uint8_t>> MailPartSource::MailMessageView_previewForData(MailMessageView&,
                                                                                  const std::vector<uint8_t>& data,
                                                                                  bool isHTMLInlineImage) {
  if (isHTMLInlineImage) return data;
  return MailViewerViewController::jpegPreview(data);
}

std::optional<std::string> MailPartSource::MailMessageView_templateForAttachment(MailMessageView&) {
  return MailViewerViewController::attachmentTemplate(MailViewerViewController::attachmentIconURL(), attachmentGap_);
}

std::optional<std::string> MailPartSource::MailMessageView_templateForMessage(MailMessageView&) {
  return std::string(MailViewerViewController::kMessageTemplate);
}

// Gives a definite yes or no. MailMessageView asks only after its built-in rule has refused the
// part.
std::optional<bool> MailPartSource::MailMessageView_canPreviewPart(MailMessageView&, const MailAttachmentPart& part) {
  return MailViewerViewController::isExtraPreviewable(part);
}
