#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/NSNotificationCenter.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpResponse.h"

class DownloadVideoRequest;
class UIAlertView;
class videoInfo;

// Told of one video's download on the main thread: the manager itself for
// downloads started by the player, or the downloads screen's row that shows it.
class DownloadVideoRequestDelegate {
 public:
  virtual ~DownloadVideoRequestDelegate() = default;
  // The transfer began (after waiting in the queue).
  virtual void requestStarted(DownloadVideoRequest& /*request*/) {}
  // The answer announced `contentLength` (> 0) bytes after `resumedBytes` on disk.
  virtual void requestReceivedResponseHeaders(DownloadVideoRequest& request, int64_t contentLength) = 0;
  virtual void requestFinished(DownloadVideoRequest& request) = 0;
  // A transfer failure (the connection, a time-out after the retries).
  virtual void requestFailed(DownloadVideoRequest& request) = 0;
};

// One video's download, built by the caller and run by the queue: from
// `m_download_url` into "<series>-<video>.mp4" of the videos folder, by way of the
// same name in the temporary folder, which a later request resumes.
class DownloadVideoRequest {
 public:
  // Nothing when the video's ids cannot name a file.
  static std::shared_ptr<DownloadVideoRequest> forVideo(std::shared_ptr<videoInfo> video,
                                                        std::weak_ptr<DownloadVideoRequestDelegate> delegate = {});

  std::shared_ptr<videoInfo> videoItem;
  // Empty: the manager is the delegate.
  std::weak_ptr<DownloadVideoRequestDelegate> delegate;
  // A progress from 0 to 1.
  std::function<void(float)> progressReceiver;

  const std::string& destinationPath() const { return destination_; }
  const std::string& temporaryPath() const { return temporary_; }
  double timeout() const { return timeout_; }
  int retries() const { return retries_; }
  bool isRunning() const { return running_; }
  bool isCancelled() const { return cancelled_; }
  // The answer's status (0 before one came).
  int responseStatusCode() const { return status_; }
  // The bytes on disk for this video (resumed ones included) when it last moved.
  int64_t bytesOnDisk() const { return bytesOnDisk_; }
  int64_t resumedBytes() const { return resumed_; }
  bool isComplete() const { return complete_; }
  // Detaches the callbacks and stops the transfer; the temporary file stays.
  void clearDelegatesAndCancel();
  // Hands the last progress to the progress receiver now.
  void updateProgress() const;

 private:
  friend class DownloadManager;
  DownloadVideoRequest() = default;

  std::string url_;
  std::string destination_;
  std::string temporary_;
  double timeout_ = 0;
  int retries_ = 0;
  int attempts_ = 0;
  bool running_ = false;
  bool cancelled_ = false;
  bool complete_ = false;
  int status_ = 0;
  int64_t bytesOnDisk_ = 0;
  int64_t expectedBytes_ = -1;
  int64_t resumed_ = 0;
  HttpCancelToken cancel_;
};

// The one download queue of the open-class videos: at most three at a time, each
// video's state and sizes in the local video table, a check of the free space,
// a warning about cellular traffic once per process (watching the shared
// `Reachability`, whose notifier the application runs), and videoDownloadStatusChange
// posted when states change. Main thread only.
class DownloadManager : public DownloadVideoRequestDelegate {
 public:
  static constexpr const char* kVideoDownloadStatusChange = "videoDownloadStatusChange";
  static constexpr const char* kCellularWarning = "下载视频会产生较大流量，建议您开启WIFI网络";
  static constexpr const char* kNoSpaceNotice = "您的设备空间不足，下载失败";
  static constexpr int kMaxRunning = 3;
  static constexpr double kTimeout = 60;
  static constexpr int kRetries = 3;

  // Made on first use, kept to the process's end.
  static DownloadManager& sharedManager();

  void addRequest(std::shared_ptr<DownloadVideoRequest> request);
  void deleteFromeSql(const std::shared_ptr<videoInfo>& video);
  void postStatusChangedNotification();
  void removeFileAndRecord(const std::vector<std::shared_ptr<videoInfo>>& videos);
  void updateVideoDownloadState(const videoInfo& video);
  void cancelDownload(const std::shared_ptr<videoInfo>& video);
  void pauseDownload(videoInfo& video);
  std::shared_ptr<DownloadVideoRequest> findRequestInDownloadQueue(const videoInfo& video) const;
  void clearAllDownloadProgressDelegate();
  // The folders, made (and kept out of backups) when missing.
  static std::string destinationPath();
  static std::string temporaryPath();
  // "<series>-<video>.mp4"; nothing when an id is not a plain file name.
  static std::optional<std::string> fileNameOf(const videoInfo& video);
  static bool haveEnoughSpaceForDownload(int64_t bytes);
  void showNotice();
  // Whether a queue exists (made by the first request, dropped once it ran empty).
  bool queue() const { return queueExists_; }
  const std::vector<std::shared_ptr<DownloadVideoRequest>>& requests() const { return requests_; }

  void requestReceivedResponseHeaders(DownloadVideoRequest& request, int64_t contentLength) override;
  void requestFinished(DownloadVideoRequest& request) override;
  void requestFailed(DownloadVideoRequest& request) override;

  // Tests: a fresh manager (the queue's requests cancelled, the warning pending again).
  void resetForTests();

 private:
  DownloadManager() = default;
  void startWaitingRequests();
  void run(const std::shared_ptr<DownloadVideoRequest>& request);
  void transferEnded(const std::shared_ptr<DownloadVideoRequest>& request, const HttpResponse& response);
  void ended(const std::shared_ptr<DownloadVideoRequest>& request);
  void queueComplete();
  void warnAboutCellularNetwork();
  void networkChanged(int status);
  void stopWatching();
  void showAlert(const char* message);
  DownloadVideoRequestDelegate& delegateOf(DownloadVideoRequest& request);

  std::vector<std::shared_ptr<DownloadVideoRequest>> requests_;
  bool queueExists_ = false;
  bool warnAboutCellular_ = true;
  bool watching_ = false;
  NSNotificationCenter::ObserverToken watcher_{};
  std::shared_ptr<UIAlertView> alert_;
};
