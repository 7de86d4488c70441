// The header cache's table: pages in the list's order with their edges, a header
// written alone, writes that stop half-way, and caches kept the old way (a keyed
// archive in the user defaults) moved in once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/mail/data/MailCommon.h"
#include "app/mail/data/MailHeadMessageStore.h"
#include "app/mail/data/MailListEntries.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSCodingRegistry.h"
#include "platform/core/NSKeyedArchiver.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "tests/support/ScratchAppHome.h"

namespace {

using Entries = MailHeadMessageStore::Entries;

std::shared_ptr<MailHeadMessageStore> header(int uid, const std::string& folder, int status = 0) {
  auto entry = std::make_shared<MailHeadMessageStore>();
  entry->uid = uid;
  entry->mailStatu = status;
  entry->floderName = folder;
  entry->subject = "第" + std::to_string(uid) + "封 \"quoted\"";
  entry->senderName = "王老师";
  entry->reciverName = "reader";
  entry->reciveDate = 1766000000 + uid * 60.0;
  entry->sendDate = entry->reciveDate - 5;
  entry->mailBody = "body " + std::to_string(uid);
  entry->fromMailBox = "teacher@mail.test";
  return entry;
}

// What a row shows, to compare rows field by field.
using Shown = std::tuple<int, int, std::string, std::string, std::string, double, double, std::string, std::string,
                         std::string>;
Shown shown(const MailCellInfo& e) {
  return {static_cast<int>(e.uid), static_cast<int>(e.mailStatu), e.subject,  e.senderName, e.reciverName,
          e.reciveDate,            e.sendDate,                    e.mailBody, e.floderName, e.fromMailBox};
}
Shown shown(const MailHeadMessageStore& e) { return shown(*MailHeadMessageStore::infoMessage(&e)); }

// The folder's rows as the list shows them after paging to the end.
std::vector<Shown> listed(const std::string& folder, size_t pageSize) {
  MailListEntries list;
  for (int guard = 0; guard < 100 && list.creatData(folder, pageSize); ++guard) {
  }
  std::vector<Shown> rows;
  for (const auto& entry : list.shown()) rows.push_back(shown(*entry->mailCellMessage));
  return rows;
}

// What the old cache showed of a folder: its entries, highest uid first, the
// earlier first among equal uids.
std::vector<Shown> expectedRows(const Entries& archive, const std::string& folder) {
  Entries inFolder;
  for (const auto& entry : archive)
    if (entry->floderName == folder) inFolder.push_back(entry);
  std::stable_sort(inFolder.begin(), inFolder.end(), [](const auto& l, const auto& r) { return l->uid > r->uid; });
  std::vector<Shown> rows;
  for (const auto& entry : inFolder) rows.push_back(shown(*entry));
  return rows;
}

std::vector<uint8_t> oldArchive(const Entries& entries) {
  NSCodingRegistry::shared().registerClass<MailHeadMessageStore>(MailHeadMessageStore::kClassName);
  return NSKeyedArchiver::archivedDataWithRootObjects(std::vector<NSCodingPtr>(entries.begin(), entries.end()))
      .value();
}

class MailHeaderCache : public ::testing::Test {
 protected:
  void SetUp() override {
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    auto user = std::make_shared<User_Infor>();
    user->uuid = "u1";
    AppState::shared().setUserInfor(user);
    MailHeadMessageStore::closeCache();
    MailCommon::setUserName(kAccount, "pw");
  }
  void TearDown() override {
    MailHeadMessageStore::closeCache();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
  }
  std::unique_ptr<SqliteConnection> file() {
    return SqliteConnection::open(AppHome::libraryPath() + "/MailHeaders.sqlite", SqliteConnection::Options{});
  }

