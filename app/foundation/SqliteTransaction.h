#pragma once

class sqliteObject;

// A write transaction on a store's open connection: BEGIN IMMEDIATE when made
// (so two writers queue on the busy time-out instead of deadlocking), COMMIT on
// commit(), ROLLBACK when it goes out of scope uncommitted. The old rows stay
// whenever any step of the transaction fails.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(sqliteObject& store);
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
