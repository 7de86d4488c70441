#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/mail/data/records/MailCellInfo.h"
#include "platform/kits/mail/IMAPMessage.h"

// One entry of a mail list: the uid, the fetched message (none for an entry
// taken from the header cache), the folder, the sender's mailbox and the
// summary. The class-level operations build the summary of a fetched message.
class MailSummary {
 public:
  int32_t uid = 0;
  std::optional<IMAPMessage> message;
  std::string floderName;
  std::string fromMailBox;
  std::shared_ptr<MailCellInfo> mailCellMessage;

  // The summary of the entry's fetched message in the entry's folder (an empty
  // summary for an entry without one).
  MailCellInfo trans2MailCellInfo() const;

  static MailCellInfo trans2MailCellInfo(const IMAPMessage& message, const std::string& folder);
  // The status bits of a fetched message.
  static int64_t statusOf(const IMAPMessage& message);
  // Each To address's display name, or its mailbox when the name is empty, joined by ",".
  static std::string reciverNameOf(const IMAPMessage& message);
};
