#include "app/foundation/sqliteObject.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

#include "app/foundation/SqliteConnectionPool.h"
#include "app/foundation/SqliteLog.h"
#include "app/foundation/SqlText.h"
#include "platform/core/AppHome.h"

namespace {

bool fileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Makes the file readable and writable by its owner only before SQLite first
// opens it; SQLite gives its journal files the same mode.
void createPrivateFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

}  // namespace

namespace sqlite_object {

// The file's change counter (bytes 24-27 of its header), which every committed
// write raises; read through the connection's own file handle, which takes no lock.
std::optional<uint32_t> changeCounter(sqlite3* db) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || file == nullptr ||
      file->pMethods == nullptr)
    return std::nullopt;
  unsigned char bytes[4] = {};
  if (file->pMethods->xRead(file, bytes, sizeof(bytes), 24) != SQLITE_OK) return std::nullopt;
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

// The busy handler: a connection that finds the file locked tries again every
// millisecond. It gives up only when kBusyTimeoutMs pass without a write landing
// in the file (a holder that hangs): while other writers keep committing, it keeps
// its place and lands after them, however long their run takes on a busy machine.
// (SQLite's own time-out sleeps up to 100 ms between tries and counts from the
// first, so a writer that comes back quickly can keep a waiter out until its time
// is up and the waiter's write is lost.)
int waitForLock(void* connection, int attempt) {
  thread_local std::chrono::steady_clock::time_point since;
  thread_local std::optional<uint32_t> seen;
  const auto now = std::chrono::steady_clock::now();
  const std::optional<uint32_t> counter = changeCounter(static_cast<sqlite3*>(connection));
  if (attempt == 0 || counter != seen) {
    since = now;
    seen = counter;
  }
  if (now - since >= std::chrono::milliseconds(sqliteObject::kBusyTimeoutMs)) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

}  // namespace sqlite_object

void bindArgs(SqliteStatement& statement, const SqlArgs& args) {
  int index = 1;
  for (const auto& arg : args) {
    std::visit([&](const auto& value) { statement.bind(index, value); }, arg);
    ++index;
  }
}

sqliteObject::sqliteObject(std::string dbName) : dbName_(std::move(dbName)) {}

sqliteObject::~sqliteObject() {
  heldOpen_ = false;
  closeSQLite();
}

std::string sqliteObject::storeFolder() { return AppHome::libraryPath() + "/private_document/fvRes"; }

std::string sqliteObject::databasePath() const { return storeFolder() + "/" + dbName_; }

bool sqliteObject::databaseFileExists() const { return fileExists(databasePath()); }

bool sqliteObject::createSqlite() {
  const std::string path = databasePath();
  createPrivateFile(path);
  sqlite3* db = nullptr;
  const bool opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                      nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return opened;
}

bool sqliteObject::openSQLite() {
  if (heldOpen_) return true;
  closeSQLite();
  if (!databaseFileExists()) return false;
  std::string path = databasePath();
  db_ = SqliteConnectionPool::take(path);
  if (db_ == nullptr) {
    // A private cache per connection: with a shared cache a second writer gets a
    // lock error at once and the busy time-out never applies.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_PRIVATECACHE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      sqlite3_close_v2(db_);
      db_ = nullptr;
      return false;
    }
    sqlite3_busy_handler(db_, sqlite_object::waitForLock, db_);
  }
  openPath_ = std::move(path);
  return true;
}

void sqliteObject::closeSQLite() {
  if (db_ == nullptr || heldOpen_) return;
  SqliteConnectionPool::giveBack(openPath_, db_);
  db_ = nullptr;
}

bool sqliteObject::tableExist(std::string_view query, const SqlArgs& args) {
  return countInTable(query, args) != 0;
}

int64_t sqliteObject::countInTable(std::string_view query, const SqlArgs& args) {
  return integerOfQuery(query, args).value_or(0);
}

std::optional<int64_t> sqliteObject::integerOfQuery(std::string_view query, const SqlArgs& args) {
  if (!openSQLite()) return std::nullopt;
  int64_t value = 0;
  {
    SqliteStatement statement = prepare(query);
    if (!statement) {
      QM_SQL_STATEMENT_ERROR(errorMessage());
    } else {
      bindArgs(statement, args);
      while (statement.next()) value = statement.int64(0);
    }
  }
  closeSQLite();
  return value;
}

bool sqliteObject::exist_in_sql(std::string_view query, const SqlArgs& args) {
  if (!openSQLite()) return false;
  bool found = false;
  {
    SqliteStatement statement = prepare(query);
    bindArgs(statement, args);
    found = statement.next();
  }
  closeSQLite();
  return found;
}

