#include "platform/kits/chat/internal/ChatStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <variant>

#include "platform/core/Json.h"
#include "platform/core/Log.h"

namespace chat_detail {

namespace chat_store_detail {

using Value = std::variant<std::nullptr_t, int64_t, std::string>;

// A prepared statement, finalized when it goes; values are always bound.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql, std::initializer_list<Value> values) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      Log::warning(std::string("chat store: ") + sqlite3_errmsg(db));
      stmt_ = nullptr;
      return;
    }
    int index = 1;
    for (const Value& value : values) {
      if (std::holds_alternative<std::nullptr_t>(value)) {
        sqlite3_bind_null(stmt_, index);
      } else if (const auto* number = std::get_if<int64_t>(&value)) {
        sqlite3_bind_int64(stmt_, index, *number);
      } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      ++index;
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // True while a row is ready.
  bool step() {
    if (!stmt_) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
      Log::warning(std::string("chat store: ") + sqlite3_errmsg(db_));
      failed_ = true;
    }
    return false;
  }
  // Runs a statement without rows; true when it succeeded.
  bool run() {
    step();
    return stmt_ && !failed_;
  }
  int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
};

int64_t changes(sqlite3* db) { return sqlite3_changes64(db); }

Value textOrNull(const std::string& text) {
  if (text.empty()) return nullptr;
  return text;
}

constexpr const char* kMessageColumns =
    "id, chatter, chat_type, sender, receiver, group_sender, ts, outgoing, state, is_read, read_acked, "
    "delivered_acked, bodies, ext";

StoredMessage readMessage(const Statement& row) {
  StoredMessage m;
  m.id = row.text(0);
  m.chatter = row.text(1);
  m.chatType = static_cast<int>(row.integer(2));
  m.sender = row.text(3);
  m.receiver = row.text(4);
  m.groupSender = row.text(5);
  m.timestamp = row.integer(6);
  m.outgoing = row.integer(7) != 0;
  m.state = static_cast<int>(row.integer(8));
  m.isRead = row.integer(9) != 0;
  m.readAcked = row.integer(10) != 0;
  m.deliveredAcked = row.integer(11) != 0;
  m.bodies = row.text(12);
  m.ext = row.text(13);
  return m;
}

std::vector<StoredMessage> readMessages(Statement& statement) {
  std::vector<StoredMessage> out;
  while (statement.step()) out.push_back(readMessage(statement));
  return out;
}

}  // namespace chat_store_detail

std::shared_ptr<ChatStore> ChatStore::open(const std::string& path) {
  // Made private before SQLite first writes to it; its journals take its mode.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  ::fchmod(fd, 0600);
  ::close(fd);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_PRIVATECACHE,
                      nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  std::shared_ptr<ChatStore> store(new ChatStore(db, path));
  if (!store->createSchema()) return nullptr;
  return store;
}

ChatStore::ChatStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

ChatStore::~ChatStore() { sqlite3_close(db_); }

bool ChatStore::createSchema() {
  static const char* const kSchema[] = {
      "CREATE TABLE IF NOT EXISTS conversations (chatter TEXT PRIMARY KEY, type INTEGER NOT NULL, ext TEXT)",
      "CREATE TABLE IF NOT EXISTS messages (seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL, "
      "chatter TEXT NOT NULL, chat_type INTEGER NOT NULL, sender TEXT, receiver TEXT, group_sender TEXT, "
      "ts INTEGER NOT NULL, outgoing INTEGER NOT NULL, state INTEGER NOT NULL, is_read INTEGER NOT NULL, "
      "read_acked INTEGER NOT NULL, delivered_acked INTEGER NOT NULL, bodies TEXT NOT NULL, ext TEXT, "
      "UNIQUE (chatter, id))",
      "CREATE INDEX IF NOT EXISTS messages_by_chatter_time ON messages (chatter, ts)",
      // The received unread messages of a conversation, for marking them read.
      "CREATE INDEX IF NOT EXISTS messages_unread ON messages (chatter) WHERE outgoing = 0 AND is_read = 0",
      "CREATE TABLE IF NOT EXISTS chat_groups (id TEXT PRIMARY KEY, subject TEXT, description TEXT, owner TEXT, "
      "occupants TEXT, fetched INTEGER NOT NULL)",
      "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT)",
      "CREATE TABLE IF NOT EXISTS handled (scope TEXT NOT NULL, id TEXT NOT NULL, PRIMARY KEY (scope, id))",
  };
  std::lock_guard lock(mutex_);
  for (const char* sql : kSchema) {
    chat_store_detail::Statement statement(db_, sql, {});
    if (!statement.run()) return false;
  }
  return createUnreadCounts();
}

