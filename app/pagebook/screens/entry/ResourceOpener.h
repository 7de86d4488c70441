#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "app/widgets/MessageView.h"
#include "platform/net/QueuedRequestDelegate.h"

class book_info;
class QueuedRequest;
class UIViewController;

// One resource being opened by address, carried through the steps.
struct ResourceJob {
  std::string name;
  std::string url;  // cleaned
  std::string resourceUID;
  int64_t type = 0;
  bool rangeLimited = false;
  std::string fileDir;   // "onlinecache_<id>", for a download
  std::string savePath;  // the cached file, for a download
};

// What an opener tells its screen. The core calls it on the main thread only.
class ResourceOpenerFace {
 public:
  virtual ~ResourceOpenerFace() = default;
  virtual void openerPreparedReader(const std::shared_ptr<UIViewController>& reader) = 0;
  virtual void openerFailed(const std::string& message) = 0;
  virtual void openerWillStartDownload() = 0;
  virtual void openerDownloadProgress(float fraction) = 0;
  // The file is in the cache (downloaded with status 200, or found there).
  virtual void openerFinishedDownload(const ResourceJob& job) = 0;
  virtual void openerFailedDownload() = 0;
  // A cancel: the screen hears nothing more.
  virtual void openerDropDelegate() = 0;
};

// The work both document openers share: the address rules, the book-path
// resolution and the rule-file fetch, the cached download, the record builders, the
// reader choice, the loading hint and the cancel. One open runs at a time. Calls
// come on the main thread; the book-path request and the record of a downloaded
// file are made on background threads, and every result comes back to the main
// thread.
class ResourceOpener : public MessageViewDelegate,
                       public QueuedRequestDelegate,
                       public std::enable_shared_from_this<ResourceOpener> {
 public:
  struct Manner {
    // The reader entry opens a downloaded file; the web-app host's opener hands it
    // to its screen and opens nothing.
    bool opensDownloadedFile = true;
    // The record of a local file is built from the given file (else its cached copy).
    bool recordFromGivenFile = false;
    // The opener named in the EPUB reader's arguments.
    std::string name;
  };

  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kUnsupportedType = "暂不支持的资源类型!";
  static constexpr const char* kOpenFailed = "资源文件打开失败!";
  static constexpr const char* kBadAddress = "错误的资源地址!";
  static constexpr const char* kBookInfoFailed = "获取资源信息失败!";
  static constexpr const char* kTimedOut = "网络超时，请稍后重试";
  static constexpr const char* kNetworkError = "亲，您的网络出错了哦";
  static constexpr const char* kCachePrefix = "onlinecache_";
  static constexpr const char* kRuleFileName = "InfoRule.dat";
  static constexpr double kDownloadTimeout = 20;
  static constexpr double kHintFade = 0.5;

  // `face` outlives the core. The opener is known by its manner's name from then on.
  static std::shared_ptr<ResourceOpener> create(ResourceOpenerFace& face, Manner manner);
  // The live opener of that name (the one an EPUB reader's arguments name), or none.
  static std::shared_ptr<ResourceOpener> openerNamed(const std::string& name);
  ResourceOpener(ResourceOpenerFace& face, Manner manner);
  ~ResourceOpener() override;

  void openLocalResourceWithBookInfo(std::shared_ptr<book_info> book, const std::string& userUID, bool loginStatus);
  void openRemoteResourceWithBookInfo(std::shared_ptr<book_info> book, bool rangeLimited,
                                      const std::string& userUID, bool loginStatus);
  void openLocalResource(const std::string& name, int64_t type, const std::string& resourceUID,
                         const std::string& filePath, const std::string& userUID, bool loginStatus);
  void openRemoteResource(const std::string& name, int64_t type, const std::string& resourceUID,
                          const std::string& url, bool rangeLimited, const std::string& userUID, bool loginStatus);
  void clearDelegatesAndCancel();
  void tapToCancel() override { clearDelegatesAndCancel(); }
  // Deletes every entry of Library/private_document whose name holds "onlinecache".
  static void clearDataCache();
  // The EPUB/TXT reader no longer needs the opener.
  void viewCanRelease(const UIViewController& reader);

  bool isWorking() const { return working_; }
  bool isMessageShowing() const;
  std::string userUID() const;
  void setUserUID(const std::string& uid);
  bool userLoginStatus() const { return loginStatus_; }
  void setUserLoginStatus(bool status) { loginStatus_ = status; }
  // The EPUB/TXT reader the opener keeps until it calls viewCanRelease.
  const std::shared_ptr<UIViewController>& keptReader() const { return keptReader_; }
  MessageView* messageView() const { return messageView_.get(); }

  static std::string privateDocumentFolder();
  static bool addSkipBackupAttributeToItemAtURL(const std::string& path);

  void requestFinished(QueuedRequest& request) override;
  void requestFailed(QueuedRequest& request) override;

 private:
  void openRecord(std::shared_ptr<book_info> book, int32_t source, bool rangeLimited, const std::string& userUID,
                  bool loginStatus);
  void storeUser(const std::string& userUID, bool loginStatus);
  void resolveBookPath(const ResourceJob& job);
  void fetchRuleFile(const book_info& book, const std::string& userUUID);
  void startDownload(ResourceJob job);
  void downloadFinished();
  void downloadFailed(bool timedOut);
  // Builds the record of the cached file on a background thread, then goes on on
  // the main thread: the reader entry opens it, the host's opener takes the hint away.
  void recordFromFile(const ResourceJob& job);
  void prepareReader(const std::shared_ptr<book_info>& book, bool rangeLimited);
  // Main thread; from background work posted there.
  void feedBackError(const std::string& message);
  void reportOnMain(const std::string& message);
  void showMessage(const std::string& text);
  void dismissMessageView();
  void keepEpubReaderIfShown(const std::shared_ptr<UIViewController>& reader);

  ResourceOpenerFace& face_;
  Manner manner_;
  std::atomic<bool> working_{false};
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> loginStatus_{false};
  mutable std::mutex userMutex_;
  std::string userUID_;
  std::shared_ptr<QueuedRequest> download_;
  ResourceJob downloadJob_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIViewController> keptReader_;
};
