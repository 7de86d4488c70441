/*
 * Keeps two lists of shared entries: the rows on show and the entries built from fetched messages.
 * Rows grow page by page from the header cache through creatData, while addMessage2DataSouce wraps
 * server messages and merges them by uid. A message with a new uid puts the same object in both
 * lists; a known uid keeps its row and only has its read state and other status bits refreshed.
 * Merging and putting back end with a sort, which paging relies on, because the uid of the last
 * row is where the next page starts.
 */
#include "app/mail/data/MailListEntries.h"

#include <algorithm>
#include <optional>

#include "app/mail/data/MailHeadMessageStore.h"

bool MailListEntries::creatData(const std::string& folder, size_t pageSize) {
  // The row count does two jobs: no page is added once it reaches the cache's total, and it is
  // taken off the folder's share below.
  const size_t a = shown_.size();
  const std::optional<int64_t> last = shown_.empty() ? std::nullopt : std::optional<int64_t>(shown_.back()->uid);
  const auto page = MailHeadMessageStore::readMailHeadPage(folder, last, pageSize);
  if (!page || a >= page->total) return false;
  const size_t f = page->inFolder;
  size_t n = pageSize;
  // With 40 rows, 50 cached headers in the folder and a page size of 20, n becomes 10. The test
  // comes first because these are unsigned values, and f - a would wrap to a huge number if f were
  // smaller.
  if (f >= a) n = std::min(n, f - a);
  // The page may hold fewer entries than asked for, and the loop indexes it up to n.
  n = std::min(n, page->entries.size());
  for (size_t i = 0; i < n; ++i) {
    const auto& stored = page->entries[i];
    auto entry = std::make_shared<MailSummary>();
    entry->uid = stored->uid;
    entry->floderName = folder;
    entry->fromMailBox = stored->fromMailBox;
    entry->mailCellMessage = MailHeadMessageStore::infoMessage(stored.get());
    shown_.push_back(entry);
  }
  return true;
}

MailListEntries::Entries MailListEntries::addMessage2DataSouce(const std::string& folder,
                                                               std::vector<IMAPMessage> messages) {
  Entries page;
  for (IMAPMessage& message : messages) {
    auto entry = std::make_shared<MailSummary>();
    entry->uid = static_cast<int32_t>(message.uid);
    entry->floderName = folder;
    // Read before the message is moved into the entry; the summary is built after the move because
    // it reads entry->message.
    entry->fromMailBox = message.header.from.mailbox;
    entry->message = std::move(message);
    entry->mailCellMessage = std::make_shared<MailCellInfo>(entry->trans2MailCellInfo());
    fetched_.push_back(entry);
    page.push_back(entry);
  }
  arrayCopyarray(page);
  return page;
}

// Expects entries whose mailCellMessage is set, as addMessage2DataSouce does, since it is
// dereferenced without a test.
void MailListEntries::arrayCopyarray(const Entries& page) {
  for (const auto& fetched : page) {
    auto found = std::find_if(shown_.begin(), shown_.end(), [&](const auto& e) { return e->uid == fetched->uid; });
    if (found == shown_.end()) {
      shown_.push_back(fetched);
      continue;
    }
    auto summary = summaryOf(**found);
    // Only a changed status is written to the cache. A row with status 3 (sender is from, unread)
    // whose fetched message has 1 becomes 1 and is stored; equal values cost no write.
    if (summary && summary->mailStatu != fetched->mailCellMessage->mailStatu) {
      summary->mailStatu = fetched->mailCellMessage->mailStatu;
      (*found)->mailCellMessage = summary;
      MailHeadMessageStore().storeMailHeadMessageDataSouce(*summary);
    }
  }
  sortShown();
}

void MailListEntries::sortShown() {
  // Descending order keeps the lowest uid at the back, where creatData looks for its starting
  // point.
  std::stable_sort(shown_.begin(), shown_.end(), [](const auto& l, const auto& r) { return l->uid > r->uid; });
}

std::shared_ptr<MailCellInfo> MailListEntries::summaryOf(const MailSummary& entry) {
  std::shared_ptr<MailCellInfo> summary = entry.mailCellMessage;
  if (!summary) summary = MailHeadMessageStore().readMailHeadMessageDataSouce(entry.uid);
  // A summary with uid 0 counts as none. Without a fetched message to build from, the result can
  // still be null, so callers test it.
  if ((!summary || summary->uid == 0) && entry.message)
    summary = std::make_shared<MailCellInfo>(entry.trans2MailCellInfo());
  return summary;
}

std::shared_ptr<MailSummary> MailListEntries::take(int64_t uid) {
  const auto found = std::find_if(shown_.begin(), shown_.end(), [uid](const auto& e) { return e->uid == uid; });
  if (found == shown_.end()) return nullptr;
  // Copies the pointer before the erase invalidates the iterator; the copy keeps the entry alive
  // for a later putBack.
  const auto entry = *found;
  shown_.erase(found);
  fetched_.erase(std::remove_if(fetched_.begin(), fetched_.end(), [uid](const auto& e) { return e->uid == uid; }),
                 fetched_.end());
  return entry;
}

// The entry must not be null. A uid that is already listed is not added twice, and an entry
// without a message goes back to the rows only.
void MailListEntries::putBack(const std::shared_ptr<MailSummary>& entry) {
  const auto sameUid = [&](const auto& e) { return e->uid == entry->uid; };
  if (std::none_of(shown_.begin(), shown_.end(), sameUid)) shown_.push_back(entry);
  if (entry->message && std::none_of(fetched_.begin(), fetched_.end(), sameUid)) fetched_.push_back(entry);
  sortShown();
}

// Matches the uid of the fetched message, so rows that come from the header cache alone stay. The
// fetched list is not touched.
void MailListEntries::removeEntryWithUid(int64_t uid) {
  shown_.erase(std::remove_if(shown_.begin(), shown_.end(),
                              [uid](const auto& e) { return e->message && e->message->uid == uid; }),
               shown_.end());
}

std::vector<IMAPMessage> MailListEntries::fetchedMessagesOfShownEntries() const {
  std::vector<IMAPMessage> messages;
  for (const auto& entry : shown_)
    if (entry->message) messages.push_back(*entry->message);
  return messages;
}
