#pragma once

#include <optional>

#include "app/foundation/SqliteTransaction.h"

class sqliteObject;

// A store's table making (CREATE TABLE IF NOT EXISTS, added columns, indexes) as
// one write transaction on one connection: a new file gets all its tables with one
// commit, and one sync, instead of one per statement. While the batch lives, the
// store's own helpers (exec_sql, addFieldToTable, hasTable, SqliteSession ...) run
// on the held connection rather than opening and closing the file; it commits when
// it ends. Only for the store object it was made on: another object on the same
// file waits for the write lock until the batch ends. Where the transaction cannot
// begin (the file is missing or busy) the statements run one by one as before.
class SqliteTableBatch {
 public:
  explicit SqliteTableBatch(sqliteObject& store);
  ~SqliteTableBatch();
  SqliteTableBatch(const SqliteTableBatch&) = delete;
  SqliteTableBatch& operator=(const SqliteTableBatch&) = delete;

  // Whether the statements run in the one transaction.
  bool together() const { return held_; }

 private:
  sqliteObject& store_;
  bool held_ = false;
  std::optional<SqliteTransaction> transaction_;
};
