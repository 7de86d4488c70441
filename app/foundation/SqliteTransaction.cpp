/*
 * Sends COMMIT or ROLLBACK only in the Open state, so a second call, or the destructor after a
 * commit, does nothing.
 */
#include "app/foundation/SqliteTransaction.h"

#include "app/foundation/sqliteObject.h"

SqliteTransaction::SqliteTransaction(sqliteObject& store, Kind kind) : store_(store) {
  if (store_.isOpen() && store_.execOpen(kind == Kind::Writing ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED"))
    state_ = State::Open;
}

SqliteTransaction::~SqliteTransaction() { rollback(); }

bool SqliteTransaction::commit() {
  if (state_ != State::Open) return false;
  if (store_.execOpen("COMMIT")) {
    state_ = State::Finished;
    return true;
  }
  rollback();
  return false;
}

void SqliteTransaction::rollback() {
  if (state_ != State::Open) return;
  // Set before the statement runs, so a failed ROLLBACK is not tried again.
  state_ = State::Finished;
  store_.execOpen("ROLLBACK");
}
