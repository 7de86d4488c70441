/*
 * Keeps one account's conversations, messages, groups, settings and handled ids in an SQLite file.
 * The public methods take mutex_ and run their statements on the one connection, while the private
 * read-mark helpers expect the lock to be held already. Unread state lives in two places that must
 * agree: the is_read flag of each message, and a per-conversation row with a count and a read
 * mark. Triggers keep the count in step with message writes, and reads combine flag and mark. Code
 * that makes a message unread has to turn the mark into flags first, or the mark would go on
 * hiding the change.
 */
#include "platform/kits/chat/internal/ChatStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/sqlite/SqliteConnection.h"

namespace chat_detail {

namespace chat_store_detail {

// A statement of the store's connection (kept by it, so each is parsed once) with
// its values bound; one that does not prepare is logged.
SqliteStatement statement(SqliteConnection& db, const char* sql, std::initializer_list<SqliteValue> values) {
  SqliteStatement prepared = db.reused(sql);
  if (!prepared) {
    // The failed statement is still returned and callers don't test it; they go by what its run()
    // or next() reports.
    Log::warning("chat store: " + db.errorMessage());
    return prepared;
  }
  // SQLite numbers parameters from 1, so the order of `values` must follow the order of the
  // question marks in the SQL.
  int index = 1;
  for (const SqliteValue& value : values) prepared.bind(index++, value);
  return prepared;
}

// An empty ext is kept as NULL, so clearing an ext and never having had one look the same in the
// table.
SqliteValue textOrNull(const std::string& text) {
  if (text.empty()) return nullptr;
  return text;
}

// readMessage picks these columns by position, so the order here and the indexes there must change
// together. seq comes last, as column 14, and is needed for the read mark though StoredMessage
// doesn't receive it.
constexpr const char* kMessageColumns =
    "id, chatter, chat_type, sender, receiver, group_sender, ts, outgoing, state, is_read, read_acked, "
    "delivered_acked, bodies, ext, seq";

// A received message at or below its conversation's read mark is read whatever
// its own flag says.
StoredMessage readMessage(const SqliteStatement& row, int64_t readMark) {
  StoredMessage m;
  m.id = row.text(0);
  m.chatter = row.text(1);
  m.chatType = static_cast<int>(row.int64(2));
  m.sender = row.text(3);
  m.receiver = row.text(4);
  m.groupSender = row.text(5);
  m.timestamp = row.int64(6);
  m.outgoing = row.int64(7) != 0;
  m.state = static_cast<int>(row.int64(8));
  // With a mark of 40, a received message with seq 38 and is_read 0 comes out as read, while one
  // with seq 41 goes by its own flag. Outgoing messages ignore the mark.
  m.isRead = row.int64(9) != 0 || (!m.outgoing && row.int64(14) <= readMark);
  m.readAcked = row.int64(10) != 0;
  m.deliveredAcked = row.int64(11) != 0;
  m.bodies = row.text(12);
  m.ext = row.text(13);
  return m;
}

// One mark serves the whole list, so the statement must select messages of a single conversation.
std::vector<StoredMessage> readMessages(SqliteStatement& statement, int64_t readMark) {
  std::vector<StoredMessage> out;
  while (statement.next()) out.push_back(readMessage(statement, readMark));
  return out;
}

}  // namespace chat_store_detail

std::shared_ptr<ChatStore> ChatStore::open(const std::string& path) {
  // Made private before SQLite first writes to it; its journals take its mode.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  ::fchmod(fd, 0600);
  ::close(fd);
  auto db = SqliteConnection::open(path, {.serialized = true, .privateCache = true});
  if (!db) return nullptr;
  // Waits up to two seconds for a lock held through another connection before a statement fails as
  // busy.
  db->setBusyTimeout(2000);
  std::shared_ptr<ChatStore> store(new ChatStore(std::move(db), path));
  // A store whose tables or triggers can't be set up is not handed out, so the other methods can
  // count on the schema being there.
  if (!store->createSchema()) return nullptr;
  return store;
}

ChatStore::ChatStore(std::unique_ptr<SqliteConnection> db, std::string path) : db_(std::move(db)), path_(std::move(path)) {}

ChatStore::~ChatStore() = default;

bool ChatStore::createSchema() {
  // Run at each open, so every entry must do nothing when its object exists. AUTOINCREMENT matters
  // for the read marks: a seq isn't used again even after the newest message is deleted, so a new
  // message can't land under an old mark. UNIQUE (chatter, id) lets the same id appear in two
  // conversations but not twice in one.
  static const char* const kSchema[] = {
      "CREATE TABLE IF NOT EXISTS conversations (chatter TEXT PRIMARY KEY, type INTEGER NOT NULL, ext TEXT)",
      ("CREATE TABLE IF NOT EXISTS messages (seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL, "
       "chatter TEXT NOT NULL, chat_type INTEGER NOT NULL, sender TEXT, receiver TEXT, group_sender TEXT, "
       "ts INTEGER NOT NULL, outgoing INTEGER NOT NULL, state INTEGER NOT NULL, is_read INTEGER NOT NULL, "
       "read_acked INTEGER NOT NULL, delivered_acked INTEGER NOT NULL, bodies TEXT NOT NULL, ext TEXT, "
       "UNIQUE (chatter, id))"),
      "CREATE INDEX IF NOT EXISTS messages_by_chatter_time ON messages (chatter, ts)",
      // The received unread messages of a conversation, for marking them read.
      "CREATE INDEX IF NOT EXISTS messages_unread ON messages (chatter) WHERE outgoing = 0 AND is_read = 0",
      ("CREATE TABLE IF NOT EXISTS chat_groups (id TEXT PRIMARY KEY, subject TEXT, description TEXT, owner TEXT, "
       "occupants TEXT, fetched INTEGER NOT NULL)"),
      "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT)",
      "CREATE TABLE IF NOT EXISTS handled (scope TEXT NOT NULL, id TEXT NOT NULL, PRIMARY KEY (scope, id))",
  };
  std::lock_guard lock(mutex_);
  for (const char* sql : kSchema) {
    SqliteStatement statement = chat_store_detail::statement(*db_, sql, {});
    if (!statement.run()) return false;
  }
  // Comes last because the triggers and the first count need the messages table.
  return createUnreadCounts();
}

bool ChatStore::createUnreadCounts() {
  namespace detail = chat_store_detail;
  // Each conversation's count of received unread messages, kept by triggers on
  // every write of the messages, and its read mark: every received message with
  // a seq up to it is read, so marking a conversation read writes one row. New
  // messages always take a seq above every mark. A file of an older version gets
  // the counts counted once, or the mark (0, nothing marked) added to them.
  static const char* const kCounting[] = {
      "CREATE TABLE unread_counts (chatter TEXT PRIMARY KEY, count INTEGER NOT NULL, "
      "read_upto INTEGER NOT NULL DEFAULT 0)",
      "INSERT INTO unread_counts (chatter, count) SELECT chatter, COUNT(*) FROM messages "
      "WHERE outgoing = 0 AND is_read = 0 GROUP BY chatter",
      "CREATE TRIGGER unread_on_insert AFTER INSERT ON messages WHEN NEW.outgoing = 0 AND NEW.is_read = 0 BEGIN "
      "INSERT INTO unread_counts (chatter, count) VALUES (NEW.chatter, 1) "
      "ON CONFLICT (chatter) DO UPDATE SET count = count + 1; END",
  };
  // The seq > read_upto tests keep messages under the mark from being subtracted twice. Say seq 5,
  // 6 and 7 are unread and the conversation is marked read: the count is 0 and the mark 7, though
  // the flags still say 0. Deleting seq 6 then leaves the count at 0 and not at -1. The DROPs come
  // first so that triggers lacking these tests are replaced.
  static const char* const kMarking[] = {
      "DROP TRIGGER IF EXISTS unread_on_delete",
      "DROP TRIGGER IF EXISTS unread_on_update",
      "CREATE TRIGGER unread_on_delete AFTER DELETE ON messages WHEN OLD.outgoing = 0 AND OLD.is_read = 0 BEGIN "
      "UPDATE unread_counts SET count = count - 1 WHERE chatter = OLD.chatter AND OLD.seq > read_upto; END",
      "CREATE TRIGGER unread_on_update AFTER UPDATE OF chatter, outgoing, is_read ON messages "
      "WHEN (OLD.outgoing = 0 AND OLD.is_read = 0) OR (NEW.outgoing = 0 AND NEW.is_read = 0) BEGIN "
      "UPDATE unread_counts SET count = count - 1 WHERE chatter = OLD.chatter AND OLD.outgoing = 0 AND "
      "OLD.is_read = 0 AND OLD.seq > read_upto; "
      "INSERT INTO unread_counts (chatter, count) SELECT NEW.chatter, 1 WHERE NEW.outgoing = 0 AND NEW.is_read = 0 "
      "AND NEW.seq > COALESCE((SELECT read_upto FROM unread_counts WHERE chatter = NEW.chatter), 0) "
      "ON CONFLICT (chatter) DO UPDATE SET count = count + 1; END",
  };
  // Three cases follow: no table, where everything is created and counted; a table without
  // read_upto, which gains the column and new triggers; and a table with it, where nothing is left
  // to do.
  bool counted = false;
  {
    SqliteStatement present = detail::statement(*db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'unread_counts'", {});
    counted = present.next();
  }
  if (counted) {
    SqliteStatement marked = detail::statement(*db_, "SELECT 1 FROM pragma_table_info('unread_counts') WHERE name = 'read_upto'", {});
    if (marked.next()) return true;
  }
  // All or nothing: a table left without its triggers would pass the check above at the next open,
  // and its count would stop following the messages.
  SqliteStatement begin = detail::statement(*db_, "BEGIN IMMEDIATE", {});
  if (!begin.run()) return false;
  bool ok = true;
  // Each statement is prepared just before it runs, since the later ones name a table or column
  // that the earlier ones make. After a failure the rest are no longer run, and ok stays false.
  auto run = [&](const char* sql) {
    SqliteStatement statement = detail::statement(*db_, sql, {});
    ok = ok && statement.run();
  };
  if (counted)
    run("ALTER TABLE unread_counts ADD COLUMN read_upto INTEGER NOT NULL DEFAULT 0");
  else
    for (const char* sql : kCounting) run(sql);
  for (const char* sql : kMarking) run(sql);
  SqliteStatement end = detail::statement(*db_, ok ? "COMMIT" : "ROLLBACK", {});
  // A rollback that succeeds still returns false, so open() gives up on the store.
  return end.run() && ok;
}

// The caller holds mutex_. A conversation without a row has mark 0, which covers nothing because
// seq starts at 1.
int64_t ChatStore::readMark(const std::string& chatter) {
  SqliteStatement statement = chat_store_detail::statement(*db_, "SELECT read_upto FROM unread_counts WHERE chatter = ?", {chatter});
  return statement.next() ? statement.int64(0) : 0;
}

// Moves what the mark says into the messages' own flags, so that single messages can be made
// unread again. The caller holds mutex_ and passes the current mark. The count doesn't change, as
// it had already left these messages out.
bool ChatStore::materialiseReadMark(const std::string& chatter, int64_t mark) {
  if (mark <= 0) return true;
  // The flags first, then the mark: either way the same messages read as read.
  SqliteStatement flags = chat_store_detail::statement(*db_,
      "UPDATE messages SET is_read = 1 WHERE chatter = ? AND outgoing = 0 AND is_read = 0 AND seq <= ?", {chatter, mark});
  if (!flags.run()) return false;
  // Clearing the mark before the flags were set would upset the count: the update trigger would
  // see seq above a mark of 0 and subtract messages that were no longer counted.
  SqliteStatement clear = chat_store_detail::statement(*db_, "UPDATE unread_counts SET read_upto = 0 WHERE chatter = ?", {chatter});
  return clear.run();
}

// Does the costly conversion only when the given message is a received one under the mark;
// otherwise its own flag already decides. True also covers an id that isn't stored, and false
// means that the conversion failed.
bool ChatStore::materialiseReadMarkAt(const std::string& chatter, const std::string& id) {
  const int64_t mark = readMark(chatter);
  if (mark <= 0) return true;
  bool below = false;
  {
    SqliteStatement row = chat_store_detail::statement(*db_,
        "SELECT 1 FROM messages WHERE chatter = ? AND id = ? AND outgoing = 0 AND seq <= ?", {chatter, id, mark});
    below = row.next();
  }
  return !below || materialiseReadMark(chatter, mark);
}

std::vector<StoredConversation> ChatStore::conversations() {
  std::lock_guard lock(mutex_);
  // The rowid order is the order in which the conversations were added.
  SqliteStatement statement = chat_store_detail::statement(*db_, "SELECT chatter, type, ext FROM conversations ORDER BY rowid", {});
  std::vector<StoredConversation> out;
  while (statement.next())
    out.push_back({statement.text(0), static_cast<int>(statement.int64(1)), statement.text(2)});
  return out;
}

std::optional<StoredConversation> ChatStore::conversation(const std::string& chatter) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "SELECT chatter, type, ext FROM conversations WHERE chatter = ?",
                                         {chatter});
  if (!statement.next()) return std::nullopt;
  return StoredConversation{statement.text(0), static_cast<int>(statement.int64(1)), statement.text(2)};
}

