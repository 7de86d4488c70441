/*
 * Each lookup runs the function put in by its setter, or the shelf's own downloader when none is
 * set. One mutex guards both stored functions, and it is released before the blocking call begins,
 * so a slow request does not hold up the setters or the other lookup.
 */
#include "app/pagebook/screens/entry/BookPathResolution.h"

#include <mutex>

#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/RequestFV2path.h"
#include "app/shelf/data/download/dataDownload.h"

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
    // The function is copied out under the lock and called after it. Called inside the lock, a
    // function that used setRequest itself would deadlock, since std::mutex is not recursive.
    std::lock_guard lock(gBookPathMutex);
    request = gBookPathRequest;
  }
  if (request) return request(query);
  RequestFV2path bookPath;
  bookPath.setStrUA(query.ua);
  bookPath.setStrDownloadUserName(query.dun);
  bookPath.setUserUUID(query.userUUID);
  bookPath.request(query.serviceUrl, query.bookNumber, RequestFV2path::kOperationOpen);
  Answer answer;
  answer.book = bookPath.bookInfo;
  answer.responseErrorCode = bookPath.responseErrorCode;
  answer.errorMsg = bookPath.strErrorMsg;
  return answer;
}

std::optional<std::vector<uint8_t>> BookPathResolution::fetchRuleFile(const book_info& book, const std::string& url,
                                                                      const std::string& userUUID) {
  RuleFileFetch fetch;
  {
    std::lock_guard lock(gBookPathMutex);
    fetch = gBookPathRuleFileFetch;
  }
  if (fetch) return fetch(book, url, userUUID);
  dataDownload download;
  // The downloader gets a copy of its own, so it shares no record with the caller.
  download.setBookInfo(std::make_shared<book_info>(book));
  download.setUserUUID(userUUID);
  // Only a whole answer becomes the rule file, never an error page.
  if (download.download(url) != 0) return std::nullopt;
  return download.revData;
}
