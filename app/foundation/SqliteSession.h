#pragma once

#include <type_traits>

#include "app/foundation/sqliteObject.h"

// A store's file open for one scope: opened when made (an existing file, as
// openSQLite opens it), closed when the scope ends, on every return. Made on a
// store at the start of an operation; a transaction made after it ends first.
//
// Any store with `bool openSQLite()` and `void closeSQLite()` takes one (the shelf's
// fvBookSQLite wraps a sqliteObject); a sqliteObject's subclass is held as the
// sqliteObject, whose open and close it runs.
template <class Store>
class SqliteSession {
 public:
  explicit SqliteSession(Store& store) : store_(store), open_(store.openSQLite()) {}
  ~SqliteSession() {
    if (open_) store_.closeSQLite();
  }
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  // False when the file is missing or did not open.
  explicit operator bool() const { return open_; }

 private:
  Store& store_;
  bool open_;
};

template <class Store>
SqliteSession(Store&)
    -> SqliteSession<std::conditional_t<std::is_base_of_v<sqliteObject, Store>, sqliteObject, Store>>;