  static constexpr const char* kAccount = "reader@mail.test";
  ScratchAppHome home_;
};

TEST_F(MailHeaderCache, PagesOfAFolderToTheirEdges) {
  EXPECT_FALSE(MailHeadMessageStore::readMailHeadPage("INBOX", std::nullopt, 10)) << "no cache yet";
  EXPECT_FALSE(MailListEntries().creatData("INBOX", 10));
  struct Case {
    int inInbox;
    size_t pageSize;
    std::vector<size_t> pages;  // the entries of each page read until one comes empty
  };
  for (const Case& c : {Case{0, 10, {0}}, Case{1, 10, {1, 0}}, Case{10, 10, {10, 0}}, Case{23, 10, {10, 10, 3, 0}},
                        Case{5, 1, {1, 1, 1, 1, 1, 0}}}) {
    // Stored out of order, with other folders' headers between them.
    Entries entries;
    for (int i = 0; i < c.inInbox; ++i) {
      entries.push_back(header((i * 7) % c.inInbox + 1 + 1000, "INBOX"));
      entries.push_back(header(i + 1, "Sent Messages"));
    }
    MailHeadMessageStore::storeMailHead(entries);
    std::vector<size_t> pages;
    std::vector<int> uids;
    std::optional<int64_t> before;
    for (int guard = 0; guard < 30; ++guard) {
      const auto page = MailHeadMessageStore::readMailHeadPage("INBOX", before, c.pageSize);
      ASSERT_TRUE(page) << c.inInbox;
      EXPECT_EQ(page->total, entries.size());
      EXPECT_EQ(page->inFolder, static_cast<size_t>(c.inInbox));
      pages.push_back(page->entries.size());
      if (page->entries.empty()) break;
      for (const auto& entry : page->entries) uids.push_back(entry->uid);
      before = page->entries.back()->uid;
    }
    EXPECT_EQ(pages, c.pages) << c.inInbox << " by " << c.pageSize;
    std::vector<int> expected;
    for (int uid = 1000 + c.inInbox; uid > 1000; --uid) expected.push_back(uid);
    EXPECT_EQ(uids, expected) << c.inInbox << " by " << c.pageSize;
    EXPECT_EQ(listed("INBOX", c.pageSize), expectedRows(entries, "INBOX")) << c.inInbox << " by " << c.pageSize;
  }
}

TEST_F(MailHeaderCache, EqualUidsShowInTheOrderTheyWereStored) {
  Entries entries{header(4, "INBOX"), header(9, "INBOX"), header(4, "INBOX"), header(2, "INBOX")};
  entries[2]->subject = "the second with uid 4";
  MailHeadMessageStore::storeMailHead(entries);
  const auto page = MailHeadMessageStore::readMailHeadPage("INBOX", std::nullopt, 10);
  ASSERT_TRUE(page);
  std::vector<std::pair<int, std::string>> rows;
  for (const auto& entry : page->entries) rows.emplace_back(entry->uid, entry->subject);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1], std::make_pair(4, entries[0]->subject));
  EXPECT_EQ(rows[2], std::make_pair(4, std::string("the second with uid 4")));
  // Written again, the first with the uid takes the change and keeps its place.
  auto changed = *entries[0];
  changed.mailStatu = 3;
  MailHeadMessageStore().storeMailHeadMessageDataSouce(*MailHeadMessageStore::infoMessage(&changed));
  const auto all = MailHeadMessageStore::readMailHead().value();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]->mailStatu, 3);
  EXPECT_EQ(all[2]->mailStatu, 0);
}

// A header written again changes its own row alone: a row changed in the file
// meanwhile keeps the change, and the order and the counts stay.
TEST_F(MailHeaderCache, AChangedHeaderIsWrittenAlone) {
  MailHeadMessageStore::storeMailHead({header(1, "INBOX"), header(2, "INBOX"), header(3, "Sent Messages")});
  {
    auto db = file();
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec("UPDATE headers SET subject = 'changed meanwhile' WHERE uid = 2"));
  }
  auto read = MailHeadMessageStore().readMailHeadMessageDataSouce(1);
  ASSERT_TRUE(read);
  read->mailStatu = 1;                 // read
  read->floderName = "Sent Messages";  // and moved
  MailHeadMessageStore().storeMailHeadMessageDataSouce(*read);
  const auto all = MailHeadMessageStore::readMailHead().value();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(shown(*all[0]), shown(*read));
  EXPECT_EQ(all[1]->subject, "changed meanwhile");
  EXPECT_EQ(all[2]->uid, 3);
  const auto inbox = MailHeadMessageStore::readMailHeadPage("INBOX", std::nullopt, 10).value();
  EXPECT_EQ(inbox.inFolder, 1u);
  EXPECT_EQ(MailHeadMessageStore::readMailHeadPage("Sent Messages", std::nullopt, 10)->inFolder, 2u);
  // A new header goes to the end.
  MailHeadMessageStore().storeMailHeadMessageDataSouce(*MailHeadMessageStore::infoMessage(header(8, "INBOX").get()));
  EXPECT_EQ(MailHeadMessageStore::readMailHead().value().back()->uid, 8);
  EXPECT_EQ(MailHeadMessageStore::readMailHeadPage("INBOX", std::nullopt, 10)->total, 4u);
}

