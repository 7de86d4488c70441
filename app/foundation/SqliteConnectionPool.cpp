#include "app/foundation/SqliteConnectionPool.h"

#include <sqlite3.h>

#include <map>

namespace sqlite_connection_pool {

// A thread's idle connections by path; closed with the thread.
class IdleConnections {
 public:
  ~IdleConnections() { closeAll(); }

  sqlite3* take(const std::string& path) {
    auto found = idle_.find(path);
    if (found == idle_.end()) return nullptr;
    sqlite3* db = found->second;
    idle_.erase(found);
    int moved = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved ||
        !schemaIsCurrent(db)) {
      sqlite3_close_v2(db);
      return nullptr;
    }
    return db;
  }

  void giveBack(const std::string& path, sqlite3* db) {
    const bool clean = sqlite3_get_autocommit(db) != 0 && sqlite3_next_stmt(db, nullptr) == nullptr;
    if (!clean || idle_.count(path)) {
      sqlite3_close_v2(db);
      return;
    }
    idle_.emplace(path, db);
  }

  // A statement that only prepares (the column checks) does not notice that
  // another connection changed the schema since; one short read does, and makes
  // the connection read the schema again when it has changed.
  static bool schemaIsCurrent(sqlite3* db) {
    return sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 0", nullptr, nullptr, nullptr) == SQLITE_OK;
  }

  void closeAll() {
    for (auto& [path, db] : idle_) sqlite3_close_v2(db);
    idle_.clear();
  }

 private:
  std::map<std::string, sqlite3*> idle_;
};

IdleConnections& threadConnections() {
  thread_local IdleConnections connections;
  return connections;
}

}  // namespace sqlite_connection_pool

using sqlite_connection_pool::threadConnections;

sqlite3* SqliteConnectionPool::take(const std::string& path) { return threadConnections().take(path); }

void SqliteConnectionPool::giveBack(const std::string& path, sqlite3* db) {
  if (db) threadConnections().giveBack(path, db);
}

void SqliteConnectionPool::closeIdle() { threadConnections().closeAll(); }