// True means that the conversation is there, whether new or old; `created` tells the two apart and
// may be null. An existing row keeps its type even when another one is passed.
bool ChatStore::ensureConversation(const std::string& chatter, int type, bool* created) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "INSERT OR IGNORE INTO conversations (chatter, type, ext) VALUES (?, ?, NULL)",
      {chatter, static_cast<int64_t>(type)});
  const bool ok = statement.run();
  if (created) *created = ok && db_->changes() > 0;
  return ok;
}

bool ChatStore::setConversationExt(const std::string& chatter, const std::string& ext) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "UPDATE conversations SET ext = ? WHERE chatter = ?",
                                         {chat_store_detail::textOrNull(ext), chatter});
  return statement.run() && db_->changes() > 0;
}

// The second delete is tried even if the first fails, and the result is true only when both work.
// The unread_counts row stays behind with its mark, which does no harm to later messages since
// they get a higher seq. Without deleteMessages, the messages and their count stay as well.
bool ChatStore::removeConversation(const std::string& chatter, bool deleteMessages) {
  std::lock_guard lock(mutex_);
  SqliteStatement removal = chat_store_detail::statement(*db_, "DELETE FROM conversations WHERE chatter = ?", {chatter});
  bool ok = removal.run();
  if (deleteMessages) {
    SqliteStatement messages = chat_store_detail::statement(*db_, "DELETE FROM messages WHERE chatter = ?", {chatter});
    ok = messages.run() && ok;
  }
  return ok;
}

