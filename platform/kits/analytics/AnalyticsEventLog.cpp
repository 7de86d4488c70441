/*
 * Keeps unsent events in a line-based file that is appended to in place and rewritten whole when
 * old lines are removed. Reading and removing go through the same line splitter, so a count taken
 * from one is valid for the other.
 */
#include "platform/kits/analytics/AnalyticsEventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/PrivateFile.h"

AnalyticsEventLog::AnalyticsEventLog(std::string path) : path_(std::move(path)) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
  PrivateFile::removeStaleTemporaries(path_);
}

size_t AnalyticsEventLog::fileSize() const {
  struct stat info {};
  return ::stat(path_.c_str(), &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
}

std::vector<std::string> AnalyticsEventLog::lines() const {
  std::vector<std::string> out;
  const std::optional<std::string> text = PrivateFile::read(path_, kMaxFileBytes * 2);
  if (!text) return out;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) break;  // a line cut off by a crash is left out
    if (end > start) out.emplace_back(text->substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// With `from` at or past the end, the file is written empty.
bool AnalyticsEventLog::rewrite(const std::vector<std::string>& lines, size_t from) {
  std::string text;
  for (size_t i = from; i < lines.size(); ++i) text += lines[i] + "\n";
  return PrivateFile::writeAtomically(path_, text);
}

bool AnalyticsEventLog::append(const Json& event) {
  // Compact JSON escapes newlines inside strings, so an event stays on one line; invalid UTF-8 is
  // replaced instead of throwing.
  const std::string line = event.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  if (line.size() > kMaxFileBytes / 4) return false;
  if (fileSize() + line.size() > kMaxFileBytes) {
    const std::vector<std::string> all = lines();
    size_t kept = 0;
    for (const std::string& l : all) kept += l.size() + 1;
    // For a 1,000-byte line, old lines go until at most 785,432 bytes remain: three quarters of
    // 1,048,576 is 786,432, less the new line. The quarter left free spares the next appends a
    // rewrite.
    size_t from = 0;
    while (from < all.size() && kept + line.size() > kMaxFileBytes * 3 / 4) kept -= all[from++].size() + 1;
    Log::info("analytics: " + std::to_string(from) + " unsent events dropped to keep the log under its size");
    if (!rewrite(all, from)) return false;
  }
  const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // A line that an ended process left unfinished is closed first, so the new event
  // stands on a line of its own.
  std::string text = line;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  char last = '\n';
  if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') text.insert(text.begin(), '\n');
  // A short write returns false, and the fragment it leaves is closed by the next append.
  const ssize_t written = ::write(fd, text.data(), text.size());
  ::close(fd);
  return written == static_cast<ssize_t>(text.size());
}

std::vector<Json> AnalyticsEventLog::oldest(size_t maxCount, size_t maxBytes) const {
  std::vector<Json> events;
  size_t bytes = 0;
  for (const std::string& line : lines()) {
    // The first line is taken even when it alone exceeds `maxBytes`, so with a nonzero `maxCount`
    // a looping caller gets something while the log has lines.
    if (events.size() >= maxCount || (bytes + line.size() > maxBytes && !events.empty())) break;
    bytes += line.size();
    std::optional<Json> event = parseJsonLenient(line);
    // A damaged line still counts, so that removing what was sent stays in step.
    events.push_back(event && event->is_object() ? *event : Json::object());
  }
  return events;
}

bool AnalyticsEventLog::removeOldest(size_t count) {
  if (count == 0) return true;
  return rewrite(lines(), count);
}

size_t AnalyticsEventLog::count() const { return lines().size(); }
