/*
 * Forwards book-path queries and rule-file fetches to functions installed at run time. Setters and
 * callers share the two globals under one mutex; with nothing installed, the caller gets a default
 * Answer or an empty optional.
 */
#include "app/pagebook/entry/BookPathResolution.h"

#include <mutex>

namespace {

std::mutex gBookPathMutex;
BookPathResolution::Request gBookPathRequest;
BookPathResolution::RuleFileFetch gBookPathRuleFileFetch;

}  // namespace

void BookPathResolution::setRequest(Request request) {
  std::lock_guard lock(gBookPathMutex);
  gBookPathRequest = std::move(request);
}

void BookPathResolution::setRuleFileFetch(RuleFileFetch fetch) {
  std::lock_guard lock(gBookPathMutex);
  gBookPathRuleFileFetch = std::move(fetch);
}

BookPathResolution::Answer BookPathResolution::request(const Query& query) {
  Request request;
  {
    // The function is copied under the lock and called after its release, so it may itself call a
    // setter without deadlock.
    std::lock_guard lock(gBookPathMutex);
    request = gBookPathRequest;
  }
  return request ? request(query) : Answer{};
}

std::optional<std::vector<uint8_t>> BookPathResolution::fetchRuleFile(const book_info& book, const std::string& url,
                                                                      const std::string& userUUID) {
  RuleFileFetch fetch;
  {
    std::lock_guard lock(gBookPathMutex);
    fetch = gBookPathRuleFileFetch;
  }
  return fetch ? fetch(book, url, userUUID) : std::nullopt;
}