// Adds a message unless its conversation already has that id. The stamp may be moved forward, and
// the caller sees it in `m`, even when the insert then fails. A received unread message raises the
// count through the insert trigger, within the same transaction.
ChatStore::Insert ChatStore::insertMessage(StoredMessage& m) {
  namespace detail = chat_store_detail;
  std::lock_guard lock(mutex_);
  // Takes the write lock before the checks, so that no other connection can add the same id or
  // stamp between them and the insert.
  SqliteStatement begin = detail::statement(*db_, "BEGIN IMMEDIATE", {});
  if (!begin.run()) return Insert::Failed;
  auto finish = [&](bool commit) {
    SqliteStatement end = detail::statement(*db_, commit ? "COMMIT" : "ROLLBACK", {});
    end.run();
  };
  {
    SqliteStatement existing = detail::statement(*db_, "SELECT 1 FROM messages WHERE chatter = ? AND id = ?", {m.chatter, m.id});
    if (existing.next()) {
      finish(false);
      return Insert::Exists;
    }
  }
  // The next free millisecond at or after the stamp.
  while (true) {
    // If 1000 and 1001 are taken in this conversation, a message stamped 1000 is stored at 1002.
    // messagesBefore relies on this: it pages by ts alone, and two messages sharing a stamp could
    // be split by a page edge, losing one of them.
    SqliteStatement taken = detail::statement(*db_, "SELECT 1 FROM messages WHERE chatter = ? AND ts = ?", {m.chatter, m.timestamp});
    if (!taken.next()) break;
    ++m.timestamp;
  }
  SqliteStatement insert = detail::statement(*db_,
      "INSERT INTO messages (id, chatter, chat_type, sender, receiver, group_sender, ts, outgoing, state, is_read, "
      "read_acked, delivered_acked, bodies, ext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {m.id, m.chatter, static_cast<int64_t>(m.chatType), m.sender, m.receiver, m.groupSender, m.timestamp,
       static_cast<int64_t>(m.outgoing), static_cast<int64_t>(m.state), static_cast<int64_t>(m.isRead),
       static_cast<int64_t>(m.readAcked), static_cast<int64_t>(m.deliveredAcked), m.bodies,
       detail::textOrNull(m.ext)});
  if (!insert.run()) {
    finish(false);
    return Insert::Failed;
  }
  finish(true);
  return Insert::Added;
}

