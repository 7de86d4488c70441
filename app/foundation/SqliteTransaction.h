#pragma once

class sqliteObject;

// A write transaction on a store's open connection: BEGIN IMMEDIATE when made
// (so two writers queue on the busy time-out instead of deadlocking), COMMIT on
// commit(), ROLLBACK when it goes out of scope uncommitted. The old rows stay
// whenever any step of the transaction fails.
// A reading one (BEGIN DEFERRED) holds one snapshot over many queries: the file
// is locked and checked for changes once rather than at every statement. It must
// not write (taking the write lock from a read could fail at once where a writer
// waits).
class SqliteTransaction {
 public:
  enum class Kind { Writing, Reading };
  explicit SqliteTransaction(sqliteObject& store, Kind kind = Kind::Writing);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  bool began() const { return state_ == State::Open; }
  // True when COMMIT succeeded; on failure the transaction is rolled back.
  bool commit();
  void rollback();

 private:
  enum class State { NotStarted, Open, Finished };
  sqliteObject& store_;
  State state_ = State::NotStarted;
};
