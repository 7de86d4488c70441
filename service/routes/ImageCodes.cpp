/*
 * Keeps one process-wide table, guarded by a mutex, from image token to code. remember() fills it,
 * codeOf() looks up a single token, and lastCode() gives the code stored most recently, whatever
 * its token.
 */
#include "service/routes/ImageCodes.h"

#include <map>
#include <mutex>

namespace {

// Only the newest images are kept.
constexpr size_t kImageCodesKept = 256;

struct ImageCodeTable {
  std::mutex lock;
  std::map<std::string, std::string> codes;
  std::string last;
};

ImageCodeTable& imageCodeTable() {
  static ImageCodeTable table;
  return table;
}

}  // namespace

void ImageCodes::remember(const std::string& token, const std::string& code) {
  ImageCodeTable& table = imageCodeTable();
  std::lock_guard<std::mutex> guard(table.lock);
  if (table.codes.size() >= kImageCodesKept) table.codes.erase(table.codes.begin());
  table.codes[token] = code;
  table.last = code;
}

std::optional<std::string> ImageCodes::codeOf(const std::string& token) {
  ImageCodeTable& table = imageCodeTable();
  std::lock_guard<std::mutex> guard(table.lock);
  const auto it = table.codes.find(token);
  if (it == table.codes.end()) return std::nullopt;
  // The string is copied while the guard is still held, so a later remember() cannot change it.
  return it->second;
}

std::string ImageCodes::lastCode() {
  ImageCodeTable& table = imageCodeTable();
  std::lock_guard<std::mutex> guard(table.lock);
  return table.last;
}