// Rewrites the state, flags, bodies and ext; the stamp, the sender and the other addressing
// columns keep their stored values. False also when the message isn't stored.
bool ChatStore::updateMessage(const StoredMessage& m) {
  namespace detail = chat_store_detail;
  std::lock_guard lock(mutex_);
  // Writing is_read = 0 to a message under the mark would have no effect, because readMessage
  // would go on reporting it as read. The mark therefore becomes flags first.
  if (!m.isRead && !materialiseReadMarkAt(m.chatter, m.id)) return false;
  SqliteStatement statement = detail::statement(*db_,
      "UPDATE messages SET state = ?, is_read = ?, read_acked = ?, delivered_acked = ?, bodies = ?, ext = ? "
      "WHERE chatter = ? AND id = ?",
      {static_cast<int64_t>(m.state), static_cast<int64_t>(m.isRead), static_cast<int64_t>(m.readAcked),
       static_cast<int64_t>(m.deliveredAcked), m.bodies, detail::textOrNull(m.ext), m.chatter, m.id});
  return statement.run() && db_->changes() > 0;
}

// SQLite counts matched rows as changed, so setting the state that a message already has returns
// true as well. is_read isn't written, so the unread triggers don't fire.
bool ChatStore::setState(const std::string& chatter, const std::string& id, int state) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "UPDATE messages SET state = ? WHERE chatter = ? AND id = ?",
                                         {static_cast<int64_t>(state), chatter, id});
  return statement.run() && db_->changes() > 0;
}

