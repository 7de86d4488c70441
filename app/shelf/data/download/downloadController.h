#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "app/shelf/data/download/DURozoveriDelegate.h"

class Download;
class DownloadDelegate;
class book_info;

// Drives the download of one shelf book from its shelf record to a complete file in
// the book's folder: resolves the address through the book-path server (and, on
// its code 300, through the book service's download search) on a worker thread,
// runs the transfer through its Download, turns the transfer's notices into the
// view delegate's and writes type, address, state, progress and page count into the
// book's row of `local_book`. The cells own it and call it on the main thread.
class downloadController : public DURozoveriDelegate,
                           public std::enable_shared_from_this<downloadController> {
 public:
  static constexpr int64_t kMaxRetries = 3;
  static constexpr const char* kSearchPath = "/views/specific/mobilejson/searchbookforiphone.jsp";
  static constexpr const char* kBookHostKey = "bookHost";  // the settings' default book-service host
  static constexpr const char* kBookDomainDefaultsKey = "currentUserBookDomain";

  static std::shared_ptr<downloadController> create();
  ~downloadController() override;

  // The file extension the shelf record's type chooses (".pdz" for the page-image types).
  static std::string extensionForType(int32_t type);
  // "<fvid>/<fvid><extension>" below the private folder; "" for an unusable fvid.
  static std::string relativeBookFile(const book_info& book);
  // Whether the address must first be resolved by the book-path server.
  static bool needsBookPath(const std::string& url, int32_t type);
  // The download search address of the book (host, path and the encoded query).
  static std::string searchUrl(const book_info& book);
  // The book address of a search reply: epuburl, else downurl, "&amp;" as "&".
  static std::string addressOfSearchReply(const std::string& epuburl, const std::string& downurl);

  void initDownloader();
  void startDownload();
  void pauseDownload();
  void resumeDownload();
  void checkDownload();

  void setUserUUID(std::string uuid);
  void setM_bookList(std::shared_ptr<book_info> book);
  void setM_viewDelegate(std::weak_ptr<DownloadDelegate> delegate);
  std::shared_ptr<book_info> m_bookList() const;
  const std::shared_ptr<Download>& m_downloader() const { return downloader_; }
  uint64_t m_recieve_bytes() const { return receiveBytes_.load(); }
  uint64_t m_total_bytes() const { return totalBytes_.load(); }
  uint64_t m_rate_bytes() const { return rateBytes_.load(); }
  int64_t retryTimesForProtocol() const { return retries_.load(); }

  // Row updates of the book in `local_book` (bound parameters).
  bool updateSqlBookType(int32_t type);
  bool updateTotalPagesOfPdf(int64_t pages);
  bool updateSqlStatus(int32_t status);
  bool updateSqlProgress(float progress);
  bool updateBookProtocol(const std::string& url);
  // The page count of the book's PDF file; 0 when it cannot be read as PDF.
  static int64_t getPdfPagesNum(const book_info& book);

  // The body of the worker thread, and the download search, synchronous on the
  // calling thread (public for tests that drive them on a thread of their own).
  void download_work();
  void getBookProtocol();

  // DURozoveriDelegate: the transfer's notices.
  void getDownloadMsg(int32_t code, const std::string& errorMsg, const std::string& extraInfo) override;
  void didReceiveData(Download& download) override;
  void setProgress(float progress) override;
  void reStartDownload() override;
  void didStartDownloadBook() override;

 private:
  downloadController() = default;
  std::shared_ptr<DownloadDelegate> viewDelegate() const;
  void reportFailure(const std::string& errorMsg, const std::string& extraInfo);
  void startTransfer(const std::shared_ptr<book_info>& record);

  std::shared_ptr<Download> downloader_;
  // Read by the worker thread, written on the main thread.
  mutable std::mutex mutex_;
  std::shared_ptr<book_info> bookList_;
  std::string userUUID_;
  std::weak_ptr<DownloadDelegate> viewDelegate_;
  std::atomic<int64_t> retries_{0};
  std::atomic<uint64_t> receiveBytes_{0};
  std::atomic<uint64_t> totalBytes_{0};
  std::atomic<uint64_t> rateBytes_{0};
};
