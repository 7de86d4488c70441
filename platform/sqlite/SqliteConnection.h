#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sqlite/SqliteStatement.h"

struct sqlite3;

// One open SQLite database, closed when it goes. Its statements come from
// prepare() (a statement of its own) or reused() (prepared once and kept by the
// connection, so a query run again and again is parsed once). A statement may
// outlive its connection: the file closes when the last of them is gone.
// A connection is used by one thread at a time, or opened serialized.
class SqliteConnection {
 public:
  struct Options {
    bool create = false;        // make the file when it is missing
    bool serialized = false;    // SQLite's own lock around every call (any thread may call)
    bool privateCache = false;  // never SQLite's shared cache (a busy writer waits instead of failing)
  };
  // Nothing when the file does not open; `error` tells why.
  static std::unique_ptr<SqliteConnection> open(const std::string& path, const Options& options,
                                                std::string* error = nullptr);
  // A new empty database in memory.
  static std::unique_ptr<SqliteConnection> inMemory();
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  SqliteStatement prepare(std::string_view sql);
  // The connection's kept statement of this text, reset and with no values bound;
  // a statement of its own while the kept one is in use (or when it keeps many).
  SqliteStatement reused(std::string_view sql);
  // Runs statement text (one or more statements, nothing bound). On failure
  // `error` gets SQLite's message.
  bool exec(const std::string& sql, std::string* error = nullptr);

  std::string errorMessage() const;
  // Rows changed by the last statement.
  int64_t changes() const;
  int64_t lastInsertRowId() const;
  // Inside a transaction (BEGIN without its COMMIT or ROLLBACK yet).
  bool inTransaction() const;
  // A statement stepped but neither finished nor reset: it may hold a lock.
  bool hasStatementUnderWay() const;
  // The file was deleted or replaced under its name since it was opened.
  bool fileHasMoved() const;
  // The file's change counter (bytes 24-27 of its header), which every committed
  // write raises; read through the connection's own file handle without a lock.
  std::optional<uint32_t> changeCounter() const;

  // A connection that finds the file locked waits up to `ms`, as SQLite times it.
  void setBusyTimeout(int ms);
  // Or asks `retry(attempt)` (0 first) each time, and gives up when it says no.
  void setBusyHandler(std::function<bool(int attempt)> retry);

  // The database's pages, which copyFrom() takes back.
  std::vector<unsigned char> serialize() const;
  // Replaces the database's content with the pages of another (made by serialize()).
  bool copyFrom(const std::vector<unsigned char>& pages);

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  static int onBusy(void* self, int attempt);

  static constexpr size_t kKeptLimit = 64;
  // Looks a statement's text up without copying it.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };

  sqlite3* db_;
  std::function<bool(int)> retry_;
  std::unordered_map<std::string, std::shared_ptr<SqliteStatement::Kept>, TextHash, std::equal_to<>> kept_;
};