// A write that fails part of the way leaves the cache as it was.
TEST_F(MailHeaderCache, AWriteThatStopsHalfWayLeavesTheCacheAsItWas) {
  const Entries before{header(1, "INBOX"), header(2, "INBOX")};
  MailHeadMessageStore::storeMailHead(before);
  {
    auto db = file();
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec("CREATE TRIGGER fail_at_99 BEFORE INSERT ON headers WHEN NEW.uid = 99 "
                         "BEGIN SELECT RAISE(ABORT, 'disk gone'); END"));
  }
  MailHeadMessageStore::storeMailHead({header(5, "INBOX"), header(99, "INBOX"), header(6, "INBOX")});
  const auto all = MailHeadMessageStore::readMailHead().value();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(shown(*all[0]), shown(*before[0]));
  EXPECT_EQ(shown(*all[1]), shown(*before[1]));
  EXPECT_EQ(MailHeadMessageStore::readMailHeadPage("INBOX", std::nullopt, 10)->inFolder, 2u);
}

// An installation's cache from before: the first use moves it, the list shows the
// same rows in the same order with their read and flag state, and the archive is
// no longer needed.
TEST_F(MailHeaderCache, AnArchiveFromBeforeIsMovedOnceAndTheListShowsTheSameRows) {
  Entries archive;
  for (int uid : {14, 3, 27, 8, 1, 22, 19, 5, 30, 11, 2, 25, 17, 9, 28, 6, 21, 13, 4, 24, 8})
    archive.push_back(header(uid, uid % 3 == 0 ? "Sent Messages" : "INBOX", uid % 4));
  archive.back()->subject = "a second entry of uid 8";
  auto& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setData(oldArchive(archive), kAccount);
  defaults.synchronize();

  for (const std::string folder : {"INBOX", "Sent Messages", "Drafts"}) {
    for (size_t pageSize : {4u, 10u}) EXPECT_EQ(listed(folder, pageSize), expectedRows(archive, folder)) << folder;
  }
  EXPECT_TRUE(defaults.objectForKey(kAccount).is_null()) << "the archive is removed";
  NSUserDefaults::resetStandardUserDefaults();
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults().objectForKey(kAccount).is_null()) << "also in the file";

  // As in the next process: the rows without the archive.
  MailHeadMessageStore::closeCache();
  const auto all = MailHeadMessageStore::readMailHead().value();
  ASSERT_EQ(all.size(), archive.size());
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(shown(*all[i]), shown(*archive[i])) << i;
  EXPECT_EQ(listed("INBOX", 4), expectedRows(archive, "INBOX"));

  // A process that stopped after the move but before the archive was removed:
  // the archive left over is not moved a second time.
  NSUserDefaults::standardUserDefaults().setData(oldArchive({header(77, "INBOX")}), kAccount);
  MailHeadMessageStore::closeCache();
  EXPECT_EQ(MailHeadMessageStore::readMailHead().value().size(), archive.size());
  EXPECT_FALSE(MailHeadMessageStore::readMailHeadMessage(77));
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults().objectForKey(kAccount).is_null());
}

// An archive that does not read leaves no readable cache, as before; the first
// write replaces it.
TEST_F(MailHeaderCache, AnUnreadableArchiveIsReplacedByTheFirstWrite) {
  NSUserDefaults::standardUserDefaults().setData({'n', 'o', 't'}, kAccount);
  EXPECT_FALSE(MailHeadMessageStore::readMailHeadPage("INBOX", std::nullopt, 4)) << "not an archive";
  EXPECT_FALSE(MailHeadMessageStore::readMailHead());
  EXPECT_FALSE(MailHeadMessageStore::readMailHeadMessage(0));
  MailHeadMessageStore().storeMailHeadMessageDataSouce(*MailHeadMessageStore::infoMessage(header(5, "INBOX").get()));
  const auto all = MailHeadMessageStore::readMailHead().value();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->uid, 5);
  EXPECT_TRUE(NSUserDefaults::standardUserDefaults().objectForKey(kAccount).is_null());
  MailHeadMessageStore::closeCache();
  EXPECT_EQ(MailHeadMessageStore::readMailHead().value().size(), 1u);

  MailHeadMessageStore::deleteAllMailHeadMessageDataSouce();
  EXPECT_FALSE(MailHeadMessageStore::readMailHead());
  EXPECT_FALSE(MailHeadMessageStore::readMailHeadPage("INBOX", std::nullopt, 4));
}

}  // namespace
