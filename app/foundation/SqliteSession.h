#pragma once

#include "app/foundation/sqliteObject.h"

// A store's file open for one scope: opened when made (an existing file, as
// openSQLite opens it), closed when the scope ends, on every return. Made on a
// store at the start of an operation; a transaction made after it ends first.
class SqliteSession {
 public:
  explicit SqliteSession(sqliteObject& store) : store_(store), open_(store.openSQLite()) {}
  ~SqliteSession() {
    if (open_) store_.closeSQLite();
  }
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  // False when the file is missing or did not open.
  explicit operator bool() const { return open_; }

 private:
  sqliteObject& store_;
  bool open_;
};