bool ChatStore::createUnreadCounts() {
  namespace detail = chat_store_detail;
  // Each conversation's count of received unread messages, kept by triggers on
  // every write of the messages; a file of an older version gets it counted once.
  static const char* const kCounting[] = {
      "CREATE TABLE unread_counts (chatter TEXT PRIMARY KEY, count INTEGER NOT NULL)",
      "INSERT INTO unread_counts (chatter, count) SELECT chatter, COUNT(*) FROM messages "
      "WHERE outgoing = 0 AND is_read = 0 GROUP BY chatter",
      "CREATE TRIGGER unread_on_insert AFTER INSERT ON messages WHEN NEW.outgoing = 0 AND NEW.is_read = 0 BEGIN "
      "INSERT INTO unread_counts (chatter, count) VALUES (NEW.chatter, 1) "
      "ON CONFLICT (chatter) DO UPDATE SET count = count + 1; END",
      "CREATE TRIGGER unread_on_delete AFTER DELETE ON messages WHEN OLD.outgoing = 0 AND OLD.is_read = 0 BEGIN "
      "UPDATE unread_counts SET count = count - 1 WHERE chatter = OLD.chatter; END",
      "CREATE TRIGGER unread_on_update AFTER UPDATE OF chatter, outgoing, is_read ON messages "
      "WHEN (OLD.outgoing = 0 AND OLD.is_read = 0) OR (NEW.outgoing = 0 AND NEW.is_read = 0) BEGIN "
      "UPDATE unread_counts SET count = count - 1 WHERE chatter = OLD.chatter AND OLD.outgoing = 0 AND "
      "OLD.is_read = 0; "
      "INSERT INTO unread_counts (chatter, count) SELECT NEW.chatter, 1 WHERE NEW.outgoing = 0 AND NEW.is_read = 0 "
      "ON CONFLICT (chatter) DO UPDATE SET count = count + 1; END",
  };
  {
    detail::Statement present(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'unread_counts'", {});
    if (present.step()) return true;
  }
  detail::Statement begin(db_, "BEGIN IMMEDIATE", {});
  if (!begin.run()) return false;
  bool ok = true;
  for (const char* sql : kCounting) {
    detail::Statement statement(db_, sql, {});
    ok = ok && statement.run();
  }
  detail::Statement end(db_, ok ? "COMMIT" : "ROLLBACK", {});
  return end.run() && ok;
}

std::vector<StoredConversation> ChatStore::conversations() {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "SELECT chatter, type, ext FROM conversations ORDER BY rowid", {});
  std::vector<StoredConversation> out;
  while (statement.step())
    out.push_back({statement.text(0), static_cast<int>(statement.integer(1)), statement.text(2)});
  return out;
}

std::optional<StoredConversation> ChatStore::conversation(const std::string& chatter) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "SELECT chatter, type, ext FROM conversations WHERE chatter = ?",
                                         {chatter});
  if (!statement.step()) return std::nullopt;
  return StoredConversation{statement.text(0), static_cast<int>(statement.integer(1)), statement.text(2)};
}

bool ChatStore::ensureConversation(const std::string& chatter, int type, bool* created) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(
      db_, "INSERT OR IGNORE INTO conversations (chatter, type, ext) VALUES (?, ?, NULL)",
      {chatter, static_cast<int64_t>(type)});
  const bool ok = statement.run();
  if (created) *created = ok && chat_store_detail::changes(db_) > 0;
  return ok;
}

bool ChatStore::setConversationExt(const std::string& chatter, const std::string& ext) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "UPDATE conversations SET ext = ? WHERE chatter = ?",
                                         {chat_store_detail::textOrNull(ext), chatter});
  return statement.run() && chat_store_detail::changes(db_) > 0;
}

bool ChatStore::removeConversation(const std::string& chatter, bool deleteMessages) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement removal(db_, "DELETE FROM conversations WHERE chatter = ?", {chatter});
  bool ok = removal.run();
  if (deleteMessages) {
    chat_store_detail::Statement messages(db_, "DELETE FROM messages WHERE chatter = ?", {chatter});
    ok = messages.run() && ok;
  }
  return ok;
}

