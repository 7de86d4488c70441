/*
 * Builds the stores' error lines from a source path, a line number and a message, and sends every
 * one through line() to the error log.
 */
#include "app/foundation/SqliteLog.h"

#include <string>

#include "platform/core/Log.h"

namespace {

// Returns a view into `path`, valid only while that string lives; "a/b/Store.cpp" gives
// "Store.cpp".
std::string_view baseName(const char* path) {
  std::string_view p(path);
  const auto slash = p.rfind('/');
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

}  // namespace

void SqliteLog::statementError(const char* file, int line, std::string_view message) {
  SqliteLog::line("Error: " + std::string(baseName(file)) + " " + std::to_string(line) + " " +
                  std::string(message));
}

void SqliteLog::execError(const char* file, int line, std::string_view message) {
  SqliteLog::line(std::string(baseName(file)) + " -- " + std::to_string(line) + " -- " +
                  std::string(message));
}

void SqliteLog::line(std::string_view text) {
  Log::error(text);
}
