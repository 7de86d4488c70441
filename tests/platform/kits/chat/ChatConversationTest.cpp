/*
 * Checks how conversations page, persist and count their messages, and how the SQLite store
 * beneath them behaves. Most tests go through a logged-in kit of the shared fixture, whose alias
 * here only gives the suite its own name. They insert or receive messages, then read them back
 * through the conversation object. The last test opens a ChatStore directly in a temporary folder,
 * and after each write compares its stored unread count with one taken over a second SQLite
 * connection.
 */
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/kits/chat/internal/ChatStore.h"

#include "tests/platform/kits/chat/ChatKitFixture.h"

namespace chat_kit_test {

using ChatConversations = ChatKitTest;

// Keeps the order of the list, so a comparison of stamps checks the sorting as well as the
// selection.
std::vector<int64_t> stampsOf(const std::vector<std::shared_ptr<EMMessage>>& messages) {
  std::vector<int64_t> stamps;
  for (const auto& message : messages) stamps.push_back(message->timestamp());
  return stamps;
}

TEST_F(ChatConversations, PagesAreTheNewestOlderThanTheStampOldestFirst) {
  const std::string alice = newAccount("alice");
  Kit& kit = onlineKit(alice);
  std::vector<std::shared_ptr<EMMessage>> stored;
  // Inserted out of order, so that sorted pages can only come from the stamps and not from the
  // order of insertion.
  for (int64_t stamp : {3000, 1000, 5000, 2000, 4000}) {
    auto message = textMessage("peer", "at " + std::to_string(stamp));
    message->setTimestamp(stamp);
    message->setFrom("peer");
    stored.push_back(message);
  }
  ASSERT_TRUE(kit.manager().insertMessagesToDB(stored, "peer", false));
  const auto conversation = kit.manager().conversationForChatter("peer", 0);

  struct Case {
    size_t count;
    int64_t before;
    std::vector<int64_t> expected;
  };
  // The stamp is an exclusive upper bound. For 2 before 4500 the candidates are 1000 to 4000; the
  // newest two are 3000 and 4000, handed out in ascending order. Nothing is older than 1000, and
  // 5001 is just enough to take in 5000. A count of 0 gives an empty page, not an unlimited one.
  const Case cases[] = {
      {2, 4500, {3000, 4000}},
      {10, 2500, {1000, 2000}},
      {3, 1000, {}},
      {5, 5001, {1000, 2000, 3000, 4000, 5000}},
      {0, 9000, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stampsOf(conversation->loadNumbersOfMessages(c.count, c.before)), c.expected)
        << c.count << " before " << c.before;
  EXPECT_EQ(stampsOf(conversation->loadAllMessages()), (std::vector<int64_t>{1000, 2000, 3000, 4000, 5000}));
  EXPECT_EQ(conversation->latestMessage()->timestamp(), 5000);
}

TEST_F(ChatConversations, MessagesOfOneMillisecondGetStampsOfTheirOwn) {
  const std::string alice = newAccount("alice");
  Kit& kit = onlineKit(alice);
  std::vector<std::shared_ptr<EMMessage>> same;
  for (int i = 0; i < 3; ++i) {
    auto message = textMessage("peer", std::to_string(i));
    message->setTimestamp(7000);
    same.push_back(message);
  }
  ASSERT_TRUE(kit.manager().insertMessagesToDB(same, "peer", false));
  // The insert changes the message objects passed in: the first keeps 7000 and the others move up
  // a millisecond each. Pages are cut by stamp alone, so two equal stamps at a page's edge would
  // make a message come twice or not at all.
  EXPECT_EQ(stampsOf(same), (std::vector<int64_t>{7000, 7001, 7002}));
  const auto conversation = kit.manager().conversationForChatter("peer", 0);
  // A page that ends at the second one neither repeats nor skips one.
  EXPECT_EQ(stampsOf(conversation->loadNumbersOfMessages(1, 7001)), std::vector<int64_t>{7000});
  EXPECT_EQ(stampsOf(conversation->loadNumbersOfMessages(5, 7003)), (std::vector<int64_t>{7000, 7001, 7002}));
}

TEST_F(ChatConversations, OneObjectPerChatterAndTheExtOutlivesTheKit) {
  const std::string alice = newAccount("alice");
  // Declared outside the block because the id is needed after the first kit is gone.
  std::string messageId;
  {
    Kit& kit = makeKit("alice-phone");
    ASSERT_EQ(login(kit, alice, password(alice)), 0);
    const auto first = kit.manager().conversationForChatter("group-1", 1);
    // This compares shared pointers, so it asks for the same object and not just an equal one. A
    // draft set through one pointer is then seen through the other.
    EXPECT_EQ(kit.manager().conversationForChatter("group-1", 1), first);
    EXPECT_EQ(kit.manager().conversations().size(), 1u);
    EXPECT_EQ(first->conversationType(), EMConversationTypeGroupChat);
    first->setExt({{"chatCourse", "{\"classid\":\"9\"}"}, {"saveMessage", "草稿 draft"}, {"hasAtTo", true}});

    auto message = textMessage("group-1", "hello");
    message->setMessageType(1);
    ASSERT_TRUE(kit.manager().insertMessagesToDB({message}, "group-1", false));
    // Set only after the insert, so the value found later can have reached the store only through
    // updateMessageExtToDB.
    message->setExt({{"isPlayed", false}});
    ASSERT_TRUE(kit.manager().updateMessageExtToDB(message));
    messageId = message->messageId();
    // Destroys the first kit, so that everything checked below has to come from disk. The
    // reference kit is dangling from here on and must not be used again in this block.
    kits_.clear();
  }
  // The same name as before, so that the new kit finds the data the first one left.
  Kit& again = makeKit("alice-phone");
  ASSERT_EQ(login(again, alice, password(alice)), 0);
  again.manager().loadDataFromDatabase();
  ASSERT_EQ(again.manager().conversations().size(), 1u);
  const auto conversation = again.manager().conversations()[0];
  EXPECT_EQ(conversation->chatter(), "group-1");
  EXPECT_EQ(conversation->ext().value("saveMessage", ""), "草稿 draft");
  EXPECT_EQ(conversation->ext().value("hasAtTo", false), true);
  EXPECT_EQ(conversation->loadMessage(messageId)->ext(), (Json{{"isPlayed", false}}));
  // The lookup has to find the conversation that was loaded; a second object for the same chatter
  // would split its state.
  EXPECT_EQ(again.manager().conversationForChatter("group-1", 1), conversation);
}

TEST_F(ChatConversations, TheStoreIsPrivateAndTakesAnyTextAsAValue) {
  const std::string alice = newAccount("alice");
  Kit& kit = onlineKit(alice);
  // Its quote would end a string literal if the text were pasted into a statement. It is used as
  // chatter, as ext value and as lookup key, and the message must still be found under it.
  const std::string odd = "x'); DROP TABLE messages; --";
  auto message = textMessage(odd, "quoted ' \" text");
  message->setExt({{"k", odd}});
  ASSERT_TRUE(kit.manager().insertMessagesToDB({message}, odd, false));
  const auto conversation = kit.manager().conversationForChatter(odd, 0);
  ASSERT_EQ(conversation->loadAllMessages().size(), 1u);
  EXPECT_EQ(textOf(*conversation->loadAllMessages()[0]), "quoted ' \" text");

  struct stat info {};
  const std::string folder = kit.easemob->options().homeFolder + "/" + alice;
  ASSERT_EQ(::stat((folder + "/chat.sqlite").c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // A folder also needs the execute bit for its owner, without which the files in it could not be
  // opened.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(ChatConversations, ReadMarksCountAndRemovalsForgetTheConversation) {
  const std::string alice = newAccount("alice");
  const std::string bob = newAccount("bob");
  Kit& a = onlineKit(alice);
  Kit& b = onlineKit(bob);
  for (int i = 0; i < 3; ++i) a.manager().asyncSendMessage(textMessage(bob, std::to_string(i)));
  // The messages travel through the server, so the counts below mean something only once all three
  // have arrived.
  ASSERT_TRUE(waitFor([&] { return b.recorder->received.size() == 3; }));
  const auto conversation = b.manager().conversationForChatter(alice, 0);
  EXPECT_EQ(conversation->unreadMessagesCount(), 3);
  EXPECT_EQ(b.manager().totalUnreadMessagesCount(), 3);
  EXPECT_EQ(conversation->latestMessage()->messageId(), b.recorder->received[2]->messageId());
  conversation->markAllMessagesAsRead(true);
  EXPECT_EQ(conversation->unreadMessagesCount(), 0);
  // Marking reaches the message objects the delegate was given earlier, not only the counter.
  EXPECT_TRUE(b.recorder->received[0]->isRead());
  EXPECT_TRUE(conversation->removeMessage(b.recorder->received[2]));
  // With the newest message removed, the latest one falls back to the second.
  EXPECT_EQ(conversation->latestMessage()->messageId(), b.recorder->received[1]->messageId());

  EXPECT_TRUE(b.manager().removeConversationByChatter(alice, true, false));
  // Has to come before the next check: conversationForChatter makes a conversation for an unknown
  // chatter, and conversations() would then list it.
  EXPECT_TRUE(b.manager().conversations().empty());
  EXPECT_TRUE(b.manager().conversationForChatter(alice, 0)->loadAllMessages().empty());
}

// The count of received unread messages as a query over the messages finds it:
// unread flag, above the conversation's read mark.
int64_t countedUnread(const std::string& path, const std::string& chatter) {
  sqlite3* db = nullptr;
  // A read-only connection of its own sees what the store has committed, not what a ChatStore
  // object holds in memory.
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  // A message at or below the read mark counts as read even if its own flag is still 0. With
  // read_upto at 5, an unread row with seq 5 is left out and one with seq 6 is counted. A chatter
  // without a row in unread_counts gets the mark 0 through COALESCE.
  sqlite3_prepare_v2(db,
                     "SELECT COUNT(*) FROM messages m WHERE chatter = ? AND outgoing = 0 AND is_read = 0 AND seq > "
                     "COALESCE((SELECT read_upto FROM unread_counts u WHERE u.chatter = m.chatter), 0)",
                     -1, &statement, nullptr);
  sqlite3_bind_text(statement, 1, chatter.c_str(), -1, SQLITE_TRANSIENT);
  // A statement that yields no row gives -1, which no real count can equal, so a broken query
  // shows up as a mismatch.
  const int64_t count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return count;
}

TEST(ChatStoreUnread, TheStoredCountFollowsEveryWriteAndAnOlderFileIsCountedOnOpen) {
  using chat_detail::ChatStore;
  using chat_detail::StoredMessage;
  // The process id keeps test runs going on at the same time out of each other's files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("qm-chat-unread-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "chat.sqlite").string();
  auto store = ChatStore::open(path);
  ASSERT_TRUE(store);
  int64_t stamp = 1000;
  // True only if the row was really added, so the step with a repeated id can ask for false. The
  // stamp grows with every call, which rules out clashes between stamps.
  auto add = [&](const std::string& chatter, const std::string& id, bool outgoing, bool read) {
    StoredMessage m;
    m.id = id;
    m.chatter = chatter;
    m.timestamp = stamp++;
    m.outgoing = outgoing;
    m.isRead = read;
    m.bodies = "[]";
    return store->insertMessage(m) == ChatStore::Insert::Added;
  };
  struct Step {
    const char* what;
    std::function<bool()> run;
  };
  // The order matters, as each step builds on the rows left by the ones before. Bob's count runs
  // 2, 2, 2, 2 over the first four, 1 after m1 is read, 1 when that is repeated, 2 with m3 unread
  // and 1 with m2 rewritten. Marking all unread changes m1 and m2 and gives 3; removing m2 gives
  // 2. Then come 0, 0, 2, 0 and 1. The sent m4 is never counted.
  const Step steps[] = {
      {"received unread", [&] { return add("bob", "m1", false, false) && add("bob", "m2", false, false); }},
      {"received read and sent", [&] { return add("bob", "m3", false, true) && add("bob", "m4", true, false); }},
      {"another chatter", [&] { return add("carol", "c1", false, false); }},
      {"the same id again", [&] { return !add("bob", "m1", false, false); }},
      {"one marked read", [&] { return store->markRead("bob", "m1", true); }},
      {"marked read twice", [&] { return !store->markRead("bob", "m1", true); }},
      {"one marked unread", [&] { return store->markRead("bob", "m3", false); }},
      {"rewritten as read",
       [&] {
         auto m = store->message("bob", "m2");
         m->isRead = true;
         return store->updateMessage(*m);
       }},
      {"all marked unread", [&] { return store->markAllRead("bob", false) == 2; }},
      {"an unread one removed", [&] { return store->removeMessage("bob", "m2"); }},
      {"all marked read", [&] { return store->markAllRead("bob", true) == 2; }},
      {"all marked read again", [&] { return store->markAllRead("bob", true) == 0; }},
      {"more received", [&] { return add("bob", "m5", false, false) && add("bob", "m6", false, false); }},
      {"all removed", [&] { return store->removeAllMessages("bob"); }},
      {"received after", [&] { return add("bob", "m7", false, false); }},
      {"conversation removed", [&] { return store->removeConversation("carol", true); }},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(step.run()) << step.what;
    // All three are compared after every step, so a write for one chatter that disturbs another's
    // count is noticed. For nobody, who has no messages, both sides must give 0.
    for (const char* chatter : {"bob", "carol", "nobody"})
      EXPECT_EQ(store->unreadCount(chatter), countedUnread(path, chatter)) << step.what << ", " << chatter;
  }
  EXPECT_EQ(store->unreadCount("bob"), 1);

  // A file of the version without the stored counts.
  ASSERT_TRUE(add("bob", "m8", false, false) && add("carol", "c2", false, false));
  // Closes the store's connection before another one changes the schema under it.
  store.reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The read marks are in unread_counts too and go with it. That does not change the expected
  // numbers: the messages bob's marks covered were all removed, and those he has now came later.
  ASSERT_EQ(sqlite3_exec(db,
                         "DROP TRIGGER unread_on_insert; DROP TRIGGER unread_on_delete; DROP TRIGGER unread_on_update; "
                         "DROP TABLE unread_counts; DROP INDEX messages_unread;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  store = ChatStore::open(path);
  ASSERT_TRUE(store);
  // Counted anew from the messages: m7 and m8 for bob, c2 for carol, whose c1 went with her
  // conversation.
  EXPECT_EQ(store->unreadCount("bob"), 2);
  EXPECT_EQ(store->unreadCount("carol"), 1);
  // The rebuilt count must also follow later writes, so opening has to bring back more than the
  // numbers.
  ASSERT_TRUE(store->markAllRead("bob", true) == 2);
  EXPECT_EQ(store->unreadCount("bob"), 0);
  // The store lets go of its file before the folder is removed.
  store.reset();
  std::error_code error;
  // With an error code the call does not throw, so a failed cleanup does not fail the test.
  std::filesystem::remove_all(folder, error);
}

}  // namespace chat_kit_test
