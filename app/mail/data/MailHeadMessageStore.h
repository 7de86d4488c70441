#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/mail/data/records/MailCellInfo.h"
#include "platform/core/NSCoding.h"

// One cached header of the bound account, and the cache: the account's ordered
// entries in a table of their own (MailHeaderTable.h), which a list page and a
// header written again reach through its indexes without reading the others. An
// entry is identified by its uid alone, across folders; nothing is ever evicted,
// and unbinding leaves the cache in place. A cache kept the old way (a keyed
// archive in the user defaults under the account name) is moved into the table
// at its first use; the entries code as they did there.
class MailHeadMessageStore : public NSCoding {
 public:
  using Entries = std::vector<std::shared_ptr<MailHeadMessageStore>>;

  int32_t uid = 0;
  int32_t mailStatu = 0;
  std::string subject;
  std::string senderName;
  std::string reciverName;
  double reciveDate = 0;
  double sendDate = 0;
  std::string mailBody;
  std::string floderName;
  std::string fromMailBox;
  std::shared_ptr<MailCellInfo> cellInfo;

  // Copies the summary in, then replaces the first entry with its uid (or
  // appends), writing that entry alone; nothing without a bound account.
  void storeMailHeadMessageDataSouce(const MailCellInfo& info);
  std::shared_ptr<MailCellInfo> readMailHeadMessageDataSouce(int64_t uid) const;
  void storeMessage(const MailCellInfo& info);

  // One page of a folder's cached headers, for a list that shows the highest uids
  // first: `entries` holds at most `count` of the folder's headers below `before`
  // (all when nothing is given), highest uid first; `total` and `inFolder` count
  // the whole cache and the folder. Only the page's rows are read: a damaged
  // entry elsewhere goes unnoticed. Nothing without a bound account or a readable
  // cache, or when an entry of the page is damaged.
  struct Page {
    size_t total = 0;
    size_t inFolder = 0;
    Entries entries;
  };
  static std::optional<Page> readMailHeadPage(const std::string& folder, std::optional<int64_t> before, size_t count);

  static std::optional<Entries> readMailHead();
  static void storeMailHead(const Entries& entries);
  static std::shared_ptr<MailCellInfo> infoMessage(const MailHeadMessageStore* entry);
  static std::shared_ptr<MailHeadMessageStore> readMailHeadMessage(int64_t uid);
  static void deleteMailHeadMessageDataSouce(int64_t uid);
  static void deleteAllMailHeadMessageDataSouce();
  // Closes the cache's file; the next use opens it again (and looks once more for
  // a cache kept the old way), as a new process does.
  static void closeCache();

  void encodeWithCoder(NSCoder& coder) const override;
  void initWithCoder(const NSCoder& coder) override;

  static constexpr const char* kClassName = "MailHeadMessageStore";
};
