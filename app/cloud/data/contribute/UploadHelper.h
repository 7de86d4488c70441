#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cloud/data/contribute/ItemToUpload.h"
#include "platform/net/QueuedRequestDelegate.h"

class QueuedRequest;

class UploadHelperDelegate {
 public:
  virtual ~UploadHelperDelegate() = default;
  virtual void startUploadItem(const std::shared_ptr<ItemToUpload>& item) { (void)item; }
  virtual void didUploadItem(const std::shared_ptr<ItemToUpload>& item) { (void)item; }
  virtual void failedUploadItem(const std::shared_ptr<ItemToUpload>& item) { (void)item; }
};

// The contributions' queue, one for the process: items go out one at a time, first
// in first out, as multipart forms to "/apis/custom/upload.jspx" on `webDomain`;
// only a 200 answer with "result" 1 is a success. Also the paged history request
// (a private instance per page, off the main thread). Main thread otherwise.
class UploadHelper : public QueuedRequestDelegate, public std::enable_shared_from_this<UploadHelper> {
 public:
  using Items = std::vector<std::shared_ptr<ItemToUpload>>;
  static constexpr const char* kNeedReloadHistoryList = "needReloadHistoryList";
  static constexpr const char* kOneUploadTaskComplete = "oneUploadTaskComplete";
  static constexpr const char* kUploadPath = "/apis/custom/upload.jspx";
  static constexpr const char* kHistoryPath = "/apis/custom/uploadHistory.jspx?restype=%d&cpage=%d";
  static constexpr double kUploadTimeout = 20;
  static constexpr double kHistoryTimeout = 30;
  static constexpr int kHistoryRetries = 3;

  static std::shared_ptr<UploadHelper> sharedHelper();
  // Tests: a new process's queue; the running upload is dropped silently and
  // handed back to wait for (it lives while anything still holds it).
  static std::weak_ptr<QueuedRequest> resetForTesting();

  // "http://" + the host unless it names its scheme, then the path.
  static std::string addressOn(const std::string& host, const std::string& pathAndQuery);

  void addItemToUpload(const std::shared_ptr<ItemToUpload>& item);
  void startNewRequestIfNeed();
  void cancelCurrentRequest();
  void cancelUploadAtIndex(int64_t index);
  std::shared_ptr<ItemToUpload> getCurrentUploadingItem() const { return currentItem_; }

  // Nothing while the queue is empty.
  const std::optional<Items>& itemsToUpload() const { return itemsToUpload_; }
  const std::shared_ptr<QueuedRequest>& currentRequest() const { return currentRequest_; }
  void setDelegate(std::weak_ptr<UploadHelperDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<UploadHelperDelegate> delegate() const { return delegate_.lock(); }
  const std::string& webDomain() const { return webDomain_; }
  void setWebDomain(std::string host) { webDomain_ = std::move(host); }
  int32_t totalItemCount() const { return totalItemCount_; }
  // The running request's progress, 0 to 1 (the running-uploads row follows it); a
  // receiver set while a request runs is told at once how far it has come.
  void setProgressReceiver(std::function<void(double)> receiver);
  bool hasProgressReceiver() const { return static_cast<bool>(progressReceiver_); }

  // One history page's entries; nothing on any failure. Sets `totalItemCount`.
  // Blocks: off the main thread.
  std::optional<Items> getUploadedItemHistory(const std::string& url);
  // The reply's body; nothing when no answer came. Blocks.
  static std::optional<std::string> getResponseString(const std::string& url);
  // The history reply read as `getUploadedItemHistory` reads it.
  std::optional<Items> parseHistory(const std::string& body);

  void requestStarted(QueuedRequest& request) override;
  void requestFinished(QueuedRequest& request) override;
  void requestFailed(QueuedRequest& request) override;

 private:
  void ended(bool succeeded);

  std::optional<Items> itemsToUpload_;
  std::shared_ptr<QueuedRequest> currentRequest_;
  std::shared_ptr<ItemToUpload> currentItem_;
  std::function<void(double)> progressReceiver_;
  double currentProgress_ = 0;  // of the running request
  std::weak_ptr<UploadHelperDelegate> delegate_;
  std::string webDomain_;
  int32_t totalItemCount_ = 0;
};
