#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/mail/data/MailSummary.h"

// The rows of one folder's mail list, highest uid first, and the messages fetched
// from the server for it. The list fills from the device's header cache a page at
// a time; a fetched message takes the row of its uid, or a new one, and a read
// state that changed on the server goes to the cache. Main thread; no window.
class MailListEntries {
 public:
  using Entries = std::vector<std::shared_ptr<MailSummary>>;

  // The next cached headers of the folder after the last row: at most `pageSize`,
  // and no more than the folder's share of the cache. False when the cache holds no
  // more rows.
  bool creatData(const std::string& folder, size_t pageSize);
  // The folder's fetched messages as entries, added to the fetched and merged into
  // the rows; returns the new entries.
  Entries addMessage2DataSouce(const std::string& folder, std::vector<IMAPMessage> messages);
  // The summary a row shows: its own, the cached one, else the fetched message's.
  static std::shared_ptr<MailCellInfo> summaryOf(const MailSummary& entry);

  // Takes the entry of the uid out of the rows and the fetched (none when no row has it).
  std::shared_ptr<MailSummary> take(int64_t uid);
  // A taken entry back in its place.
  void putBack(const std::shared_ptr<MailSummary>& entry);
  // The row whose fetched message has the uid, out of the list.
  void removeEntryWithUid(int64_t uid);
  std::vector<IMAPMessage> fetchedMessagesOfShownEntries() const;
  void clearShown() { shown_.clear(); }
  void clearFetched() { fetched_.clear(); }

  const Entries& shown() const { return shown_; }
  const Entries& fetched() const { return fetched_; }

 private:
  void arrayCopyarray(const Entries& page);
  void sortShown();

  Entries shown_;
  Entries fetched_;
};
