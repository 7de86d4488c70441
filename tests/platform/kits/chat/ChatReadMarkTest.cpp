// The store's read mark: marking a conversation read moves one mark in place of
// every message's flag; every read of the read state and the unread count must
// agree with it, before and after the store is opened again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/kits/chat/internal/ChatStore.h"

namespace chat_read_mark_test {

using chat_detail::ChatStore;
using chat_detail::StoredMessage;

// Holds one store on a file of its own. The folder name joins the process id and the test name, so
// tests running side by side do not share a database.
class ChatReadMark : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("qm-chat-read-mark-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run under the same name may have left, so the store starts with no
    // rows.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "chat.sqlite").string();
    reopen();
  }
  void TearDown() override {
    store_.reset();
    // The overload with an error code does not throw when the folder cannot be removed.
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  void reopen() {
    // The old store is let go before the file is opened again, so what is read afterwards comes
    // from the file and not from the old object.
    store_.reset();
    store_ = ChatStore::open(path_);
    // A failed ASSERT leaves only this helper, not its caller. Cases that call reopen() therefore
    // test store_ themselves before using it.
    ASSERT_TRUE(store_);
  }

  bool add(const std::string& chatter, const std::string& id, bool outgoing, bool read) {
    StoredMessage m;
    m.id = id;
    m.chatter = chatter;
    // Timestamps rise by one from 1000, so the order of the add() calls is the order of the
    // history. SetUp() does not reset the counter; it runs on from case to case.
    m.timestamp = stamp_++;
    m.outgoing = outgoing;
    m.isRead = read;
    m.bodies = "[]";
    return store_->insertMessage(m) == ChatStore::Insert::Added;
  }

  // "id:R" or "id:U" per message of the conversation, oldest first, as the full
  // history reads them; each must read the same one by one and in the newest page.
  std::string states(const std::string& chatter) {
    std::string out;
    const auto all = store_->allMessages(chatter);
    // The bound lies above every timestamp given out so far, and the limit is one more than the
    // full history, so a surplus row would show as a difference in size.
    const auto page = store_->messagesBefore(chatter, stamp_ + 1, all.size() + 1);
    EXPECT_EQ(page.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
      const StoredMessage& m = all[i];
      out += (out.empty() ? "" : " ") + m.id + (m.isRead ? ":R" : ":U");
      const auto one = store_->message(chatter, m.id);
      EXPECT_TRUE(one && one->isRead == m.isRead) << m.id;
      // The sizes were only EXPECTed to match, so a short page must not be indexed past its end.
      if (i < page.size()) {
        EXPECT_EQ(page[i].isRead, m.isRead) << m.id;
      }
    }
    if (const auto latest = store_->latestMessage(chatter); latest && !all.empty()) {
      EXPECT_EQ(latest->isRead, all.back().isRead);
    }
    return out;
  }

  // Received messages that read as unread: the count must match them.
  int64_t unreadRead(const std::string& chatter) {
    int64_t unread = 0;
    // Each comparison adds 0 or 1. Sent messages never count, whatever their flag.
    for (const StoredMessage& m : store_->allMessages(chatter)) unread += !m.outgoing && !m.isRead;
    return unread;
  }

  // Rows of the file with the flag unread, whatever the mark says.
  int64_t unreadFlags(const std::string& chatter) {
    // A second, read-only connection looks at the raw column past the store, which would apply the
    // mark to what it returns.
    sqlite3* db = nullptr;
    sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM messages WHERE chatter = ? AND outgoing = 0 AND is_read = 0", -1,
                       &statement, nullptr);
    // SQLite numbers parameters from 1, and SQLITE_TRANSIENT makes it take its own copy of the
    // text.
    sqlite3_bind_text(statement, 1, chatter.c_str(), -1, SQLITE_TRANSIENT);
    // A failed query gives -1, which no real count can equal, so it cannot pass for "no unread
    // rows".
    const int64_t count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
  }

  bool exec(const char* sql) {
    // The store is closed before the schema is changed beneath it. It stays closed, so the caller
    // must reopen() before touching store_ again.
    store_.reset();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
  }

  std::filesystem::path folder_;
  std::string path_;
  std::shared_ptr<ChatStore> store_;
  int64_t stamp_ = 1000;
};