ChatStore::Insert ChatStore::insertMessage(StoredMessage& m) {
  namespace detail = chat_store_detail;
  std::lock_guard lock(mutex_);
  detail::Statement begin(db_, "BEGIN IMMEDIATE", {});
  if (!begin.run()) return Insert::Failed;
  auto finish = [&](bool commit) {
    detail::Statement end(db_, commit ? "COMMIT" : "ROLLBACK", {});
    end.run();
  };
  {
    detail::Statement existing(db_, "SELECT 1 FROM messages WHERE chatter = ? AND id = ?", {m.chatter, m.id});
    if (existing.step()) {
      finish(false);
      return Insert::Exists;
    }
  }
  // The next free millisecond at or after the stamp.
  while (true) {
    detail::Statement taken(db_, "SELECT 1 FROM messages WHERE chatter = ? AND ts = ?", {m.chatter, m.timestamp});
    if (!taken.step()) break;
    ++m.timestamp;
  }
  detail::Statement insert(
      db_,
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

bool ChatStore::updateMessage(const StoredMessage& m) {
  namespace detail = chat_store_detail;
  std::lock_guard lock(mutex_);
  detail::Statement statement(
      db_,
      "UPDATE messages SET state = ?, is_read = ?, read_acked = ?, delivered_acked = ?, bodies = ?, ext = ? "
      "WHERE chatter = ? AND id = ?",
      {static_cast<int64_t>(m.state), static_cast<int64_t>(m.isRead), static_cast<int64_t>(m.readAcked),
       static_cast<int64_t>(m.deliveredAcked), m.bodies, detail::textOrNull(m.ext), m.chatter, m.id});
  return statement.run() && detail::changes(db_) > 0;
}

bool ChatStore::setState(const std::string& chatter, const std::string& id, int state) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "UPDATE messages SET state = ? WHERE chatter = ? AND id = ?",
                                         {static_cast<int64_t>(state), chatter, id});
  return statement.run() && chat_store_detail::changes(db_) > 0;
}

bool ChatStore::setReadAcked(const std::string& chatter, const std::string& id) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(
      db_, "UPDATE messages SET read_acked = 1 WHERE chatter = ? AND id = ? AND read_acked = 0", {chatter, id});
  return statement.run() && chat_store_detail::changes(db_) > 0;
}

bool ChatStore::setExt(const std::string& chatter, const std::string& id, const std::string& ext) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "UPDATE messages SET ext = ? WHERE chatter = ? AND id = ?",
                                         {chat_store_detail::textOrNull(ext), chatter, id});
  return statement.run() && chat_store_detail::changes(db_) > 0;
}

bool ChatStore::setBodies(const std::string& chatter, const std::string& id, const std::string& bodies) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "UPDATE messages SET bodies = ? WHERE chatter = ? AND id = ?",
                                         {bodies, chatter, id});
  return statement.run() && chat_store_detail::changes(db_) > 0;
}

std::optional<StoredMessage> ChatStore::message(const std::string& chatter, const std::string& id) {
  std::lock_guard lock(mutex_);
  const std::string sql =
      std::string("SELECT ") + chat_store_detail::kMessageColumns + " FROM messages WHERE chatter = ? AND id = ?";
  chat_store_detail::Statement statement(db_, sql.c_str(), {chatter, id});
  if (!statement.step()) return std::nullopt;
  return chat_store_detail::readMessage(statement);
}

std::vector<StoredMessage> ChatStore::messagesBefore(const std::string& chatter, int64_t before, size_t count) {
  std::lock_guard lock(mutex_);
  // The newest `count` older than `before`, turned oldest first.
  const std::string sql = std::string("SELECT * FROM (SELECT ") + chat_store_detail::kMessageColumns +
                          ", seq FROM messages WHERE chatter = ? AND ts < ? ORDER BY ts DESC, seq DESC LIMIT ?) "
                          "ORDER BY ts ASC, seq ASC";
  chat_store_detail::Statement statement(db_, sql.c_str(), {chatter, before, static_cast<int64_t>(count)});
  return chat_store_detail::readMessages(statement);
}

std::vector<StoredMessage> ChatStore::allMessages(const std::string& chatter) {
  std::lock_guard lock(mutex_);
  const std::string sql = std::string("SELECT ") + chat_store_detail::kMessageColumns +
                          " FROM messages WHERE chatter = ? ORDER BY ts ASC, seq ASC";
  chat_store_detail::Statement statement(db_, sql.c_str(), {chatter});
  return chat_store_detail::readMessages(statement);
}

std::optional<StoredMessage> ChatStore::latestMessage(const std::string& chatter) {
  std::lock_guard lock(mutex_);
  const std::string sql = std::string("SELECT ") + chat_store_detail::kMessageColumns +
                          " FROM messages WHERE chatter = ? ORDER BY ts DESC, seq DESC LIMIT 1";
  chat_store_detail::Statement statement(db_, sql.c_str(), {chatter});
  if (!statement.step()) return std::nullopt;
  return chat_store_detail::readMessage(statement);
}

