#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class RunLoop;
class book_info;

// Fetches one small file (a page-name rule file, an online page image, or only the
// status of a page address) into memory. `download` blocks its thread, which runs its
// own run loop meanwhile; `cancelDownload` may come from any thread.
class dataDownload {
 public:
  static constexpr int32_t kCancelled = -4;
  static constexpr const char* kUserAgentPrefix = "FOLIVANT/3.9.4.2010.IOS_3.0 ";

  dataDownload();
  ~dataDownload();

  void setBookInfo(std::shared_ptr<book_info> book) { bookInfo = std::move(book); }
  void setUserUUID(std::string uuid) { userUUID = std::move(uuid); }
  // Status-only: stop as soon as a 200 status has arrived (the result is then -4).
  void setRequestResponseCode(bool on) { requestResponseCode = on; }

  // 0 with a non-empty 200 body in `revData`; -1 when the connection failed; -4 when
  // cancelled (and for a 200 in status-only mode); otherwise the HTTP status.
  int32_t download(const std::string& url);
  // From any thread; a fetch cancelled before it starts is not made.
  void cancelDownload();
  bool isCancelled() const { return bStop_.load(); }

  // The User-Agent sent when a book is set: the prefix and the escaped uuid.
  std::string userAgent() const;

  std::vector<uint8_t> revData;
  int32_t nError = 0;
  int32_t nStatusCode = 0;
  std::shared_ptr<book_info> bookInfo;
  bool requestResponseCode = false;
  std::string userUUID;

 private:
  struct Transfer;
  std::atomic<bool> bStop_{false};
  std::mutex mutex_;
  std::shared_ptr<RunLoop> waiter_;
};
