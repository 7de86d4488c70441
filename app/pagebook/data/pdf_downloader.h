#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/HttpCancelToken.h"

class book_info;

// The reader framework's plain downloader: one address into memory, blocking the
// calling thread, with the app's User-Agent. `download` returns 0 for a 200 answer
// with a body (in revData), 200 for an empty 200 answer, the status of any other
// answer (its body still kept), and -1 for a transport failure or a stop. In probe
// mode (requestResponseCode) it stops as soon as a 200 head arrives: -1 with
// nStatusCode 200. `cancel` may come from any thread.
class pdf_downloader {
 public:
  int32_t download(const std::string& url);
  void cancel() { cancelDownload(); }
  void cancelDownload();

  bool done() const { return done_; }
  int32_t nStatusCode() const { return nStatusCode_; }
  int32_t nError() const { return nError_; }
  const std::vector<uint8_t>& revData() const { return revData_; }
  const std::shared_ptr<book_info>& bookInfo() const { return bookInfo_; }
  void setBookInfo(std::shared_ptr<book_info> book) { bookInfo_ = std::move(book); }
  bool bStop() const { return bStop_; }
  bool requestResponseCode() const { return requestResponseCode_; }
  void setRequestResponseCode(bool probe) { requestResponseCode_ = probe; }

 private:
  std::atomic<bool> done_{false};
  std::atomic<int32_t> nStatusCode_{0};
  std::atomic<int32_t> nError_{0};
  std::vector<uint8_t> revData_;
  std::shared_ptr<book_info> bookInfo_;
  std::atomic<bool> bStop_{false};
  bool requestResponseCode_ = false;
  std::mutex cancelMutex_;
  HttpCancelToken cancel_;
};
