#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/net/QueuedRequestDelegate.h"

class RequestQueue;
class book_info;

// The user's books across devices, for the root tab bar. Up: the reading records
// the book screens post ("RecBookInfoToServer": "uid", "key", "src", "op",
// "content") are kept in the shelf database's "ASY_BOOK" and sent to the apps
// service in batches of 10 through a queue that runs one upload at a time; a batch
// leaves the table only when the service has taken it. Down: the user's book list
// is fetched and every listed book that is neither on the shelf nor waiting for
// its removal to be sent is posted with "downloadBook" for the shelf to download.
// One list fetch and one run at a time; records that arrive during a run cause
// exactly one more run once the queue has drained. Main thread, except the list
// request, which runs on a global queue.
class ReadingRecordSync : public QueuedRequestDelegate, public std::enable_shared_from_this<ReadingRecordSync> {
 public:
  static constexpr const char* kBookListPath = "/apis/app/getUserBooks.jspx";
  static constexpr const char* kRecordUploadPath = "/apis/app/recordUserBooks.jspx";
  static constexpr const char* kDownloadBook = "downloadBook";
  static constexpr const char* kBatchKey = "recoInfoArr";
  static constexpr size_t kBatchSize = 10;
  static constexpr double kBookListTimeout = 15;
  static constexpr double kUploadTimeout = 20;
  static constexpr int64_t kSearchBookSource = 2;

  static std::shared_ptr<ReadingRecordSync> create();
  ~ReadingRecordSync() override;

  // Fetches the list, posts the downloads, then runs over the stored records.
  void asyGetBookListInfo();
  // The records of a "RecBookInfoToServer" broadcast: stored, then a run.
  void asyRecBookToServerWithInfo(const Json& records);
  // One run: every stored record, in batches, into the queue.
  void asyRecBookToServer();
  void asyRecBookInforInArr(const Json& batch);

  bool isSynBookWorking() const { return isSynBookWorking_; }
  bool hasGetNewBookInfo() const { return hasGetNewBookInfo_; }
  bool isGettingBookInfors() const { return isGettingBookInfors_; }

  // A book of the list with the origin code its key names.
  struct ListedBook {
    std::shared_ptr<book_info> book;
    int64_t source = 0;
  };
  // The books of a list answer that the shelf should download, in order (on the
  // calling thread: it reads the shelf database).
  static std::vector<ListedBook> booksToDownload(const Json& items, const std::string& uid);
  // A search book's download address and key, from its EPUB or download address and
  // from its detail address.
  static std::optional<std::string> getRemoteDownloadURLStrWithInfo(const book_info& book);
  static std::optional<std::string> getDownloadKeyDStrWithInfo(const book_info& book);

  // The queue's callbacks.
  void requestFinished(QueuedRequest& request) override;
  void requestFailed(QueuedRequest& request) override;
  void synBookQueueFinished();

 private:
  ReadingRecordSync() = default;
  void postDownloads(const std::vector<ListedBook>& books);

  std::shared_ptr<RequestQueue> synBookQueue_;
  bool isSynBookWorking_ = false;
  bool hasGetNewBookInfo_ = false;
  bool isGettingBookInfors_ = false;
};
