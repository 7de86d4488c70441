#pragma once

#include <memory>
#include <string>

#include "platform/sqlite/SqliteConnection.h"

// The open connections the stores of the calling thread have finished with, one
// per file. A store's operation takes the file's connection instead of opening
// the file again (which would read its whole schema again) and gives it back
// when it closes, with the statements it keeps prepared. A connection comes back
// only clean: nothing left in a transaction and no statement under way; otherwise
// it is closed, as before.
// One whose file was deleted or replaced since it was opened is closed, never
// reused, and one taken again first rereads the schema if another connection
// changed it. Each operation still sees everything committed before it: an idle
// connection holds no transaction and no lock. A thread's connections close when
// the thread ends.
class SqliteConnectionPool {
 public:
  // The idle connection to `path` of this thread, or nullptr.
  static std::unique_ptr<SqliteConnection> take(const std::string& path);
  // Keeps `db` for the next operation on `path` on this thread, or closes it.
  static void giveBack(const std::string& path, std::unique_ptr<SqliteConnection> db);
  // Closes this thread's idle connections.
  static void closeIdle();
};
