#include "app/foundation/sqliteObject.h"

#include <fcntl.h>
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

// The busy handler: a connection that finds the file locked tries again every
// millisecond. It gives up only when kBusyTimeoutMs pass without a write landing
// in the file (a holder that hangs): while other writers keep committing, it keeps
// its place and lands after them, however long their run takes on a busy machine.
// (SQLite's own time-out sleeps up to 100 ms between tries and counts from the
// first, so a writer that comes back quickly can keep a waiter out until its time
// is up and the waiter's write is lost.)
bool waitForLock(const SqliteConnection& connection, int attempt) {
  thread_local std::chrono::steady_clock::time_point since;
  thread_local std::optional<uint32_t> seen;
  const auto now = std::chrono::steady_clock::now();
  const std::optional<uint32_t> counter = connection.changeCounter();
  if (attempt == 0 || counter != seen) {
    since = now;
    seen = counter;
  }
  if (now - since >= std::chrono::milliseconds(sqliteObject::kBusyTimeoutMs)) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

}  // namespace sqlite_object

void bindArgs(SqliteStatement& statement, const SqlArgs& args) { statement.bindValues(args); }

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
  return SqliteConnection::open(path, {.create = true}) != nullptr;
}

bool sqliteObject::openSQLite() {
  if (heldOpen_) return true;
  closeSQLite();
  std::string path = databasePath();
  // A kept connection is given only while its file is still there under its name.
  db_ = SqliteConnectionPool::take(path);
  if (db_ == nullptr) {
    if (!databaseFileExists()) return false;
    // A private cache per connection: with a shared cache a second writer gets a
    // lock error at once and the busy time-out never applies.
    db_ = SqliteConnection::open(path, {.privateCache = true});
    if (db_ == nullptr) return false;
    db_->setBusyHandler(
        [connection = db_.get()](int attempt) { return sqlite_object::waitForLock(*connection, attempt); });
  }
  openPath_ = std::move(path);
  return true;
}

void sqliteObject::closeSQLite() {
  if (db_ == nullptr || heldOpen_) return;
  SqliteConnectionPool::giveBack(openPath_, std::move(db_));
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
  std::string message;
  if (db_->exec(text, &message)) return true;
  QM_SQL_EXEC_ERROR(message.c_str());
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
    // Prepared only, and afresh: the result columns are known without stepping,
    // but a kept statement would show them as they were when it was prepared.
    SqliteStatement statement = db_->prepare("select * from " + SqlText::quotedIdentifier(table));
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
    SqliteStatement statement = db_->prepare("select * from " + SqlText::quotedIdentifier(table));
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

SqliteStatement sqliteObject::prepare(std::string_view sql) { return db_ ? db_->reused(sql) : SqliteStatement(); }

std::string sqliteObject::errorMessage() const { return db_ ? db_->errorMessage() : std::string("no connection"); }

int64_t sqliteObject::changes() const { return db_ ? db_->changes() : 0; }

int64_t sqliteObject::lastInsertRowId() const { return db_ ? db_->lastInsertRowId() : 0; }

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
