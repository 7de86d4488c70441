/*
 * Checks how mail accounts, folder names, cached headers and unread counts behave, using a scratch
 * app home and a test mail server. The fixture's tests share that server and start with app user
 * u1 logged in. Most then bind a mail account through MailCommon, because the header cache belongs
 * to the account in use. Server work runs on workers and answers on the main queue, so the tests
 * that log in or check mail drive the main run loop themselves until an answer arrives or the work
 * runs dry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/state/AppState.h"
#include "app/mail/data/IMAPManager.h"
#include "app/mail/data/MailCommon.h"
#include "app/mail/data/MailFolders.h"
#include "app/mail/data/MailHeadMessageStore.h"
#include "app/mail/data/MailListEntries.h"
#include "app/mail/data/MailMagnnger.h"
#include "app/mail/data/MailSummary.h"
#include "app/mail/data/Mailconnect.h"
#include "app/mail/data/UnReadMailCount.h"
#include "platform/core/NSCodingRegistry.h"
#include "platform/core/NSKeyedArchiver.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "tests/support/MailServer.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"

namespace mailbox_test {
namespace {

// Switches the app user that MailCommon stores accounts under. The mail account changes with it:
// what was bound as u1 is out of sight as u2 and back again after the next switch.
void logInAs(const std::string& uid) {
  auto user = std::make_shared<User_Infor>();
  user->uuid = uid;
  user->name = "reader-" + uid;
  AppState::shared().setUserInfor(user);
}

// Builds a complete message with CRLF line ends. The empty line after Content-Type ends the
// headers, so "Hello" is the body. The subject goes in unencoded, so callers keep it to plain
// ASCII.
std::string mail(const std::string& subject, const std::string& date = "Tue, 15 Dec 2026 08:30:00 +0800") {
  return "From: Ann <ann@mail.test>\r\nTo: Bob <bob@mail.test>\r\nSubject: " + subject + "\r\nDate: " + date +
         "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nHello\r\n";
}

// Gives each test fresh process-wide state (keychain, unread count, app user), while the server
// lives for the whole suite. Mailboxes therefore outlast a test, and a test that needs one takes a
// new address from newAccount().
class Mailbox : public ::testing::Test {
 protected:
  // Has to run before the first fixture object is constructed, as gtest does for suite set-up: the
  // initializer of settings_ asks server_ for its port and trust anchor file. Started in SetUp,
  // the server would come too late and the settings would hold port 0 and an empty path.
  static void SetUpTestSuite() { server_ = std::make_unique<MailServer>(); }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so a server that did not start shows up
    // with its log instead of as a row of login timeouts.
    ASSERT_TRUE(server_->ok()) << server_->logTail();
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    // The count is a singleton of the process, so the number from an earlier test would otherwise
    // still be there.
    UnReadMailCount::shared().reset();
    logInAs("u1");
  }
  void TearDown() override { AppState::shared().setUserInfor(std::make_shared<User_Infor>()); }

  // The counter is static because the server outlives the tests: the addresses run box1, box2 and
  // so on across the suite, and no test meets the messages of another. The password is "pass-1"
  // for each.
  std::string newAccount() {
    static int counter = 0;
    const std::string address = "box" + std::to_string(++counter) + "@mail.test";
    EXPECT_TRUE(server_->addUser(address, "pass-1"));
    return address;
  }

  // Runs a check to its end: the callback, or the session's work done without one.
  std::optional<std::pair<int64_t, std::optional<double>>> runCheck() {
    // Stays in this local until the function returns, so the check object outlives the steps it
    // has handed to the queues.
    auto check = std::make_shared<Mailconnect>();
    std::optional<std::pair<int64_t, std::optional<double>>> result;
    check->startConnect([&](int64_t count, std::optional<double> time) { result = std::make_pair(count, time); });
    // Each step runs on the session's worker and answers on the main queue; a
    // check that ends without its callback leaves both idle.
    for (int step = 0; step < 10 && !result; ++step) {
      // Workers first, then the main queue: a finished worker step posts its answer to the main
      // queue, and that answer may start the next worker step. One round may thus advance the
      // check by just one step, hence up to ten rounds.
      EXPECT_TRUE(DispatchQueue::waitForWorkers(30));
      RunLoop::main().runUntilIdle();
    }
    // Empty when the check ended without its callback, which is what the tests expect with no
    // account or a wrong password.
    return result;
  }

  static inline std::unique_ptr<MailServer> server_;
  ScratchAppHome home_;
  SettingsOverride settings_{Json{{MailCommon::kSettingsKey,
                                   {{"imapHost", MailServer::host()},
                                    {"imapPort", server_ ? server_->imapPort() : 0},
                                    {"mailDomain", "mail.test"},
                                    {"trustAnchorFile", server_ ? server_->trustAnchorFile() : ""}}}}};
};

TEST_F(Mailbox, AccountStoragePerAppUserWithThePasswordOnlyInTheKeychain) {
  // Two app users bind different accounts in turn. The second binding must neither show up for u1
  // nor overwrite what u1 had.
  MailCommon::setUserName("a@mail.test", "pw-first-user");
  logInAs("u2");
  EXPECT_FALSE(MailCommon::getUserName());
  MailCommon::setUserName("b@mail.test", "pw-second-user");
  logInAs("u1");
  EXPECT_EQ(MailCommon::getUserName(), "a@mail.test");
  EXPECT_EQ(MailCommon::getPassWd(), "pw-first-user");
  // True means that both a user name and a password are present, whatever the name suggests. It
  // turns false below, once after the account is cleared and once with an empty password.
  EXPECT_TRUE(MailCommon::isUsernameAndPasswdIllagle());

  // Neither password shows in a file of the app home.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home_.path())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // Reads raw bytes, so a password would be found inside a binary or database file too, as long
    // as it is stored as plain text.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("pw-first-user"), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find("pw-second-user"), std::string::npos) << entry.path();
  }

  // Unbinding is meant to forget the credentials and nothing else. A header and a mail time are
  // stored first, so that the checks after clearUserInfo() have something that could get lost.
  MailCellInfo info;
  info.uid = 7;
  MailHeadMessageStore().storeMailHeadMessageDataSouce(info);
  UnReadMailCount::shared().addTime(1234.0);
  MailCommon::clearUserInfo();
  EXPECT_FALSE(MailCommon::getUserName());
  EXPECT_FALSE(MailCommon::getPassWd());
  EXPECT_FALSE(MailCommon::isUsernameAndPasswdIllagle());
  EXPECT_EQ(UnReadMailCount::readMailTime(), 1234.0);
  // Binding the same address again brings back its one cached header, which shows that the cache
  // follows the address and not the password.
  MailCommon::setUserName("a@mail.test", "");
  EXPECT_EQ(MailHeadMessageStore::readMailHead().value_or(MailHeadMessageStore::Entries{}).size(), 1u);
  EXPECT_FALSE(MailCommon::isUsernameAndPasswdIllagle());
  // Clearing ran as u1, so the account of u2 must still be bound.
  logInAs("u2");
  EXPECT_EQ(MailCommon::getUserName(), "b@mail.test");
}

TEST_F(Mailbox, SummaryOfAFetchedMessage) {
  IMAPMessage message;
  message.uid = 9;
  message.header.sender = {"Ann", "ann@x.test"};
  message.header.from = {"Ann", "ann@x.test"};
  struct Case {
    std::vector<MailAddress> to;
    int flags;
    size_t attachments;
    MailAddress sender;
    std::string reciverName;
    // In these rows the status is a sum: 2 for a message without the Seen flag, 4 for one with
    // attachments, however many, and 1 where sender and from are the same address. Unseen with one
    // attachment from Ann gives 1 + 2 + 4 = 7; seen with two attachments and a differing sender
    // gives 4.
    int64_t status;
  } cases[] = {
      {{}, MailMessageFlagSeen, 0, {"Ann", "ann@x.test"}, "", 1},
      {{{"张三", "a@x.test"}, {"", "b@y.test"}}, 0, 1, {"Ann", "ann@x.test"}, "张三,b@y.test", 1 + 2 + 4},
      {{{"", "b@y.test"}}, MailMessageFlagSeen, 2, {"List", "list@x.test"}, "b@y.test", 4},
  };
  // One message object serves all cases, so whatever a case varies has to be set again in each
  // round.
  for (const Case& c : cases) {
    message.header.to = c.to;
    message.header.sender = c.sender;
    message.flags = c.flags;
    message.attachments.assign(c.attachments, MailAttachmentPart{});
    const MailCellInfo info = MailSummary::trans2MailCellInfo(message, "INBOX");
    EXPECT_EQ(info.reciverName, c.reciverName);
    EXPECT_EQ(info.mailStatu, c.status) << c.reciverName;
    EXPECT_EQ(info.senderName, c.sender.displayName);
    EXPECT_EQ(info.fromMailBox, "ann@x.test");
    EXPECT_EQ(info.floderName, "INBOX");
    EXPECT_TRUE(info.mailBody.empty());
  }
}

TEST(MailFolders, TheScreensNameThenTheNamespaceThenTheUse) {
  // The Archive entry has the trash use but cannot be selected, and it stands before Papierkorb. A
  // search by use that took the first match would return it.
  const std::vector<IMAPFolder> cyrus = {{"INBOX", '.', IMAPFolderFlagNone},
                                         {"INBOX.Drafts", '.', IMAPFolderFlagDrafts},
                                         {"INBOX.Sent", '.', IMAPFolderFlagSentMail},
                                         {"INBOX.Archive", '.', IMAPFolderFlagNoSelect | IMAPFolderFlagTrash},
                                         {"INBOX.Papierkorb", '.', IMAPFolderFlagTrash}};
  // Offers three candidates for "Sent Messages": the exact name, the name under the namespace, and
  // a folder with the sent use. The exact name has to win even when the prefix "INBOX/" would also
  // fit.
  const std::vector<IMAPFolder> ours = {{"INBOX", '/', IMAPFolderFlagNone},
                                        {"Sent Messages", '/', IMAPFolderFlagNone},
                                        {"INBOX/Sent Messages", '/', IMAPFolderFlagNone},
                                        {"Sent", '/', IMAPFolderFlagSentMail}};
  struct Case {
    const std::vector<IMAPFolder>* folders;
    std::string prefix;
    const char* name;
    int use;
    const char* path;
  } cases[] = {
      {&cyrus, "INBOX.", "INBOX", IMAPFolderFlagNone, "INBOX"},
      {&cyrus, "INBOX.", "Drafts", IMAPFolderFlagDrafts, "INBOX.Drafts"},                // under the namespace
      {&cyrus, "INBOX.", "Sent Messages", IMAPFolderFlagSentMail, "INBOX.Sent"},         // by its use
      {&cyrus, "INBOX.", "Deleted Messages", IMAPFolderFlagTrash, "INBOX.Papierkorb"},  // one that can be selected
      {&cyrus, "INBOX.", "Junk", IMAPFolderFlagNone, "Junk"},                            // nothing fits: the name
      {&ours, "", "Sent Messages", IMAPFolderFlagSentMail, "Sent Messages"},             // the server has the name
      {&ours, "INBOX/", "Sent Messages", IMAPFolderFlagSentMail, "Sent Messages"},
  };
  for (const Case& c : cases) {
    // The order is exact name, then prefix plus name, then use, then the name unchanged. "Drafts"
    // becomes "INBOX." + "Drafts"; "Sent Messages" is in the first list neither way, so its use
    // leads to "INBOX.Sent". "Junk" asks with no use, and that must not match INBOX, which has no
    // flags either.
    EXPECT_EQ(MailFolders(*c.folders, IMAPNamespace{c.prefix, c.folders->front().delimiter}).pathOf(c.name, c.use),
              c.path)
        << c.name;
  }
  EXPECT_EQ(MailFolders().pathOf("Sent Messages", IMAPFolderFlagSentMail), "Sent Messages") << "no folder list yet";
}

TEST_F(Mailbox, HeaderCacheIsKeyedByUidAloneAndKeepsDeletedEntries) {
  MailHeadMessageStore().storeMailHeadMessageDataSouce(MailCellInfo{});  // no account: nothing stored
  MailCommon::setUserName("cache@mail.test", "pw");
  // Still no cache rather than an empty one, so the store made without an account has not turned
  // up under the account bound after it.
  EXPECT_FALSE(MailHeadMessageStore::readMailHead());
  MailCellInfo inbox;
  inbox.uid = 5;
  inbox.floderName = "INBOX";
  inbox.subject = "in inbox";
  MailCellInfo other = inbox;
  other.uid = 6;
  MailHeadMessageStore().storeMailHeadMessageDataSouce(inbox);
  MailHeadMessageStore().storeMailHeadMessageDataSouce(other);
  // Keeps uid 5 although the folder differs. As the uid alone is the key, this overwrites the
  // inbox entry, and two entries remain instead of three.
  MailCellInfo sent = inbox;
  sent.floderName = "Sent Messages";
  sent.subject = "sent";
  MailHeadMessageStore().storeMailHeadMessageDataSouce(sent);
  auto entries = MailHeadMessageStore::readMailHead().value();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->floderName, "Sent Messages");  // replaced in place
  EXPECT_EQ(entries[1]->uid, 6);
  // Moving a message to the deleted folder is an ordinary store with another folder name. The
  // entry remains and can still be read by its uid.
  MailCellInfo deleted = other;
  deleted.floderName = "Deleted Messages";
  MailHeadMessageStore().storeMailHeadMessageDataSouce(deleted);
  const auto read = MailHeadMessageStore().readMailHeadMessageDataSouce(6);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->floderName, "Deleted Messages");
  // Another account has a cache of its own.
  MailCommon::setUserName("other@mail.test", "pw");
  EXPECT_FALSE(MailHeadMessageStore::readMailHead());
}

TEST_F(Mailbox, HeaderPagesAreTheFolderHighestUidFirstAsInTheWholeCache) {
  MailCommon::setUserName("pages@mail.test", "pw");
  EXPECT_FALSE(MailHeadMessageStore::readMailHeadPage("INBOX", std::nullopt, 10)) << "no cache yet";
  // Stored out of order, in two folders, one subject with characters JSON escapes.
  for (int uid : {14, 3, 27, 8, 1, 22, 19, 5, 30, 11, 2, 25, 17, 9, 28, 6, 21, 13, 4, 24}) {
    MailCellInfo info;
    info.uid = uid;
    // Splits the 20 uids into 7 for "Sent Messages" and 13 for INBOX; "Drafts" gets none and
    // covers a folder without headers in a cache that exists.
    info.floderName = uid % 3 == 0 ? "Sent Messages" : "INBOX";
    info.subject = "第" + std::to_string(uid) + "封 \"quoted\"\n";
    info.fromMailBox = "ann@x.test";
    MailHeadMessageStore().storeMailHeadMessageDataSouce(info);
  }
  // The whole cache serves as the reference: filtered by folder and sorted by falling uid, it must
  // equal the pages laid end to end.
  const auto whole = MailHeadMessageStore::readMailHead().value();
  for (const std::string folder : {"INBOX", "Sent Messages", "Drafts"}) {
    std::vector<std::shared_ptr<MailHeadMessageStore>> expected;
    for (const auto& entry : whole)
      if (entry->floderName == folder) expected.push_back(entry);
    std::sort(expected.begin(), expected.end(), [](const auto& l, const auto& r) { return l->uid > r->uid; });
    std::optional<int64_t> before;
    size_t seen = 0;
    while (true) {
      // INBOX comes as 28 25 22 19, then 17 14 13 11, then 8 5 4 2, then 1, then an empty page.
      // "Drafts" yields an empty page at once, which is not the same as no page: no value would
      // mean that there is no readable cache.
      const auto page = MailHeadMessageStore::readMailHeadPage(folder, before, 4);
      ASSERT_TRUE(page) << folder;
      EXPECT_EQ(page->total, whole.size());
      EXPECT_EQ(page->inFolder, expected.size()) << folder;
      if (page->entries.empty()) break;
      for (const auto& entry : page->entries) {
        // Guards the index below and also ends the loop: if paging repeated a page instead of
        // moving on, seen would reach the expected size and the test would stop here.
        ASSERT_LT(seen, expected.size()) << folder;
        EXPECT_EQ(entry->uid, expected[seen]->uid) << folder;
        EXPECT_EQ(entry->subject, expected[seen]->subject);
        EXPECT_EQ(entry->floderName, folder);
        ++seen;
      }
      // The lowest uid of the page is the bound for the next one and is itself excluded; otherwise
      // each page would begin with the last row of the page before.
      before = page->entries.back()->uid;
    }
    EXPECT_EQ(seen, expected.size()) << folder;
  }
  EXPECT_EQ(MailHeadMessageStore::readMailHeadPage("INBOX", 1, 4)->entries.size(), 0u) << "nothing below the lowest";
}

// One header stored, read or deleted leaves the other entries of the cache as
// they were, an entry that does not decode among them (the whole cache then does
// not read as a list of headers, and storing one header had left only that one).
// The damaged entry comes from a cache kept the old way, the archive in the user
// defaults, which the first use moves into the table.
TEST_F(Mailbox, OneHeaderStoredOrDeletedKeepsTheOtherEntries) {
  const std::string account = "splice@mail.test";
  MailCommon::setUserName(account, "pw");
  MailHeadMessageStore::Entries entries;
  for (int uid : {1, 2, 3}) {
    auto entry = std::make_shared<MailHeadMessageStore>();
    entry->uid = uid;
    entry->floderName = "INBOX";
    entry->subject = "第" + std::to_string(uid) + "封";
    entries.push_back(entry);
  }
  // The archive is planted behind the cache's back, so the cache is closed first and the next read
  // has to open it anew and find the archive.
  MailHeadMessageStore::closeCache();
  NSCodingRegistry::shared().registerClass<MailHeadMessageStore>(MailHeadMessageStore::kClassName);
  auto data = NSKeyedArchiver::archivedDataWithRootObjects(std::vector<NSCodingPtr>(entries.begin(), entries.end()))
                  .value();
  auto& defaults = NSUserDefaults::standardUserDefaults();
  std::string text(data.begin(), data.end());
  const std::string root = "\"root\":[";
  // Needed before the insert: with the marker absent, npos + 8 wraps round to 7 and the damaged
  // entry would land in the middle of other text.
  ASSERT_NE(text.find(root), std::string::npos);
  // Well-formed JSON whose subject is a number where a string belongs. The archive as a whole
  // still parses and just this entry fails to decode. It goes first, so the good entries come
  // after the failure.
  text.insert(text.find(root) + root.size(),
              R"({"$class":"MailHeadMessageStore","$fields":{"uid":7,"floderName":"Drafts","subject":5}},)");
  defaults.setData(std::vector<uint8_t>(text.begin(), text.end()), account);
  ASSERT_FALSE(MailHeadMessageStore::readMailHead()) << "the damaged entry fails the whole read";

  MailCellInfo added;
  added.uid = 9;
  added.floderName = "INBOX";
  added.subject = "新的";
  MailHeadMessageStore().storeMailHeadMessageDataSouce(added);
  MailCellInfo changed = added;
  changed.uid = 2;
  changed.subject = "改过的";
  MailHeadMessageStore().storeMailHeadMessageDataSouce(changed);
  // The cache held uids 7 (damaged), 1, 2 and 3. Adding 9, rewriting 2 and deleting 1 leaves 7, 2,
  // 3 and 9.
  MailHeadMessageStore::deleteMailHeadMessageDataSouce(1);

  // This page reads although the whole cache does not, because the damaged entry lies in Drafts
  // and is not among the INBOX rows. The total still counts it: 3 + 1 = 4.
  const auto page = MailHeadMessageStore::readMailHeadPage("INBOX", std::nullopt, 10);
  ASSERT_TRUE(page);
  std::vector<std::pair<int, std::string>> shown;
  for (const auto& entry : page->entries) shown.emplace_back(entry->uid, entry->subject);
  EXPECT_EQ(shown, (std::vector<std::pair<int, std::string>>{{9, "新的"}, {3, "第3封"}, {2, "改过的"}}));
  EXPECT_EQ(page->total, 4u) << "the damaged entry in another folder";
  const auto kept = MailHeadMessageStore().readMailHeadMessageDataSouce(3);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->subject, "第3封");
  EXPECT_FALSE(MailHeadMessageStore::readMailHeadMessage(7)) << "the damaged entry";
  EXPECT_FALSE(MailHeadMessageStore::readMailHeadMessage(1)) << "deleted";
}

TEST_F(Mailbox, LoginNeedsBothValuesAndAuthenticationFailureUnbinds) {
  const std::string account = newAccount();
  IMAPSession session;
  bool called = false;
  MailCommon::setUserName(account, "");
  IMAPManager::mail(session, [&] { called = true; }, [&](const MailError&) { called = true; });
  // Neither callback is expected, so there is nothing to wait for. Letting the workers finish and
  // then emptying the main queue gives a wrong call its chance to show before the flag is read.
  EXPECT_TRUE(DispatchQueue::waitForWorkers(5));
  RunLoop::main().runUntilIdle();
  EXPECT_FALSE(called);

  MailCommon::setUserName(account, "pass-1");
  std::optional<bool> ok;
  IMAPManager::mail(session, [&] { ok = true; }, [&](const MailError&) { ok = false; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return ok.has_value(); }, 30));
  EXPECT_TRUE(*ok);

  // A rejected password ends the check without its callback and also drops the stored account. The
  // run loop is driven until the user name is gone, since the removal may come after runCheck()
  // returns.
  MailCommon::setUserName(account, "wrong");
  EXPECT_FALSE(runCheck());
  EXPECT_TRUE(RunLoop::main().runUntil([] { return !MailCommon::getUserName(); }, 30));
}

TEST_F(Mailbox, UnreadCheckCountsTheNewestHundred) {
  const std::string account = newAccount();
  // 150 messages: 2 unread among the oldest 50, 3 among the newest 100.
  for (int i = 1; i <= 150; ++i) {
    // Messages 51 to 150 are the newest hundred, so 60, 120 and 149 count while 10 and 20 do not:
    // 3 of 5 unread.
    const bool unread = i == 10 || i == 20 || i == 60 || i == 120 || i == 149;
    char date[64];
    // The remainder keeps the minutes valid past 59, so the times repeat (message 60 is at 08:00
    // again). The expected count rests on the order in the mailbox, not on these dates.
    std::snprintf(date, sizeof date, "Tue, 15 Dec 2026 08:%02d:00 +0000", i % 60);
    ASSERT_TRUE(server_->addMessage(account, "INBOX", mail("m" + std::to_string(i), date),
                                    unread ? 0 : MailServer::Seen));
  }
  MailCommon::setUserName(account, "pass-1");
  const auto result = runCheck();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->first, 3);
  ASSERT_TRUE(result->second);
  EXPECT_EQ(Mailconnect::obtainUnReadMailCount(), 3);
  const double stored = *result->second;
  EXPECT_EQ(UnReadMailCount::readMailTime(), stored);

  // After a restart the count is 0 until a check ran; the time is kept.
  UnReadMailCount::shared().reset();
  EXPECT_EQ(Mailconnect::obtainUnReadMailCount(), 0);
  EXPECT_EQ(Mailconnect::obtainUnReadMailTime(), stored);
}

TEST_F(Mailbox, UnreadCheckOfASmallInboxAndWithoutAccount) {
  EXPECT_FALSE(runCheck());  // no account: no callback
  EXPECT_FALSE(UnReadMailCount::readMailTime());

  const std::string account = newAccount();
  // Just the oldest message is unread. With fewer than a hundred messages the range has to begin
  // at 1, and a range that began one later would report 0.
  for (int i = 1; i <= 40; ++i) ASSERT_TRUE(server_->addMessage(account, "INBOX", mail("s" + std::to_string(i)), i == 1 ? 0 : MailServer::Seen));
  MailCommon::setUserName(account, "pass-1");
  const auto result = runCheck();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->first, 1);  // the first of 1:40 was fetched
}

TEST_F(Mailbox, ManagerChecksAndCounts) {
  const std::string account = newAccount();
  ASSERT_TRUE(server_->addMessage(account, "INBOX", mail("one")));
  MailLoginConfig config;
  config.userName = account;
  config.passWd = "wrong";
  config.imapHost = MailServer::host();
  config.imapPort = server_->imapPort();
  config.trustAnchorFile = server_->trustAnchorFile();
  MailMagnnger manager(config);
  // The outer optional tells whether the callback has come, the inner one whether it brought an
  // error. A success is therefore an outer value holding an empty inner one.
  std::optional<std::optional<MailError>> failed;
  manager.checkPassCode([&](std::optional<MailError> error) { failed = error; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return failed.has_value(); }, 30));
  EXPECT_TRUE(*failed);
  EXPECT_FALSE(manager.isLoginSucc());

  config.passWd = "pass-1";
  MailMagnnger good(config);
  std::optional<std::optional<MailError>> passed;
  good.checkPassCode([&](std::optional<MailError> error) { passed = error; });
  std::optional<uint32_t> count;
  // Requested without waiting for the password check. The wait below ends on the count alone and
  // *passed is read right after it, so the check has to answer before the count does.
  good.getMessageCountOfFolder("INBOX", [&](std::optional<MailError>, uint32_t n) { count = n; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return count.has_value(); }, 30));
  EXPECT_FALSE(*passed);
  EXPECT_TRUE(good.isLoginSucc());
  EXPECT_EQ(*count, 1u);
}

// The list's rows without a screen: cached headers first, then the fetched messages
// taking their rows by uid; a read state the server changed reaches the cache, and a
// taken row comes back in its place.
TEST_F(Mailbox, ListRowsMergeFetchedMessagesIntoTheCachedOnesByUid) {
  MailCommon::setUserName("rows@mail.test", "pw");
  const std::vector<std::pair<int, std::string>> cached = {{5, "INBOX"}, {3, "INBOX"}, {6, "Sent Messages"}};
  for (const auto& [uid, folder] : cached) {
    MailCellInfo info;
    info.uid = uid;
    info.floderName = folder;
    // All cached rows start unread, so that the Seen flag fetched for uid 5 has a bit to clear.
    info.mailStatu = MailCellInfo::kUnread;
    MailHeadMessageStore().storeMailHeadMessageDataSouce(info);
  }
  MailListEntries entries;
  ASSERT_TRUE(entries.creatData("INBOX", 10));
  ASSERT_EQ(entries.shown().size(), 2u) << "only the folder's headers";
  EXPECT_EQ(entries.shown()[0]->uid, 5);
  EXPECT_TRUE(entries.fetched().empty());

  std::vector<IMAPMessage> messages(2);
  messages[0].uid = 5;
  messages[0].flags = MailMessageFlagSeen;
  messages[1].uid = 7;
  // Uid 5 meets a cached row and uid 7 is new. Both come back as added, yet the list grows by one
  // row, from 2 to 3.
  const auto added = entries.addMessage2DataSouce("INBOX", messages);
  ASSERT_EQ(added.size(), 2u);
  std::vector<int64_t> uids;
  for (const auto& entry : entries.shown()) uids.push_back(entry->uid);
  EXPECT_EQ(uids, (std::vector<int64_t>{7, 5, 3})) << "one row per uid, highest first";
  EXPECT_FALSE(entries.shown()[1]->mailCellMessage->mailStatu & MailCellInfo::kUnread);
  EXPECT_FALSE(MailHeadMessageStore().readMailHeadMessageDataSouce(5)->mailStatu & MailCellInfo::kUnread)
      << "the read state is cached";
  // Both messages count as fetched, but row 5 is still the entry made from the cache, so just row
  // 7 shows a fetched message.
  EXPECT_EQ(entries.fetchedMessagesOfShownEntries().size(), 1u) << "the cached row 5 keeps its entry";

  // Taking a row removes it from the shown and the fetched entries alike, and a second take of the
  // same uid finds nothing. Putting it back restores both lists, with uid 7 on top again by its
  // number.
  const auto taken = entries.take(7);
  ASSERT_TRUE(taken);
  EXPECT_FALSE(entries.take(7));
  EXPECT_EQ(entries.shown().size(), 2u);
  EXPECT_EQ(entries.fetched().size(), 1u);
  entries.putBack(taken);
  EXPECT_EQ(entries.shown().front()->uid, 7);
  EXPECT_EQ(entries.fetched().size(), 2u);
}

}  // namespace
}  // namespace mailbox_test