int64_t ChatStore::unreadCount(const std::string& chatter) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "SELECT count FROM unread_counts WHERE chatter = ?", {chatter});
  return statement.step() ? statement.integer(0) : 0;
}

int64_t ChatStore::markAllRead(const std::string& chatter, bool read) {
  std::lock_guard lock(mutex_);
  // Marking read is written with "is_read = 0", so that the unread index finds the rows.
  chat_store_detail::Statement statement =
      read ? chat_store_detail::Statement(
                 db_, "UPDATE messages SET is_read = 1 WHERE chatter = ? AND outgoing = 0 AND is_read = 0", {chatter})
           : chat_store_detail::Statement(
                 db_, "UPDATE messages SET is_read = 0 WHERE chatter = ? AND outgoing = 0 AND is_read <> 0", {chatter});
  return statement.run() ? chat_store_detail::changes(db_) : 0;
}

bool ChatStore::markRead(const std::string& chatter, const std::string& id, bool read) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(
      db_, "UPDATE messages SET is_read = ? WHERE chatter = ? AND id = ? AND is_read <> ?",
      {static_cast<int64_t>(read), chatter, id, static_cast<int64_t>(read)});
  return statement.run() && chat_store_detail::changes(db_) > 0;
}

bool ChatStore::removeMessage(const std::string& chatter, const std::string& id) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "DELETE FROM messages WHERE chatter = ? AND id = ?", {chatter, id});
  return statement.run() && chat_store_detail::changes(db_) > 0;
}

bool ChatStore::removeAllMessages(const std::string& chatter) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "DELETE FROM messages WHERE chatter = ?", {chatter});
  return statement.run();
}

int64_t ChatStore::failUnfinishedSends() {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "UPDATE messages SET state = 3 WHERE outgoing = 1 AND state IN (0, 1)",
                                         {});
  return statement.run() ? chat_store_detail::changes(db_) : 0;
}

std::vector<StoredGroup> ChatStore::groups() {
  std::vector<StoredGroup> out;
  std::vector<std::string> ids;
  {
    std::lock_guard lock(mutex_);
    chat_store_detail::Statement statement(db_, "SELECT id FROM chat_groups ORDER BY rowid", {});
    while (statement.step()) ids.push_back(statement.text(0));
  }
  for (const std::string& id : ids)
    if (auto stored = group(id)) out.push_back(std::move(*stored));
  return out;
}

std::optional<StoredGroup> ChatStore::group(const std::string& id) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(
      db_, "SELECT id, subject, description, owner, occupants, fetched FROM chat_groups WHERE id = ?", {id});
  if (!statement.step()) return std::nullopt;
  StoredGroup group;
  group.id = statement.text(0);
  group.subject = statement.text(1);
  group.description = statement.text(2);
  group.owner = statement.text(3);
  if (const auto list = parseJsonLenient(statement.text(4)); list && list->is_array())
    for (const Json& item : *list)
      if (item.is_string()) group.occupants.push_back(item.get<std::string>());
  group.fetched = statement.integer(5) != 0;
  return group;
}

bool ChatStore::saveGroup(const StoredGroup& group) {
  Json occupants = Json::array();
  for (const std::string& occupant : group.occupants) occupants.push_back(occupant);
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(
      db_,
      "INSERT OR REPLACE INTO chat_groups (id, subject, description, owner, occupants, fetched) "
      "VALUES (?, ?, ?, ?, ?, ?)",
      {group.id, group.subject, group.description, group.owner, jsonCompact(occupants),
       static_cast<int64_t>(group.fetched)});
  return statement.run();
}

bool ChatStore::removeGroup(const std::string& id) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "DELETE FROM chat_groups WHERE id = ?", {id});
  return statement.run();
}

std::optional<std::string> ChatStore::setting(const std::string& key) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "SELECT value FROM settings WHERE key = ?", {key});
  if (!statement.step()) return std::nullopt;
  return statement.text(0);
}

bool ChatStore::setSetting(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)",
                                         {key, value});
  return statement.run();
}

bool ChatStore::markHandled(const std::string& scope, const std::string& id) {
  std::lock_guard lock(mutex_);
  chat_store_detail::Statement statement(db_, "INSERT OR IGNORE INTO handled (scope, id) VALUES (?, ?)", {scope, id});
  return statement.run() && chat_store_detail::changes(db_) > 0;
}

}  // namespace chat_detail