TEST_F(ChatReadMark, EveryReadOfTheStateAndTheCountAgreesWithTheMark) {
  // The expected count is checked twice: against the store's unreadCount() and against a count
  // made over the messages as they are read.
  struct Case {
    const char* what;
    std::function<bool()> after;  // run once the conversation was marked read
    const char* states;
    int64_t unread;
  };
  // Each case starts from r1 and r2 received unread, s1 sent, and r3 received read, with
  // everything then marked read. s1 stays "U" throughout because the mark speaks only for received
  // messages, and it adds nothing to the unread count.
  const Case cases[] = {
      {"marked read", [] { return true; }, "r1:R s1:U r2:R r3:R", 0},
      {"received after the mark", [&] { return add("bob", "r4", false, false) && add("bob", "r5", false, true); },
       "r1:R s1:U r2:R r3:R r4:U r5:R", 1},
      {"one below the mark marked unread", [&] { return store_->markRead("bob", "r1", false); },
       "r1:U s1:U r2:R r3:R", 1},
      {"marked unread, then read again",
       [&] { return store_->markRead("bob", "r2", false) && store_->markRead("bob", "r2", true); },
       "r1:R s1:U r2:R r3:R", 0},
      {"one below the mark marked read: no change", [&] { return !store_->markRead("bob", "r1", true); },
       "r1:R s1:U r2:R r3:R", 0},
      {"one below the mark rewritten as unread",
       [&] {
         // The message is read through the mark, so isRead is true here although its row's flag
         // still says unread. Writing it back with false must win over the mark.
         auto m = store_->message("bob", "r2");
         m->isRead = false;
         return store_->updateMessage(*m);
       },
       "r1:R s1:U r2:U r3:R", 1},
      {"one below the mark removed", [&] { return store_->removeMessage("bob", "r1"); }, "s1:U r2:R r3:R", 0},
      {"one above the mark removed",
       [&] { return add("bob", "r4", false, false) && add("bob", "r5", false, false) && store_->removeMessage("bob", "r4"); },
       "r1:R s1:U r2:R r3:R r5:U", 1},
      {"all marked unread", [&] { return store_->markAllRead("bob", false) == 3; }, "r1:U s1:U r2:U r3:U", 3},
      {"all marked unread, then read",
       [&] { return store_->markAllRead("bob", false) == 3 && store_->markAllRead("bob", true) == 3; },
       "r1:R s1:U r2:R r3:R", 0},
      {"marked read again: nothing changes", [&] { return store_->markAllRead("bob", true) == 0; },
       "r1:R s1:U r2:R r3:R", 0},
      {"all removed, then received", [&] { return store_->removeAllMessages("bob") && add("bob", "r6", false, false); },
       "r6:U", 1},
      {"reopened", [&] { return reopen(), store_ != nullptr; }, "r1:R s1:U r2:R r3:R", 0},
      {"reopened, then one marked unread",
       [&] { return reopen(), store_ && store_->markRead("bob", "r3", false); }, "r1:R s1:U r2:R r3:U", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The hooks are called by hand so that each case begins with an empty database at the same
    // path.
    TearDown();
    SetUp();
    // carol's single unread message is the control: nothing done to bob may change her state or
    // count.
    ASSERT_TRUE(add("bob", "r1", false, false) && add("bob", "s1", true, false) && add("bob", "r2", false, false) &&
                add("bob", "r3", false, true) && add("carol", "c1", false, false));
    ASSERT_EQ(store_->unreadCount("bob"), 2);
    // The result counts messages whose state changed: r1 and r2, but not r3, which was read
    // already.
    ASSERT_EQ(store_->markAllRead("bob", true), 2);
    // One row written: the messages keep their flags.
    EXPECT_EQ(unreadFlags("bob"), 2);
    // The step's own return value is part of the check, for example 3 for marking all unread, or 0
    // for a repeated mark.
    ASSERT_TRUE(c.after());
    EXPECT_EQ(states("bob"), c.states);
    EXPECT_EQ(store_->unreadCount("bob"), c.unread);
    EXPECT_EQ(unreadRead("bob"), c.unread);
    EXPECT_EQ(states("carol"), "c1:U");
    EXPECT_EQ(store_->unreadCount("carol"), 1);
  }
}

TEST_F(ChatReadMark, AFileOfTheVersionWithoutTheMarkKeepsItsCountsAndGetsTheMark) {
  ASSERT_TRUE(add("bob", "r1", false, false) && add("bob", "r2", false, false) && add("bob", "r3", false, true) &&
              add("carol", "c1", false, false));
  // The counts and triggers as that version wrote them.
  ASSERT_TRUE(exec(
      "DROP TRIGGER unread_on_delete; DROP TRIGGER unread_on_update; "
      "ALTER TABLE unread_counts DROP COLUMN read_upto; "
      "CREATE TRIGGER unread_on_delete AFTER DELETE ON messages WHEN OLD.outgoing = 0 AND OLD.is_read = 0 BEGIN "
      "UPDATE unread_counts SET count = count - 1 WHERE chatter = OLD.chatter; END; "
      "CREATE TRIGGER unread_on_update AFTER UPDATE OF chatter, outgoing, is_read ON messages "
      "WHEN (OLD.outgoing = 0 AND OLD.is_read = 0) OR (NEW.outgoing = 0 AND NEW.is_read = 0) BEGIN "
      "UPDATE unread_counts SET count = count - 1 WHERE chatter = OLD.chatter AND OLD.outgoing = 0 AND "
      "OLD.is_read = 0; "
      "INSERT INTO unread_counts (chatter, count) SELECT NEW.chatter, 1 WHERE NEW.outgoing = 0 AND NEW.is_read = 0 "
      "ON CONFLICT (chatter) DO UPDATE SET count = count + 1; END;"));
  // Opening the older file has to bring back the read_upto column and replace both triggers, while
  // rows and counts stay as they were.
  reopen();
  EXPECT_EQ(states("bob"), "r1:U r2:U r3:R");
  EXPECT_EQ(store_->unreadCount("bob"), 2);
  EXPECT_EQ(store_->unreadCount("carol"), 1);
  ASSERT_EQ(store_->markAllRead("bob", true), 2);
  // Two flags remain unread, so the upgraded file also moves the mark and leaves the rows alone.
  EXPECT_EQ(unreadFlags("bob"), 2);
  // The triggers are the ones that know the mark.
  ASSERT_TRUE(store_->removeMessage("bob", "r1"));
  // r1 was removed with its flag still unread. The old delete trigger would have taken the count
  // from 0 to -1, and r4 would then bring it only to 0. The 1 expected below needs a trigger that
  // skips rows under the mark.
  ASSERT_TRUE(add("bob", "r4", false, false));
  reopen();
  EXPECT_EQ(states("bob"), "r2:R r3:R r4:U");
  EXPECT_EQ(store_->unreadCount("bob"), 1);
  EXPECT_EQ(store_->unreadCount("carol"), 1);
}

}  // namespace chat_read_mark_test
