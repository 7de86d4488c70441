#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3_stmt;

// A value bound to one parameter (nullptr binds NULL).
using SqliteValue = std::variant<std::nullptr_t, int64_t, std::string>;

// One prepared statement of a SqliteConnection, made by its prepare() or
// reused(). Values are always bound, never written into the statement text.
// Parameter indexes start at 1, column indexes at 0, as in SQLite. A statement
// of its own is finalized when it goes out of scope; a reused one is reset, its
// values cleared, and handed back to its connection, which keeps it prepared.
// Either way nothing of it stays under way (no lock is held) once it is gone.
class SqliteStatement {
 public:
  // Prepared nowhere: not ok(), every step fails, every column reads empty.
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // False when preparing failed (or there was no connection).
  bool ok() const { return stmt_ != nullptr; }
  explicit operator bool() const { return ok(); }

  SqliteStatement& bind(int index, int64_t value);
  template <std::integral Integer>
  SqliteStatement& bind(int index, Integer value) {
    return bind(index, static_cast<int64_t>(value));
  }
  SqliteStatement& bind(int index, double value);
  // Always a text, also when empty.
  SqliteStatement& bind(int index, std::string_view text);
  SqliteStatement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
  SqliteStatement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
  // SQL NULL when absent.
  SqliteStatement& bind(int index, const std::optional<std::string>& text);
  SqliteStatement& bind(int index, const SqliteValue& value);
  SqliteStatement& bindNull(int index);
  SqliteStatement& bind(int index, std::nullptr_t) { return bindNull(index); }
  // SQL NULL for the empty text: for record fields whose empty value means "none".
  SqliteStatement& bindTextOrNull(int index, std::string_view text);

  // Binds the arguments to the parameters 1, 2, 3 ... in order.
  template <class... Args>
  SqliteStatement& bindAll(const Args&... args) {
    int index = 1;
    (bind(index++, args), ...);
    return *this;
  }
  SqliteStatement& bindValues(const std::vector<SqliteValue>& values);

  // One step: true while a row is ready. After false, done() tells whether the
  // statement ran to completion or failed.
  bool next();
  // Steps once and answers whether the statement completed (SQLITE_DONE).
  bool run();
  bool done() const { return lastStep_ == kDone; }
  // Back to before its first step, its values cleared.
  void reset();

  int columnCount() const;
  std::string columnName(int column) const;
  bool isNull(int column) const;
  // Integers are always read as 64-bit values; NULL reads as 0.
  int64_t int64(int column) const;
  double real(int column) const;
  // NULL reads as the empty text.
  std::string text(int column) const;
  // Nothing for NULL.
  std::optional<std::string> optionalText(int column) const;
  // Nothing for NULL and for the empty text.
  std::optional<std::string> nonEmptyText(int column) const;
  // How the stores fill a record's text fields: `field` takes the column's text
  // unless that is NULL or empty, so the record's default stays.
  void readText(int column, std::string& field) const;

 private:
  friend class SqliteConnection;
  // What a connection keeps of a statement it hands out again and again.
  struct Kept {
    sqlite3_stmt* stmt = nullptr;
    bool lent = false;
    ~Kept();
  };
  explicit SqliteStatement(sqlite3_stmt* own) : stmt_(own) {}
  explicit SqliteStatement(std::shared_ptr<Kept> kept);
  void release();

  static constexpr int kNone = 0;
  static constexpr int kRow = 1;
  static constexpr int kDone = 2;
  static constexpr int kError = 3;

  sqlite3_stmt* stmt_ = nullptr;
  std::shared_ptr<Kept> kept_;  // set when the statement is its connection's
  int lastStep_ = kNone;
};
