/*
 * Binds values to a prepared statement, steps it and reads its columns, each call tolerating a
 * statement that was never prepared. The usual path is bind, next() until it returns false, then
 * done() to tell completion from failure, with lastStep_ carrying the result between them.
 * release() ends each holding: it finalizes a statement of its own, or resets a connection's kept
 * one and marks it free to lend.
 */
#include "platform/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

// Runs when the last share goes, be it the connection's map or a statement that outlived the
// connection.
SqliteStatement::Kept::~Kept() { sqlite3_finalize(stmt); }

// stmt_ is declared before kept_ and so initialized first, while `kept` still points at something.
SqliteStatement::SqliteStatement(std::shared_ptr<Kept> kept) : stmt_(kept->stmt), kept_(std::move(kept)) {
  kept_->lent = true;
}

SqliteStatement::~SqliteStatement() { release(); }

// The source is left with null, on which its destructor's finalize does nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)),
      kept_(std::move(other.kept_)),
      lastStep_(std::exchange(other.lastStep_, kNone)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    // Lets go of the current statement first; overwriting it would leak an owned one or leave a
    // kept one marked as lent.
    release();
    stmt_ = std::exchange(other.stmt_, nullptr);
    kept_ = std::move(other.kept_);
    lastStep_ = std::exchange(other.lastStep_, kNone);
  }
  return *this;
}

void SqliteStatement::release() {
  if (kept_) {
    // The reset ends any read under way and its lock. It leaves bound values in place, so they are
    // cleared separately before the next borrower can get the statement.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    kept_->lent = false;
    kept_.reset();
  } else {
    sqlite3_finalize(stmt_);
  }
  stmt_ = nullptr;
  lastStep_ = kNone;
}

SqliteStatement& SqliteStatement::bind(int index, int64_t value) {
  if (stmt_) sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
  if (stmt_) sqlite3_bind_double(stmt_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
  if (stmt_) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
    sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::optional<std::string>& text) {
  return text ? bind(index, std::string_view(*text)) : bindNull(index);
}

SqliteStatement& SqliteStatement::bind(int index, const SqliteValue& value) {
  // The held type picks the overload: nullptr binds NULL, int64_t an integer, std::string a text.
  std::visit([&](const auto& held) { bind(index, held); }, value);
  return *this;
}

SqliteStatement& SqliteStatement::bindValues(const std::vector<SqliteValue>& values) {
  int index = 1;
  for (const SqliteValue& value : values) bind(index++, value);
  return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
  if (stmt_) sqlite3_bind_null(stmt_, index);
  return *this;
}

SqliteStatement& SqliteStatement::bindTextOrNull(int index, std::string_view text) {
  return text.empty() ? bindNull(index) : bind(index, text);
}

bool SqliteStatement::next() {
  if (!stmt_) {
    lastStep_ = kError;
    return false;
  }
  const int rc = sqlite3_step(stmt_);
  lastStep_ = rc == SQLITE_ROW ? kRow : rc == SQLITE_DONE ? kDone : kError;
  return lastStep_ == kRow;
}

// A statement that yields a row leaves kRow, so this returns false for it although nothing failed.
bool SqliteStatement::run() {
  next();
  return done();
}

// The values go too, so a loop that reuses the statement must bind every parameter again.
void SqliteStatement::reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  lastStep_ = kNone;
}

int SqliteStatement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string SqliteStatement::columnName(int column) const {
  const char* name = stmt_ ? sqlite3_column_name(stmt_, column) : nullptr;
  return name ? std::string(name) : std::string();
}

bool SqliteStatement::isNull(int column) const {
  return !stmt_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int64_t SqliteStatement::int64(int column) const {
  return stmt_ ? sqlite3_column_int64(stmt_, column) : 0;
}

double SqliteStatement::real(int column) const {
  return stmt_ ? sqlite3_column_double(stmt_, column) : 0.0;
}

std::string SqliteStatement::text(int column) const {
  return optionalText(column).value_or(std::string());
}

std::optional<std::string> SqliteStatement::nonEmptyText(int column) const {
  std::optional<std::string> text = optionalText(column);
  if (text && text->empty()) return std::nullopt;
  return text;
}

void SqliteStatement::readText(int column, std::string& field) const {
  if (std::optional<std::string> text = nonEmptyText(column)) field = std::move(*text);
}

std::optional<std::string> SqliteStatement::optionalText(int column) const {
  if (!stmt_) return std::nullopt;
  // The text is there for every value but NULL (and a failed allocation), so the
  // column's type is asked only when it is not.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // No text for a value that is not NULL means a failed allocation, which reads as empty text
  // rather than as absent.
  if (!bytes) return isNull(column) ? std::nullopt : std::optional<std::string>(std::string());
  // The size is asked after the text, since fetching the text may convert the value: the integer
  // 120 becomes "120", 3 bytes.
  return std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}