bool ChatStore::setReadAcked(const std::string& chatter, const std::string& id) {
  std::lock_guard lock(mutex_);
  // The test on read_acked makes the result true just for the call that sets the flag; a repeat
  // returns false, as does an unknown message.
  SqliteStatement statement = chat_store_detail::statement(*db_, "UPDATE messages SET read_acked = 1 WHERE chatter = ? AND id = ? AND read_acked = 0", {chatter, id});
  return statement.run() && db_->changes() > 0;
}

bool ChatStore::setExt(const std::string& chatter, const std::string& id, const std::string& ext) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "UPDATE messages SET ext = ? WHERE chatter = ? AND id = ?",
                                         {chat_store_detail::textOrNull(ext), chatter, id});
  return statement.run() && db_->changes() > 0;
}

// Unlike ext, an empty text is stored as it is, because the bodies column is NOT NULL.
bool ChatStore::setBodies(const std::string& chatter, const std::string& id, const std::string& bodies) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "UPDATE messages SET bodies = ? WHERE chatter = ? AND id = ?",
                                         {bodies, chatter, id});
  return statement.run() && db_->changes() > 0;
}

std::optional<StoredMessage> ChatStore::message(const std::string& chatter, const std::string& id) {
  std::lock_guard lock(mutex_);
  const std::string sql =
      std::string("SELECT ") + chat_store_detail::kMessageColumns + " FROM messages WHERE chatter = ? AND id = ?";
  SqliteStatement statement = chat_store_detail::statement(*db_, sql.c_str(), {chatter, id});
  if (!statement.next()) return std::nullopt;
  // readMark runs under the lock taken above, so flag and mark come from the same state of the
  // store.
  return chat_store_detail::readMessage(statement, readMark(chatter));
}

// With stamps 10, 20, 30 and 40, before = 40 and count = 2, the inner query picks 30 and 20 and
// the outer one returns 20, 30. Passing 20, the oldest stamp returned, as the next `before` then
// gives 10. The comparison is strict, so that message isn't repeated.
std::vector<StoredMessage> ChatStore::messagesBefore(const std::string& chatter, int64_t before, size_t count) {
  std::lock_guard lock(mutex_);
  // The newest `count` older than `before`, turned oldest first.
  const std::string sql = std::string("SELECT * FROM (SELECT ") + chat_store_detail::kMessageColumns +
                          " FROM messages WHERE chatter = ? AND ts < ? ORDER BY ts DESC, seq DESC LIMIT ?) "
                          "ORDER BY ts ASC, seq ASC";
  SqliteStatement statement = chat_store_detail::statement(*db_, sql.c_str(), {chatter, before, static_cast<int64_t>(count)});
  return chat_store_detail::readMessages(statement, readMark(chatter));
}