bool sqliteObject::exec_sql(const std::string& text) {
  if (!openSQLite()) return false;
  const bool ok = execOpen(text);
  closeSQLite();
  return ok;
}

bool sqliteObject::execOpen(const std::string& text) {
  if (db_ == nullptr) return false;
  char* message = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  QM_SQL_EXEC_ERROR(message ? message : errorMessage().c_str());
  sqlite3_free(message);
  return false;
}

bool sqliteObject::shrinkDB() { return exec_sql("VACUUM;"); }

std::optional<std::string> sqliteObject::valueForSqliteKey(std::string_view query, const SqlArgs& args) {
  if (!openSQLite()) return std::nullopt;
  std::optional<std::string> value;
  {
    SqliteStatement statement = prepare(query);
    bindArgs(statement, args);
    while (statement.next()) value = statement.text(0);
  }
  closeSQLite();
  return value;
}

bool sqliteObject::tableHasColumn(const std::string& table, const std::string& column) {
  if (!openSQLite()) return false;
  bool found = false;
  {
    // Prepared only: the result columns are known without stepping.
    SqliteStatement statement = prepare("select * from " + SqlText::quotedIdentifier(table));
    for (int i = 0; i < statement.columnCount() && !found; ++i) found = statement.columnName(i) == column;
  }
  closeSQLite();
  return found;
}

bool sqliteObject::addFieldToTable(const std::string& table, const std::string& field,
                                   const std::string& type) {
  if (tableHasColumn(table, field)) return true;
  return exec_sql("alter table " + SqlText::quotedIdentifier(table) + " add " +
                  SqlText::quotedIdentifier(field) + " " + type);
}

bool sqliteObject::addFieldsToTable(const std::string& table, const std::vector<ColumnType>& columns) {
  if (!openSQLite()) return false;
  std::vector<std::string> present;
  {
    SqliteStatement statement = prepare("select * from " + SqlText::quotedIdentifier(table));
    for (int i = 0; i < statement.columnCount(); ++i) present.push_back(statement.columnName(i));
  }
  bool added = !present.empty();
  for (const auto& column : columns) {
    if (!added) break;
    if (std::find(present.begin(), present.end(), column.name) != present.end()) continue;
    added = execOpen("alter table " + SqlText::quotedIdentifier(table) + " add " +
                     SqlText::quotedIdentifier(column.name) + " " + column.type);
  }
  closeSQLite();
  return added;
}

bool sqliteObject::insertFieldToSQL(int32_t, const std::string&, const std::string&, const std::string&) {
  const bool opened = openSQLite();
  closeSQLite();
  return opened;
}

bool sqliteObject::hasTable(const std::string& name) {
  return tableExist("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {name});
}

std::string sqliteObject::errorMessage() const {
  return db_ ? std::string(sqlite3_errmsg(db_)) : std::string("no connection");
}

int64_t sqliteObject::changes() const { return db_ ? sqlite3_changes64(db_) : 0; }

int64_t sqliteObject::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

sqliteObject::StepOutcome sqliteObject::runOnce(const std::string& sql, const SqlArgs& args) {
  if (!openSQLite()) return {};
  const StepOutcome outcome = runOnOpen(sql, args);
  closeSQLite();
  return outcome;
}

sqliteObject::StepOutcome sqliteObject::runOnOpen(const std::string& sql, const SqlArgs& args) {
  SqliteStatement statement = prepare(sql);
  return runPrepared(statement, args);
}

sqliteObject::StepOutcome sqliteObject::runPrepared(SqliteStatement& statement, const SqlArgs& args) {
  if (!statement) {
    QM_SQL_STATEMENT_ERROR(errorMessage());
    return {};
  }
  statement.reset();
  bindArgs(statement, args);
  const bool completed = statement.run();
  if (!completed) QM_SQL_STATEMENT_ERROR(errorMessage());
  return {true, completed};
}

bool sqliteObject::forEachRow(const std::string& sql, const SqlArgs& args,
                              const std::function<void(const SqliteStatement&)>& row) {
  if (!openSQLite()) return false;
  bool prepared = false;
  {
    SqliteStatement statement = prepare(sql);
    prepared = statement.ok();
    if (!prepared) {
      QM_SQL_STATEMENT_ERROR(errorMessage());
    } else {
      bindArgs(statement, args);
      while (statement.next()) row(statement);
    }
  }
  closeSQLite();
  return prepared;
}
