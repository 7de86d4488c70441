/*
 * Turns a fetched IMAP message into the flat summary that the list and cache use. The full
 * conversion calls the status and recipient helpers; the unread check uses the status helper
 * alone.
 */
#include "app/mail/data/MailSummary.h"

#include "platform/kits/mail/MailMessageFlag.h"

// Each bit is added at most once, so the sum equals a bitwise or. An unread message whose sender
// equals its from address, without attachments, gives 1 + 2 = 3; once read it gives 1.
int64_t MailSummary::statusOf(const IMAPMessage& message) {
  int64_t status = 0;
  if (message.header.sender.mailbox == message.header.from.mailbox) status += MailCellInfo::kSenderIsFrom;
  if (!(message.flags & MailMessageFlagSeen)) status += MailCellInfo::kUnread;
  if (!message.attachments.empty()) status += MailCellInfo::kHasAttachment;
  return status;
}

std::string MailSummary::reciverNameOf(const IMAPMessage& message) {
  std::string names;
  for (const MailAddress& address : message.header.to)
    names += (address.displayName.empty() ? address.mailbox : address.displayName) + ",";
  // Drops the comma after the last name: "Ann,Bob," becomes "Ann,Bob". With no recipients the
  // string is empty, and pop_back on it would be undefined.
  if (!names.empty()) names.pop_back();
  return names;
}

// mailBody is not filled here and stays empty.
MailCellInfo MailSummary::trans2MailCellInfo(const IMAPMessage& message, const std::string& folder) {
  MailCellInfo info;
  info.subject = message.header.subject;
  info.senderName = message.header.sender.displayName;
  info.uid = message.uid;
  info.fromMailBox = message.header.from.mailbox;
  info.floderName = folder;
  info.reciverName = reciverNameOf(message);
  info.reciveDate = message.header.receivedDate;
  info.sendDate = message.header.date;
  info.mailStatu = statusOf(message);
  return info;
}

MailCellInfo MailSummary::trans2MailCellInfo() const {
  return message ? trans2MailCellInfo(*message, floderName) : MailCellInfo{};
}