std::vector<StoredMessage> ChatStore::allMessages(const std::string& chatter) {
  std::lock_guard lock(mutex_);
  const std::string sql = std::string("SELECT ") + chat_store_detail::kMessageColumns +
                          " FROM messages WHERE chatter = ? ORDER BY ts ASC, seq ASC";
  SqliteStatement statement = chat_store_detail::statement(*db_, sql.c_str(), {chatter});
  return chat_store_detail::readMessages(statement, readMark(chatter));
}

// The same order as in the lists, reversed, so this is the message that allMessages would put
// last.
std::optional<StoredMessage> ChatStore::latestMessage(const std::string& chatter) {
  std::lock_guard lock(mutex_);
  const std::string sql = std::string("SELECT ") + chat_store_detail::kMessageColumns +
                          " FROM messages WHERE chatter = ? ORDER BY ts DESC, seq DESC LIMIT 1";
  SqliteStatement statement = chat_store_detail::statement(*db_, sql.c_str(), {chatter});
  if (!statement.next()) return std::nullopt;
  return chat_store_detail::readMessage(statement, readMark(chatter));
}

// Reads the kept count instead of scanning the messages. No row means that no unread message has
// been counted for the conversation yet, so 0.
int64_t ChatStore::unreadCount(const std::string& chatter) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "SELECT count FROM unread_counts WHERE chatter = ?", {chatter});
  return statement.next() ? statement.int64(0) : 0;
}

// Returns how many messages changed, and 0 on failure too. The two directions work differently:
// marking read moves the mark, while marking unread rewrites message rows.
int64_t ChatStore::markAllRead(const std::string& chatter, bool read) {
  namespace detail = chat_store_detail;
  std::lock_guard lock(mutex_);
  if (read) {
    // One row: the count drops to 0 and the mark covers every message stored.
    int64_t unread = 0;
    {
      SqliteStatement count = detail::statement(*db_, "SELECT count FROM unread_counts WHERE chatter = ?", {chatter});
      if (count.next()) unread = count.int64(0);
    }
    // With nothing unread the mark stays where it is; a missing row ends here too.
    if (unread <= 0) return 0;
    // The highest seq of the whole table is used, which is at or above every seq of this
    // conversation. If its unread messages are 3 and 8 and the table ends at 9, the mark becomes 9
    // and the result is 2; the next message gets at least 10 and counts as unread.
    SqliteStatement mark = detail::statement(*db_,
        "UPDATE unread_counts SET count = 0, read_upto = (SELECT COALESCE(MAX(seq), 0) FROM messages) "
        "WHERE chatter = ?", {chatter});
    return mark.run() ? unread : 0;
  }
  // Messages under the mark may still carry is_read = 0, and the update below would pass them by.
  // Once the mark is turned into flags they are matched, and the trigger adds one to the count for
  // each row it sets back.
  if (!materialiseReadMark(chatter, readMark(chatter))) return 0;
  SqliteStatement statement = detail::statement(*db_,
      "UPDATE messages SET is_read = 0 WHERE chatter = ? AND outgoing = 0 AND is_read <> 0", {chatter});
  return statement.run() ? db_->changes() : 0;
}

// True only when the message really changed, so a repeat returns false. The count follows through
// the update trigger, for received messages only.
bool ChatStore::markRead(const std::string& chatter, const std::string& id, bool read) {
  std::lock_guard lock(mutex_);
  if (!read) {
    // Below the mark only the mark says it is read: the mark becomes flags first.
    if (!materialiseReadMarkAt(chatter, id)) return false;
    SqliteStatement statement = chat_store_detail::statement(*db_,
        "UPDATE messages SET is_read = 0 WHERE chatter = ? AND id = ? AND is_read <> 0", {chatter, id});
    return statement.run() && db_->changes() > 0;
  }
  // A received message under the mark is already read, so it is left alone and the call returns
  // false. Outgoing messages aren't covered by the mark, so their own flag decides.
  SqliteStatement statement = chat_store_detail::statement(*db_,
      "UPDATE messages SET is_read = 1 WHERE chatter = ? AND id = ? AND is_read = 0 AND (outgoing <> 0 OR seq > ?)",
      {chatter, id, readMark(chatter)});
  return statement.run() && db_->changes() > 0;
}

