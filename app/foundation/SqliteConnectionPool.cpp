#include "app/foundation/SqliteConnectionPool.h"

#include <map>

namespace sqlite_connection_pool {

// A thread's idle connections by path; closed with the thread.
class IdleConnections {
 public:
  std::unique_ptr<SqliteConnection> take(const std::string& path) {
    auto found = idle_.find(path);
    if (found == idle_.end()) return nullptr;
    std::unique_ptr<SqliteConnection> db = std::move(found->second);
    idle_.erase(found);
    if (db->fileHasMoved() || !schemaIsCurrent(*db)) return nullptr;
    return db;
  }

  void giveBack(const std::string& path, std::unique_ptr<SqliteConnection> db) {
    const bool clean = !db->inTransaction() && !db->hasStatementUnderWay();
    if (!clean || idle_.count(path)) return;
    idle_.emplace(path, std::move(db));
  }

  // A statement that only prepares (the column checks) does not notice that
  // another connection changed the schema since; one short read does, and makes
  // the connection read the schema again when it has changed (a kept statement
  // too: its step finds the schema changed and prepares it again).
  static bool schemaIsCurrent(SqliteConnection& db) { return db.reused("SELECT 1 FROM sqlite_master LIMIT 0").run(); }

  void closeAll() { idle_.clear(); }

 private:
  std::map<std::string, std::unique_ptr<SqliteConnection>> idle_;
};

IdleConnections& threadConnections() {
  thread_local IdleConnections connections;
  return connections;
}

}  // namespace sqlite_connection_pool

using sqlite_connection_pool::threadConnections;

std::unique_ptr<SqliteConnection> SqliteConnectionPool::take(const std::string& path) {
  return threadConnections().take(path);
}

void SqliteConnectionPool::giveBack(const std::string& path, std::unique_ptr<SqliteConnection> db) {
  if (db) threadConnections().giveBack(path, std::move(db));
}

void SqliteConnectionPool::closeIdle() { threadConnections().closeAll(); }
