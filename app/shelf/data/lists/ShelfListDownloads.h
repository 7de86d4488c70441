#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shelf/data/download/DownloadDelegate.h"

class NSTimer;
class downloadController;

// The row that shows a book in the shelf list (the list's cells draw it).
class ShelfBookRow {
 public:
  virtual ~ShelfBookRow() = default;
  // 1 downloading, 0 paused, -1 stopped (drawn like paused).
  virtual void setMaskViewByState(int state) = 0;
  virtual void hideMask() = 0;
  virtual void setProgressBar(float progress, bool animated) = 0;
  virtual void setCover(const std::vector<uint8_t>& jpeg) = 0;
};

// What the list tells the shelf of its downloads.
class ShelfListDownloadsDelegate {
 public:
  virtual ~ShelfListDownloadsDelegate() = default;
  virtual void didStartDownloadBook(const book_info& book) { (void)book; }
  virtual void didDownloaded(const book_info& book) { (void)book; }
  virtual void putDownloadStatus(const book_info& book, bool status, const std::string& errorMsg,
                                 const std::string& extraInfo) {
    (void)book, (void)status, (void)errorMsg, (void)extraInfo;
  }
  virtual void showNeedLoginMessageWithBookTitle(const std::string& title) { (void)title; }
  // "对不起，您的爱机没有足够的空间来保存图书。" with the one button "确定".
  virtual void showNoSpaceAlert(const std::string& message) { (void)message; }
};

// The shelf list's download role: one download controller per unfinished
// top-level book (the list owns them; the rows use these, never a second
// transfer), a 1-second timer that stores progress every 5 ticks and checks the
// downloads every 30, the callbacks that move each book's state, row and stored
// state, and the covers of books whose download started. Main thread.
class ShelfListDownloads : public DownloadDelegate, public std::enable_shared_from_this<ShelfListDownloads> {
 public:
  using BookList = std::vector<std::shared_ptr<book_info>>;
  static constexpr const char* kNoSpaceMessage = "对不起，您的爱机没有足够的空间来保存图书。";

  ~ShelfListDownloads() override;

  void setUserUUID(std::string uuid) { userUUID_ = std::move(uuid); }
  void setDelegate(std::weak_ptr<ShelfListDownloadsDelegate> delegate) { delegate_ = std::move(delegate); }
  // The rows now showing books, by id (`showCellDictionary`).
  std::map<std::string, std::weak_ptr<ShelfBookRow>> showCellDictionary;

  // Before the screen shows: controllers for the top level's unfinished books
  // (status 2 ones started), then the timer.
  void InitDownloader(const BookList& dataSource);
  void runTimer();
  int64_t escTime() const { return escTime_; }
  // A tap on a book's row: pauses a running download, resumes a paused one (a
  // paused book without a controller gets status 2 and starts at the next showing).
  void toggleDownload(const std::shared_ptr<book_info>& book);
  std::shared_ptr<downloadController> controllerFor(const std::string& fvid) const;
  size_t controllerCount() const { return downloadControllers_.size(); }
  // A book deleted from the list takes its controller with it.
  void removeController(const std::string& fvid);

  // The cover of a book whose download started, fetched and stored off the main thread;
  // empty when there is none.
  static std::vector<uint8_t> downloadCover(std::shared_ptr<book_info> book);
  // Whether an address is fetched as a cover: "http" in any case.
  static bool isCoverAddress(const std::string& url);
  // Threads fetching or extracting covers that have not finished.
  static int runningCoverWork();

  void didStartDownloadBookForBookinfo(const Book& book) override;
  void didDownloadedForBookinfo(const Book& book) override;
  void didPauseDownloadForBookinfo(const Book& book) override;
  void didMoveProgressBar(float progress, const Book& book) override;
  void didErrorDownloadWithErrorMsg(const std::string& errorMsg, const std::string& extraInfo,
                                    const Book& book) override;
  void didUnEnoughSpaceToDownload(int32_t totalBytes, const Book& book) override;
  void reStartDownloadForBookinfo(const Book& book) override;
  void triggerLoginEventForBookinfo(const Book& book) override;

 private:
  std::shared_ptr<ShelfBookRow> rowFor(const book_info& book) const;
  std::shared_ptr<ShelfListDownloadsDelegate> delegate() const { return delegate_.lock(); }
  void setRowCover(const std::string& fvid, const std::vector<uint8_t>& bytes);

  std::map<std::string, std::shared_ptr<downloadController>> downloadControllers_;
  std::shared_ptr<NSTimer> timer_;
  int64_t escTime_ = 0;
  std::string userUUID_;
  std::weak_ptr<ShelfListDownloadsDelegate> delegate_;
};