// The delete trigger lowers the count if the message was received, unread and above the mark.
bool ChatStore::removeMessage(const std::string& chatter, const std::string& id) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "DELETE FROM messages WHERE chatter = ? AND id = ?", {chatter, id});
  return statement.run() && db_->changes() > 0;
}

// True even when there was nothing to delete, unlike removeMessage. The conversation itself stays
// in the list.
bool ChatStore::removeAllMessages(const std::string& chatter) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "DELETE FROM messages WHERE chatter = ?", {chatter});
  return statement.run();
}

// Outgoing messages in state 0 or 1 go to state 3; received ones and other states are left alone.
// Returns how many were moved, so a second call straight after gives 0.
int64_t ChatStore::failUnfinishedSends() {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "UPDATE messages SET state = 3 WHERE outgoing = 1 AND state IN (0, 1)",
                                         {});
  return statement.run() ? db_->changes() : 0;
}

// group() takes mutex_ itself, so the ids are collected in a block whose lock ends before the loop
// calls it. A group removed in between is simply skipped.
std::vector<StoredGroup> ChatStore::groups() {
  std::vector<StoredGroup> out;
  std::vector<std::string> ids;
  {
    std::lock_guard lock(mutex_);
    SqliteStatement statement = chat_store_detail::statement(*db_, "SELECT id FROM chat_groups ORDER BY rowid", {});
    while (statement.next()) ids.push_back(statement.text(0));
  }
  for (const std::string& id : ids)
    if (auto stored = group(id)) out.push_back(std::move(*stored));
  return out;
}

std::optional<StoredGroup> ChatStore::group(const std::string& id) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "SELECT id, subject, description, owner, occupants, fetched FROM chat_groups WHERE id = ?", {id});
  if (!statement.next()) return std::nullopt;
  StoredGroup group;
  group.id = statement.text(0);
  group.subject = statement.text(1);
  group.description = statement.text(2);
  group.owner = statement.text(3);
  // Occupants are kept as a JSON array of strings. Text that doesn't parse gives a group without
  // occupants, and entries that aren't strings are passed over.
  if (const auto list = parseJsonLenient(statement.text(4)); list && list->is_array())
    for (const Json& item : *list)
      if (item.is_string()) group.occupants.push_back(item.get<std::string>());
  group.fetched = statement.int64(5) != 0;
  return group;
}

bool ChatStore::saveGroup(const StoredGroup& group) {
  Json occupants = Json::array();
  for (const std::string& occupant : group.occupants) occupants.push_back(occupant);
  std::lock_guard lock(mutex_);
  // REPLACE deletes the old row and inserts a new one, so a group that is saved again moves to the
  // end of the order groups() returns. Every column has to be given here, as nothing of the old
  // row survives.
  SqliteStatement statement = chat_store_detail::statement(*db_,
      "INSERT OR REPLACE INTO chat_groups (id, subject, description, owner, occupants, fetched) "
      "VALUES (?, ?, ?, ?, ?, ?)",
      {group.id, group.subject, group.description, group.owner, jsonCompact(occupants),
       static_cast<int64_t>(group.fetched)});
  return statement.run();
}

// True also for an id that isn't stored; false means that the statement failed.
bool ChatStore::removeGroup(const std::string& id) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "DELETE FROM chat_groups WHERE id = ?", {id});
  return statement.run();
}

// Nothing for a key that was never set, which differs from a key set to "".
std::optional<std::string> ChatStore::setting(const std::string& key) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "SELECT value FROM settings WHERE key = ?", {key});
  if (!statement.next()) return std::nullopt;
  return statement.text(0);
}

bool ChatStore::setSetting(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)",
                                         {key, value});
  return statement.run();
}

// Remembers an id and tells whether it is new: ("a", "7") gives true once and false after that,
// while ("b", "7") is a separate entry. A failed write also returns false, so it looks like an id
// that was handled before.
bool ChatStore::markHandled(const std::string& scope, const std::string& id) {
  std::lock_guard lock(mutex_);
  SqliteStatement statement = chat_store_detail::statement(*db_, "INSERT OR IGNORE INTO handled (scope, id) VALUES (?, ?)", {scope, id});
  return statement.run() && db_->changes() > 0;
}

}  // namespace chat_detail
