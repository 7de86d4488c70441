#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"

// Values bound to the parameters of a whole query, in order (nullptr binds NULL).
using SqlArg = SqliteValue;
using SqlArgs = std::vector<SqlArg>;

// SQL NULL for the empty text: record fields whose empty value means "none".
inline SqlArg textOrNull(const std::string& text) {
  return text.empty() ? SqlArg(nullptr) : SqlArg(text);
}

// The base of every local store: one object stands for one SQLite file in
// Library/private_document/fvRes/. A store opens its file for one statement or
// one batch and closes it again before the operation returns, so an object holds
// no connection between calls; opening takes the thread's idle connection to the
// file when there is one and closing gives it back (SqliteConnectionPool), with
// no transaction left open. A connection keeps the statements its stores
// prepare (prepare() hands them out again), so a store's queries are parsed once
// per thread and file. Objects are short-lived and used by one thread at
// a time; connections of different objects to one file meet inside SQLite, where
// one that finds the file locked waits for as long as other writes keep landing,
// and gives up once kBusyTimeoutMs pass without one (no shared cache: a busy
// writer then waits instead of failing at once).
class sqliteObject {
 public:
  explicit sqliteObject(std::string dbName);  // initWithDBName:
  virtual ~sqliteObject();
  sqliteObject(const sqliteObject&) = delete;
  sqliteObject& operator=(const sqliteObject&) = delete;

  // How long a locked file may go without a committed write before a waiter gives up.
  static constexpr int kBusyTimeoutMs = 2000;

  // Library/private_document/fvRes of the app home: the folder of every store file.
  static std::string storeFolder();
  std::string databasePath() const;
  bool databaseFileExists() const;

  // Opens with create and closes at once: a missing file is made empty (readable
  // by its owner only); an existing one is left as it is.
  bool createSqlite();
  // Opens an existing file; false (and nothing open) when it is missing or fails.
  bool openSQLite();
  void closeSQLite();
  bool isOpen() const { return db_ != nullptr; }

  // Query helpers: each opens and closes the file itself. `args` are bound to
  // the query's parameters in order.
  bool tableExist(std::string_view query, const SqlArgs& args = {});
  int64_t countInTable(std::string_view query, const SqlArgs& args = {});
  // countInTable, but nothing when the file cannot be opened.
  std::optional<int64_t> integerOfQuery(std::string_view query, const SqlArgs& args = {});
  bool exist_in_sql(std::string_view query, const SqlArgs& args = {});
  bool exec_sql(const std::string& text);
  bool shrinkDB();
  std::optional<std::string> valueForSqliteKey(std::string_view query, const SqlArgs& args = {});
  bool tableHasColumn(const std::string& table, const std::string& column);
  bool addFieldToTable(const std::string& table, const std::string& field, const std::string& type);
  // Adds, in order, the columns the table lacks, on one connection. True when
  // every missing column was added.
  struct ColumnType {
    const char* name;
    const char* type;
  };
  bool addFieldsToTable(const std::string& table, const std::vector<ColumnType>& columns);
  bool insertFieldToSQL(int32_t value, const std::string& sql, const std::string& table,
                        const std::string& fieldProperty);
  // Whether a table of that name exists (the name is bound).
  bool hasTable(const std::string& name);

  const std::string& dbName() const { return dbName_; }
  void setDbName(std::string name) { dbName_ = std::move(name); }

  // Statement helpers of the stores.
  struct StepOutcome {
    bool prepared = false;   // the file opened and the statement was prepared
    bool completed = false;  // its one step ran to completion
  };
  // Opens, prepares, binds, steps once and closes; a failed prepare or step is
  // logged.
  StepOutcome runOnce(const std::string& sql, const SqlArgs& args);
  // The same on the connection that is already open (inside a batch).
  StepOutcome runOnOpen(const std::string& sql, const SqlArgs& args);
  // The same with a statement prepared once for many rows (reset, then bound).
  StepOutcome runPrepared(SqliteStatement& statement, const SqlArgs& args);
  // Opens, runs the query and calls `row` for each row, then closes. False when
  // the file did not open or the query did not prepare (logged).
  bool forEachRow(const std::string& sql, const SqlArgs& args,
                  const std::function<void(const SqliteStatement&)>& row);
  // One new record per row, filled by `fill(record, row)`.
  template <class Record, class Fill>
  std::vector<std::shared_ptr<Record>> readRecords(const std::string& sql, const SqlArgs& args, Fill fill) {
    std::vector<std::shared_ptr<Record>> records;
    forEachRow(sql, args, [&](const SqliteStatement& row) {
      auto record = std::make_shared<Record>();
      fill(*record, row);
      records.push_back(std::move(record));
    });
    return records;
  }

  // For the stores, on the open connection only: the connection's kept statement
  // of this text (SqliteConnection::reused), not ok() when nothing is open.
  SqliteStatement prepare(std::string_view sql);
  // Runs statement text on the open connection; logs a failure in the exec form.
  bool execOpen(const std::string& text);
  std::string errorMessage() const;
  // Rows changed by the last statement on the open connection.
  int64_t changes() const;
  int64_t lastInsertRowId() const;

 private:
  friend class SqliteTableBatch;
  std::string dbName_;
  std::unique_ptr<SqliteConnection> db_;
  // Set by a SqliteTableBatch: opening and closing keep the batch's connection.
  bool heldOpen_ = false;
  std::string openPath_;  // the file db_ is open on
};

// Binds SqlArgs to a statement's parameters 1, 2, 3 ...
void bindArgs(SqliteStatement& statement, const SqlArgs& args);
