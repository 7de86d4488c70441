#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/mail/screens/MailMessageView.h"

// What the two message screens answer their message view alike: a part's bytes (the
// parsed message's while the whole message is fetched, else the part's own, kept by
// its id as it came), the previews (an inline picture as it is, another as a JPEG),
// the message template, the parts with an extra preview, and the attachment template
// with the screen's gap before the name. Each screen fetches its parts its own way.
class MailPartSource : public MailMessageViewDelegate {
 public:
  std::optional<std::vector<uint8_t>> MailMessageView_dataForPartWithUniqueID(MailMessageView&,
                                                                             const std::string& uniqueID) override;
  std::optional<std::vector<uint8_t>> MailMessageView_previewForData(MailMessageView&, const std::vector<uint8_t>& data,
                                                                     bool isHTMLInlineImage) override;
  std::optional<std::string> MailMessageView_templateForAttachment(MailMessageView&) override;
  std::optional<std::string> MailMessageView_templateForMessage(MailMessageView&) override;
  std::optional<bool> MailMessageView_canPreviewPart(MailMessageView&, const MailAttachmentPart&) override;

 protected:
  explicit MailPartSource(std::string attachmentGap) : attachmentGap_(std::move(attachmentGap)) {}

  std::shared_ptr<const MailParsedMessage> parsed_;
  std::map<std::string, std::vector<uint8_t>> partStore_;

 private:
  std::string attachmentGap_;
};
