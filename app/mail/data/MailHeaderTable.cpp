#include "app/mail/data/MailHeaderTable.h"

#include <filesystem>
#include <limits>
#include <map>
#include <mutex>

#include "app/mail/data/MailHeadMessageStore.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSCodingRegistry.h"
#include "platform/core/NSKeyedArchiveList.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/sqlite/SqliteConnection.h"

namespace mail_header_table {
namespace {

constexpr const char* kFileName = "MailHeaders.sqlite";

constexpr const char* kSchema =
    "PRAGMA journal_mode = WAL;"
    "PRAGMA synchronous = NORMAL;"
    "CREATE TABLE IF NOT EXISTS caches (account TEXT PRIMARY KEY, total INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS folder_counts (account TEXT NOT NULL, folder TEXT NOT NULL, "
    "count INTEGER NOT NULL, PRIMARY KEY (account, folder));"
    "CREATE TABLE IF NOT EXISTS headers (seq INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT NOT NULL, "
    "uid INTEGER NOT NULL, folder TEXT NOT NULL, status INTEGER NOT NULL, subject TEXT NOT NULL, "
    "sender_name TEXT NOT NULL, receiver_name TEXT NOT NULL, received REAL NOT NULL, sent REAL NOT NULL, "
    "body TEXT NOT NULL, from_mailbox TEXT NOT NULL, damaged INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS headers_by_page ON headers (account, folder, uid DESC, seq);"
    "CREATE INDEX IF NOT EXISTS headers_by_uid ON headers (account, uid, seq);"
    "CREATE TRIGGER IF NOT EXISTS headers_counted_in AFTER INSERT ON headers BEGIN "
    "INSERT INTO folder_counts (account, folder, count) VALUES (NEW.account, NEW.folder, 1) "
    "ON CONFLICT (account, folder) DO UPDATE SET count = count + 1; "
    "UPDATE caches SET total = total + 1 WHERE account = NEW.account; END;"
    "CREATE TRIGGER IF NOT EXISTS headers_counted_out AFTER DELETE ON headers BEGIN "
    "UPDATE folder_counts SET count = count - 1 WHERE account = OLD.account AND folder = OLD.folder; "
    "UPDATE caches SET total = total - 1 WHERE account = OLD.account; END;"
    "CREATE TRIGGER IF NOT EXISTS headers_moved AFTER UPDATE OF folder ON headers "
    "WHEN NEW.folder <> OLD.folder BEGIN "
    "UPDATE folder_counts SET count = count - 1 WHERE account = OLD.account AND folder = OLD.folder; "
    "INSERT INTO folder_counts (account, folder, count) VALUES (NEW.account, NEW.folder, 1) "
    "ON CONFLICT (account, folder) DO UPDATE SET count = count + 1; END;";

constexpr const char* kColumns =
    "uid, folder, status, subject, sender_name, receiver_name, received, sent, body, from_mailbox, damaged";
constexpr const char* kInsert =
    "INSERT INTO headers (account, uid, folder, status, subject, sender_name, receiver_name, received, sent, body, "
    "from_mailbox, damaged) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kFirstOfUid = "(SELECT seq FROM headers WHERE account = ? AND uid = ? ORDER BY seq LIMIT 1)";

// What the first use of an account's cache in this connection found of an
// archive from before.
enum class Before { Moved, Unreadable };

std::mutex mutex;
std::unique_ptr<SqliteConnection> db;
std::string dbPath;
std::map<std::string, Before> looked;

SqliteConnection* connection() {
  const std::string path = AppHome::libraryPath() + "/" + kFileName;
  if (db && (path != dbPath || db->fileHasMoved())) db.reset();
  if (db) return db.get();
  looked.clear();
  std::error_code error;
  std::filesystem::create_directories(AppHome::libraryPath(), error);
  SqliteConnection::Options options;
  options.create = true;
  options.privateCache = true;
  auto opened = SqliteConnection::open(path, options);
  if (!opened) return nullptr;
  opened->setBusyTimeout(2000);
  if (!opened->exec(kSchema)) return nullptr;
  db = std::move(opened);
  dbPath = path;
  return db.get();
}

// A transaction that rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(SqliteConnection& c) : c_(c), open_(c.exec("BEGIN IMMEDIATE")) {}
  ~Transaction() {
    if (open_) c_.exec("ROLLBACK");
  }
  bool ok() const { return open_; }
  bool commit() {
    open_ = !c_.exec("COMMIT");
    return !open_;
  }

