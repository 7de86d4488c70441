/*
 * Opens a SQLite database, hands out statements on it and wraps the handle's calls for errors,
 * lock waits and page copies. prepare() gives a statement that its holder finalizes, while
 * reused() shares one through kept_, whose lent flag decides whether it may be handed out.
 * Failures come back as empty results, false or a statement that is not ok(), so a caller reads
 * errorMessage() before its next call on the connection.
 */
#include "platform/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <utility>

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& path, const Options& options,
                                                         std::string* error) {
  int flags = SQLITE_OPEN_READWRITE;
  if (options.create) flags |= SQLITE_OPEN_CREATE;
  if (options.privateCache) flags |= SQLITE_OPEN_PRIVATECACHE;
  // Not serialized, a connection is used by one thread at a time: no lock of SQLite's
  // own around each call (which would cost every column read a lock and an unlock).
  flags |= options.serialized ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and must be closed;
    // it is null only when SQLite could not allocate one.
    if (error) *error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close_v2(db);
    return nullptr;
  }
  return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

std::unique_ptr<SqliteConnection> SqliteConnection::inMemory() {
  return open(":memory:", Options{.create = true});
}

SqliteConnection::~SqliteConnection() {
  kept_.clear();  // finalized now, or by the last statement still lent out
  // Waits for statements still out there, closing with the last of them.
  sqlite3_close_v2(db_);
}

// Compiles the first statement of the text only. Blank text or a lone comment succeeds in SQLite
// but yields no statement, so the result is not ok() then either.
SqliteStatement SqliteConnection::prepare(std::string_view sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return SqliteStatement();
  }
  return SqliteStatement(stmt);
}

SqliteStatement SqliteConnection::reused(std::string_view sql) {
  if (auto found = kept_.find(sql); found != kept_.end()) {
    // Two holders of one sqlite3_stmt would disturb each other's row position and values, so a
    // nested use of the same text gets its own.
    if (found->second->lent) return prepare(sql);
    return SqliteStatement(found->second);
  }
  // Nothing is evicted: with 64 texts kept, a 65th is prepared afresh on each call while the first
  // 64 go on being reused.
  if (kept_.size() >= kKeptLimit) return prepare(sql);
  auto kept = std::make_shared<SqliteStatement::Kept>();
  // Kept for the connection's life: SQLite may plan it with that in mind.
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &kept->stmt,
                         nullptr) != SQLITE_OK ||
      kept->stmt == nullptr)
    return SqliteStatement();
  // The map's share keeps the statement prepared after its borrower lets go. A text that failed to
  // prepare is not stored, so the next call tries again.
  kept_.emplace(std::string(sql), kept);
  return SqliteStatement(std::move(kept));
}

bool SqliteConnection::exec(const std::string& sql, std::string* error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  if (error) *error = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return false;
}

std::string SqliteConnection::errorMessage() const { return sqlite3_errmsg(db_); }

int64_t SqliteConnection::changes() const { return sqlite3_changes64(db_); }

int64_t SqliteConnection::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

bool SqliteConnection::inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

bool SqliteConnection::hasStatementUnderWay() const {
  for (sqlite3_stmt* stmt = sqlite3_next_stmt(db_, nullptr); stmt; stmt = sqlite3_next_stmt(db_, stmt))
    if (sqlite3_stmt_busy(stmt)) return true;
  return false;
}

bool SqliteConnection::fileHasMoved() const {
  int moved = 0;
  // A failed query also answers true, so false means SQLite confirmed that the file is still in
  // place.
  return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved != 0;
}

std::optional<uint32_t> SqliteConnection::changeCounter() const {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || file == nullptr ||
      file->pMethods == nullptr)
    return std::nullopt;
  unsigned char bytes[4] = {};
  if (file->pMethods->xRead(file, bytes, sizeof(bytes), 24) != SQLITE_OK) return std::nullopt;
  // Stored big-endian: the bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258.
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

void SqliteConnection::setBusyTimeout(int ms) {
  // SQLite has one busy handler per connection and the time-out installs its own, so the callback
  // is no longer needed.
  retry_ = nullptr;
  sqlite3_busy_timeout(db_, ms);
}

void SqliteConnection::setBusyHandler(std::function<bool(int attempt)> retry) {
  retry_ = std::move(retry);
  // SQLite keeps the raw `this`, which stays valid because a connection is neither copied nor
  // moved. An empty `retry` removes the handler, and a locked file then fails at once.
  sqlite3_busy_handler(db_, retry_ ? &SqliteConnection::onBusy : nullptr, this);
}

int SqliteConnection::onBusy(void* self, int attempt) {
  return static_cast<SqliteConnection*>(self)->retry_(attempt) ? 1 : 0;
}

std::vector<unsigned char> SqliteConnection::serialize() const {
  sqlite3_int64 size = 0;
  unsigned char* pages = sqlite3_serialize(db_, "main", &size, 0);
  if (!pages) return {};
  std::vector<unsigned char> copy(pages, pages + size);
  sqlite3_free(pages);
  return copy;
}

bool SqliteConnection::copyFrom(const std::vector<unsigned char>& pages) {
  if (pages.empty()) return false;
  std::unique_ptr<SqliteConnection> source = inMemory();
  if (!source) return false;
  // Read in place: the pages stay the caller's.
  auto* bytes = const_cast<unsigned char*>(pages.data());
  const auto size = static_cast<sqlite3_int64>(pages.size());
  // Without the free-on-close flag SQLite does not free the caller's vector, and read-only keeps
  // it from writing there.
  if (sqlite3_deserialize(source->db_, "main", bytes, size, size, SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
    return false;
  sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source->db_, "main");
  // -1 copies all the pages in a single step.
  const bool copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
  // Finishing also releases a backup whose step failed. For a null backup it reports SQLITE_OK, so
  // `copied` is what makes a failed init return false.
  return sqlite3_backup_finish(backup) == SQLITE_OK && copied;
}
