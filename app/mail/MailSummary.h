#pragma once

#include <string>

#include "app/mail/records/MailCellInfo.h"
#include "platform/kits/mail/IMAPMessage.h"

// The summary of a fetched message listed in a folder.
class MailSummary {
 public:
  static MailCellInfo trans2MailCellInfo(const IMAPMessage& message, const std::string& folder);
  // The status bits of a fetched message.
  static int64_t statusOf(const IMAPMessage& message);
  // Each To address's display name, or its mailbox when the name is empty, joined by ",".
  static std::string reciverNameOf(const IMAPMessage& message);
};