 private:
  SqliteConnection& c_;
  bool open_;
};

bool hasCache(SqliteConnection& c, const std::string& account) {
  auto statement = c.reused("SELECT 1 FROM caches WHERE account = ?");
  statement.bind(1, account);
  return statement.next();
}

bool makeCache(SqliteConnection& c, const std::string& account) {
  auto statement = c.reused("INSERT OR IGNORE INTO caches (account, total) VALUES (?, 0)");
  statement.bind(1, account);
  return statement.run();
}

bool insert(SqliteConnection& c, const std::string& account, const MailHeadMessageStore& e, bool damaged) {
  auto statement = c.reused(kInsert);
  statement.bindAll(account, int64_t{e.uid}, e.floderName, int64_t{e.mailStatu}, e.subject, e.senderName,
                    e.reciverName, e.reciveDate, e.sendDate, e.mailBody, e.fromMailBox, int64_t{damaged});
  return statement.run();
}

Entry readRow(const SqliteStatement& row) {
  auto entry = std::make_shared<MailHeadMessageStore>();
  entry->uid = static_cast<int32_t>(row.int64(0));
  entry->floderName = row.text(1);
  entry->mailStatu = static_cast<int32_t>(row.int64(2));
  entry->subject = row.text(3);
  entry->senderName = row.text(4);
  entry->reciverName = row.text(5);
  entry->reciveDate = row.real(6);
  entry->sendDate = row.real(7);
  entry->mailBody = row.text(8);
  entry->fromMailBox = row.text(9);
  return entry;
}

// A coded field of an archive's entry as text or integer (nothing for another kind).
std::optional<std::string> codedText(const Json& value) {
  if (value.is_null()) return std::string();
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}
std::optional<int32_t> codedUid(const Json& value) {
  if (value.is_null()) return 0;
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
    return std::nullopt;
  return static_cast<int32_t>(value.get<int64_t>());
}

// The archive of the account, when one is left in the defaults, moved into the
// table (unless an earlier move already committed the account's rows) and then
// removed. False when one is there that does not read.
bool moveArchive(SqliteConnection& c, const std::string& account) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  auto data = defaults.dataForKey(account);
  if (!data) return true;
  NSCodingRegistry::shared().registerClass<MailHeadMessageStore>(MailHeadMessageStore::kClassName);
  const auto list = NSKeyedArchiveList::read(std::move(*data), {"uid", "floderName"});
  if (!list) return false;
  Transaction transaction(c);
  if (!transaction.ok()) return true;  // busy: looked for again by the next process
  if (!hasCache(c, account)) {
    if (!makeCache(c, account)) return true;
    for (size_t i = 0; i < list->size(); ++i) {
      if (const auto entry = list->object<MailHeadMessageStore>(i)) {
        if (!insert(c, account, *entry, false)) return true;
        continue;
      }
      MailHeadMessageStore damaged;
      damaged.uid = codedUid(list->field(i, 0)).value_or(0);
      damaged.floderName = codedText(list->field(i, 1)).value_or("");
      if (!insert(c, account, damaged, true)) return true;
    }
  }
  if (!transaction.commit()) return true;
  defaults.removeObjectForKey(account);
  defaults.synchronize();
  return true;
}

// The connection, with the account's archive from before looked for once; nothing
// when the file does not open. `unreadable` tells of an archive that does not read.
SqliteConnection* forAccount(const std::string& account, bool* unreadable) {
  SqliteConnection* c = connection();
  if (!c) return nullptr;
  auto found = looked.find(account);
  if (found == looked.end())
    found = looked.emplace(account, moveArchive(*c, account) ? Before::Moved : Before::Unreadable).first;
  if (unreadable) *unreadable = found->second == Before::Unreadable;
  return c;
}

// For writing: an archive that does not read is dropped (the write replaces it).
SqliteConnection* forWriting(const std::string& account) {
  bool unreadable = false;
  SqliteConnection* c = forAccount(account, &unreadable);
  if (c && unreadable) {
    auto& defaults = NSUserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(account);
    defaults.synchronize();
    looked[account] = Before::Moved;
  }
  return c;
}

std::optional<int64_t> count(SqliteConnection& c, const char* sql, const std::string& account,
                             const std::string* folder) {
  auto statement = c.reused(sql);
  statement.bind(1, account);
  if (folder) statement.bind(2, *folder);
  if (!statement.next()) return std::nullopt;
  return statement.int64(0);
}

}  // namespace

