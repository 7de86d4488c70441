#pragma once

#include <string>
#include <string_view>

// Console lines of the local stores. Statement errors name the source file and
// line where they happened, in the two forms the stores have always written.
class SqliteLog {
 public:
  // "Error: <file> <line> <message>" (failed prepare or step).
  static void statementError(const char* file, int line, std::string_view message);
  // "<file> -- <line> -- <message>" (failed exec).
  static void execError(const char* file, int line, std::string_view message);
  // A fixed line, written as it stands.
  static void line(std::string_view text);
};

#define QM_SQL_STATEMENT_ERROR(message) SqliteLog::statementError(__FILE__, __LINE__, (message))
#define QM_SQL_EXEC_ERROR(message) SqliteLog::execError(__FILE__, __LINE__, (message))
