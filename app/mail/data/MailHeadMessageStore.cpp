#include "app/mail/data/MailHeadMessageStore.h"

#include <algorithm>
#include <limits>
#include <mutex>

#include "app/mail/data/MailCommon.h"
#include "platform/core/NSCoder.h"
#include "platform/core/NSCodingRegistry.h"
#include "platform/core/NSKeyedArchiveList.h"
#include "platform/core/NSKeyedArchiver.h"
#include "platform/core/NSKeyedUnarchiver.h"
#include "platform/core/NSUserDefaults.h"

namespace mail_head_store_detail {

void registerClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    NSCodingRegistry::shared().registerClass<MailHeadMessageStore>(MailHeadMessageStore::kClassName);
  });
}

// The bound account name, the cache's key; nothing when none is bound.
std::optional<std::string> cacheKey() {
  auto name = MailCommon::getUserName();
  if (!name || name->empty()) return std::nullopt;
  return name;
}

// A coded integer field as initWithCoder reads it (a missing one keeps the default 0).
std::optional<int32_t> codedUid(const Json& value) {
  if (value.is_null()) return 0;
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
    return std::nullopt;
  return static_cast<int32_t>(value.get<int64_t>());
}

// The bound account's cache read by need with the uid of every entry, and where
// the first entry of `wanted` is (the entry count when none has it). Nothing
// without an account, a readable cache or an integer uid in every entry.
struct CacheList {
  NSKeyedArchiveList list;
  size_t found;
};
std::optional<CacheList> cacheListFinding(const std::string& key, int64_t wanted) {
  auto data = NSUserDefaults::standardUserDefaults().dataForKey(key);
  if (!data) return std::nullopt;
  registerClass();
  auto list = NSKeyedArchiveList::read(std::move(*data), {"uid"});
  if (!list) return std::nullopt;
  size_t found = list->size();
  for (size_t i = 0; i < list->size(); ++i) {
    const auto uid = codedUid(list->field(i, 0));
    if (!uid) return std::nullopt;
    if (*uid == wanted && found == list->size()) found = i;
  }
  return CacheList{std::move(*list), found};
}

void writeCache(const std::string& key, const std::vector<uint8_t>& data) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setData(data, key);
  defaults.synchronize();
}

}  // namespace mail_head_store_detail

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
  namespace detail = mail_head_store_detail;
  storeMessage(info);
  const auto key = detail::cacheKey();
  if (!key) return;
  auto copy = std::make_shared<MailHeadMessageStore>(*this);
  copy->cellInfo.reset();
  // The entry coded into its place in the cache as it stands, the others' bytes
  // kept: what writing the whole changed list writes, without decoding and coding
  // every entry again.
  if (const auto cache = detail::cacheListFinding(*key, uid)) {
    if (const auto data = cache->list.withRecord(cache->found, *copy)) {
      detail::writeCache(*key, *data);
      return;
    }
  }
  Entries entries = readMailHead().value_or(Entries{});
  bool replaced = false;
  for (auto& entry : entries) {
    if (entry->uid != uid) continue;
    entry = copy;
    replaced = true;
    break;
  }
  if (!replaced) entries.push_back(std::move(copy));
  storeMailHead(entries);
}

std::shared_ptr<MailCellInfo> MailHeadMessageStore::readMailHeadMessageDataSouce(int64_t wanted) const {
  auto entry = readMailHeadMessage(wanted);
  return entry ? infoMessage(entry.get()) : nullptr;
}

std::optional<MailHeadMessageStore::Entries> MailHeadMessageStore::readMailHead() {
  const auto key = mail_head_store_detail::cacheKey();
  if (!key) return std::nullopt;
  const auto data = NSUserDefaults::standardUserDefaults().dataForKey(*key);
  if (!data) return std::nullopt;
  mail_head_store_detail::registerClass();
  return NSKeyedUnarchiver::unarchiveObjectsWithData<MailHeadMessageStore>(*data);
}

std::optional<MailHeadMessageStore::Page> MailHeadMessageStore::readMailHeadPage(const std::string& folder,
                                                                                 std::optional<int64_t> before,
                                                                                 size_t count) {
  namespace detail = mail_head_store_detail;
  const auto key = detail::cacheKey();
  if (!key) return std::nullopt;
  auto data = NSUserDefaults::standardUserDefaults().dataForKey(*key);
  if (!data) return std::nullopt;
  detail::registerClass();
  const auto list = NSKeyedArchiveList::read(std::move(*data), {"uid", "floderName"});
  if (!list) return std::nullopt;
  Page page;
  page.total = list->size();
  struct Candidate {
    int32_t uid;
    size_t record;
  };
  std::vector<Candidate> candidates;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& name = list->field(i, 1);
    if (!name.is_null() && !name.is_string()) return std::nullopt;
    const auto uid = detail::codedUid(list->field(i, 0));
    if (!uid) return std::nullopt;
    if ((name.is_null() ? std::string() : name.get_ref<const std::string&>()) != folder) continue;
    ++page.inFolder;
    if (!before || *uid < *before) candidates.push_back({*uid, i});
  }
  const size_t taken = std::min(count, candidates.size());
  const auto higher = [](const Candidate& l, const Candidate& r) {
    return l.uid != r.uid ? l.uid > r.uid : l.record < r.record;
  };
  std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(taken), candidates.end(),
                    higher);
  for (size_t i = 0; i < taken; ++i) {
    auto entry = list->object<MailHeadMessageStore>(candidates[i].record);
    if (!entry) return std::nullopt;
    page.entries.push_back(std::move(entry));
  }
  return page;
}

void MailHeadMessageStore::storeMailHead(const Entries& entries) {
  const auto key = mail_head_store_detail::cacheKey();
  if (!key) return;
  mail_head_store_detail::registerClass();
  const std::vector<NSCodingPtr> roots(entries.begin(), entries.end());
  const auto data = NSKeyedArchiver::archivedDataWithRootObjects(roots);
  if (!data) return;
  mail_head_store_detail::writeCache(*key, *data);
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
  const auto key = mail_head_store_detail::cacheKey();
  if (!key) return nullptr;
  if (const auto cache = mail_head_store_detail::cacheListFinding(*key, wanted))
    return cache->list.object<MailHeadMessageStore>(cache->found);
  for (const auto& entry : readMailHead().value_or(Entries{}))
    if (entry->uid == wanted) return entry;
  return nullptr;
}

void MailHeadMessageStore::deleteMailHeadMessageDataSouce(int64_t wanted) {
  namespace detail = mail_head_store_detail;
  const auto key = detail::cacheKey();
  if (!key) return;
  if (const auto cache = detail::cacheListFinding(*key, wanted)) {
    if (cache->found == cache->list.size()) return;
    if (const auto data = cache->list.withoutRecord(cache->found)) detail::writeCache(*key, *data);
    return;
  }
  Entries entries = readMailHead().value_or(Entries{});
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if ((*it)->uid != wanted) continue;
    entries.erase(it);
    storeMailHead(entries);
    return;
  }
}

void MailHeadMessageStore::deleteAllMailHeadMessageDataSouce() {
  const auto key = mail_head_store_detail::cacheKey();
  if (!key) return;
  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.removeObjectForKey(*key);
  defaults.synchronize();
}