Page page(const std::string& account, const std::string& folder, std::optional<int64_t> before, size_t wanted) {
  std::lock_guard lock(mutex);
  Page out;
  bool unreadable = false;
  SqliteConnection* c = forAccount(account, &unreadable);
  if (!c || unreadable) return out;
  const auto total = count(*c, "SELECT total FROM caches WHERE account = ?", account, nullptr);
  if (!total) return out;
  out.total = static_cast<size_t>(*total);
  out.inFolder = static_cast<size_t>(
      count(*c, "SELECT count FROM folder_counts WHERE account = ? AND folder = ?", account, &folder).value_or(0));
  out.found = Found::Rows;
  const std::string sql = std::string("SELECT ") + kColumns +
                          " FROM headers WHERE account = ? AND folder = ? AND uid < ? ORDER BY uid DESC, seq LIMIT ?";
  auto statement = c->reused(sql);
  statement.bindAll(account, folder, before.value_or(std::numeric_limits<int64_t>::max()),
                    static_cast<int64_t>(std::min<size_t>(wanted, std::numeric_limits<int64_t>::max())));
  while (statement.next()) {
    if (statement.int64(10) != 0) {
      out.found = Found::Damaged;
      out.entries.clear();
      return out;
    }
    out.entries.push_back(readRow(statement));
  }
  return out;
}

Found all(const std::string& account, std::vector<Entry>& entries) {
  std::lock_guard lock(mutex);
  entries.clear();
  bool unreadable = false;
  SqliteConnection* c = forAccount(account, &unreadable);
  if (!c || unreadable || !hasCache(*c, account)) return Found::Nothing;
  const std::string sql = std::string("SELECT ") + kColumns + " FROM headers WHERE account = ? ORDER BY seq";
  auto statement = c->reused(sql);
  statement.bind(1, account);
  while (statement.next()) {
    if (statement.int64(10) != 0) {
      entries.clear();
      return Found::Damaged;
    }
    entries.push_back(readRow(statement));
  }
  return Found::Rows;
}

Entry first(const std::string& account, int64_t uid) {
  std::lock_guard lock(mutex);
  bool unreadable = false;
  SqliteConnection* c = forAccount(account, &unreadable);
  if (!c || unreadable) return nullptr;
  const std::string sql = std::string("SELECT ") + kColumns + " FROM headers WHERE seq = " + kFirstOfUid;
  auto statement = c->reused(sql);
  statement.bindAll(account, uid);
  if (!statement.next() || statement.int64(10) != 0) return nullptr;
  return readRow(statement);
}

void store(const std::string& account, const MailHeadMessageStore& e) {
  std::lock_guard lock(mutex);
  SqliteConnection* c = forWriting(account);
  if (!c) return;
  Transaction transaction(*c);
  if (!transaction.ok() || !makeCache(*c, account)) return;
  {
    const std::string sql = std::string(
                                "UPDATE headers SET folder = ?, status = ?, subject = ?, sender_name = ?, "
                                "receiver_name = ?, received = ?, sent = ?, body = ?, from_mailbox = ?, damaged = 0 "
                                "WHERE seq = ") +
                            kFirstOfUid;
    auto update = c->reused(sql);
    update.bindAll(e.floderName, int64_t{e.mailStatu}, e.subject, e.senderName, e.reciverName, e.reciveDate,
                   e.sendDate, e.mailBody, e.fromMailBox, account, int64_t{e.uid});
    if (!update.run()) return;
  }
  if (c->changes() == 0 && !insert(*c, account, e, false)) return;
  transaction.commit();
}

namespace {

// The account's rows, counts and cache record, inside the caller's transaction.
bool clearAccount(SqliteConnection& c, const std::string& account) {
  for (const char* sql : {"DELETE FROM headers WHERE account = ?", "DELETE FROM folder_counts WHERE account = ?",
                          "DELETE FROM caches WHERE account = ?"}) {
    auto statement = c.reused(sql);
    statement.bind(1, account);
    if (!statement.run()) return false;
  }
  return true;
}

}  // namespace

void storeAll(const std::string& account, const std::vector<Entry>& entries) {
  std::lock_guard lock(mutex);
  SqliteConnection* c = forWriting(account);
  if (!c) return;
  Transaction transaction(*c);
  if (!transaction.ok()) return;
  if (!clearAccount(*c, account)) return;
  if (!makeCache(*c, account)) return;
  for (const auto& entry : entries)
    if (entry && !insert(*c, account, *entry, false)) return;
  transaction.commit();
}

void remove(const std::string& account, int64_t uid) {
  std::lock_guard lock(mutex);
  bool unreadable = false;
  SqliteConnection* c = forAccount(account, &unreadable);
  if (!c || unreadable) return;
  auto statement = c->reused(std::string("DELETE FROM headers WHERE seq = ") + kFirstOfUid);
  statement.bindAll(account, uid);
  statement.run();
}

void removeAll(const std::string& account) {
  std::lock_guard lock(mutex);
  SqliteConnection* c = forWriting(account);
  if (!c) return;
  Transaction transaction(*c);
  if (!transaction.ok()) return;
  if (!clearAccount(*c, account)) return;
  transaction.commit();
}

void close() {
  std::lock_guard lock(mutex);
  db.reset();
  looked.clear();
}

}  // namespace mail_header_table
