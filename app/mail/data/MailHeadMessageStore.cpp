#include "app/mail/data/MailHeadMessageStore.h"

#include "app/mail/data/MailCommon.h"
#include "app/mail/data/MailHeaderTable.h"
#include "platform/core/NSCoder.h"

namespace {

// The bound account name, the cache's key; nothing when none is bound.
std::optional<std::string> cacheKey() {
  auto name = MailCommon::getUserName();
  if (!name || name->empty()) return std::nullopt;
  return name;
}

}  // namespace

void MailHeadMessageStore::encodeWithCoder(NSCoder& coder) const {
  coder.encodeInt64(uid, "uid");
  coder.encodeInt64(mailStatu, "mailStatu");
  coder.encodeString(subject, "subject");
  coder.encodeString(senderName, "senderName");
  coder.encodeString(reciverName, "reciverName");
  coder.encodeDouble(reciveDate, "reciveDate");
  coder.encodeDouble(sendDate, "sendDate");
  coder.encodeString(mailBody, "mailBody");
  coder.encodeString(floderName, "floderName");
  coder.encodeString(fromMailBox, "fromMailBox");
}

void MailHeadMessageStore::initWithCoder(const NSCoder& coder) {
  uid = static_cast<int32_t>(coder.decodeInt64ForKey("uid").value_or(uid));
  mailStatu = static_cast<int32_t>(coder.decodeInt64ForKey("mailStatu").value_or(mailStatu));
  subject = coder.decodeStringForKey("subject").value_or(subject);
  senderName = coder.decodeStringForKey("senderName").value_or(senderName);
  reciverName = coder.decodeStringForKey("reciverName").value_or(reciverName);
  reciveDate = coder.decodeDoubleForKey("reciveDate").value_or(reciveDate);
  sendDate = coder.decodeDoubleForKey("sendDate").value_or(sendDate);
  mailBody = coder.decodeStringForKey("mailBody").value_or(mailBody);
  floderName = coder.decodeStringForKey("floderName").value_or(floderName);
  fromMailBox = coder.decodeStringForKey("fromMailBox").value_or(fromMailBox);
}

void MailHeadMessageStore::storeMessage(const MailCellInfo& info) {
  uid = static_cast<int32_t>(info.uid);
  mailStatu = static_cast<int32_t>(info.mailStatu);
  subject = info.subject;
  senderName = info.senderName;
  reciverName = info.reciverName;
  reciveDate = info.reciveDate;
  sendDate = info.sendDate;
  mailBody = info.mailBody;
  floderName = info.floderName;
  fromMailBox = info.fromMailBox;
}

void MailHeadMessageStore::storeMailHeadMessageDataSouce(const MailCellInfo& info) {
  storeMessage(info);
  const auto key = cacheKey();
  if (!key) return;
  mail_header_table::store(*key, *this);
}

std::shared_ptr<MailCellInfo> MailHeadMessageStore::readMailHeadMessageDataSouce(int64_t wanted) const {
  auto entry = readMailHeadMessage(wanted);
  return entry ? infoMessage(entry.get()) : nullptr;
}

std::optional<MailHeadMessageStore::Entries> MailHeadMessageStore::readMailHead() {
  const auto key = cacheKey();
  if (!key) return std::nullopt;
  Entries entries;
  if (mail_header_table::all(*key, entries) != mail_header_table::Found::Rows) return std::nullopt;
  return entries;
}

std::optional<MailHeadMessageStore::Page> MailHeadMessageStore::readMailHeadPage(const std::string& folder,
                                                                                 std::optional<int64_t> before,
                                                                                 size_t count) {
  const auto key = cacheKey();
  if (!key) return std::nullopt;
  auto read = mail_header_table::page(*key, folder, before, count);
  if (read.found != mail_header_table::Found::Rows) return std::nullopt;
  Page page;
  page.total = read.total;
  page.inFolder = read.inFolder;
  page.entries = std::move(read.entries);
  return page;
}

void MailHeadMessageStore::storeMailHead(const Entries& entries) {
  const auto key = cacheKey();
  if (!key) return;
  mail_header_table::storeAll(*key, entries);
}

std::shared_ptr<MailCellInfo> MailHeadMessageStore::infoMessage(const MailHeadMessageStore* entry) {
  auto info = std::make_shared<MailCellInfo>();
  if (!entry) return info;
  info->uid = entry->uid;
  info->mailStatu = entry->mailStatu;
  info->subject = entry->subject;
  info->senderName = entry->senderName;
  info->reciverName = entry->reciverName;
  info->reciveDate = entry->reciveDate;
  info->sendDate = entry->sendDate;
  info->mailBody = entry->mailBody;
  info->floderName = entry->floderName;
  info->fromMailBox = entry->fromMailBox;
  return info;
}

std::shared_ptr<MailHeadMessageStore> MailHeadMessageStore::readMailHeadMessage(int64_t wanted) {
  const auto key = cacheKey();
  return key ? mail_header_table::first(*key, wanted) : nullptr;
}

void MailHeadMessageStore::deleteMailHeadMessageDataSouce(int64_t wanted) {
  const auto key = cacheKey();
  if (key) mail_header_table::remove(*key, wanted);
}

void MailHeadMessageStore::deleteAllMailHeadMessageDataSouce() {
  const auto key = cacheKey();
  if (key) mail_header_table::removeAll(*key);
}

void MailHeadMessageStore::closeCache() { mail_header_table::close(); }
