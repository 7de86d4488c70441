#pragma once

#include <memory>
#include <string>

#include "app/player/screens/download/DownloadManager.h"
#include "app/widgets/View.h"
#include "platform/ui/UITableViewCell.h"

class UIImageView;
class UILabel;
class VideoDownloadDoingCell;
class downloadingProgressView;
class videoInfo;

// What a download row tells the downloads screen. Each message defaults to nothing.
class VideoDownloadDoingCellDelegate {
 public:
  virtual ~VideoDownloadDoingCellDelegate() = default;
  // The row learned a new total size.
  virtual void downloadDidGetVideoSize(VideoDownloadDoingCell& /*cell*/) {}
  // The row's download finished: the video goes to the downloaded page.
  virtual void downloadDone(VideoDownloadDoingCell& /*cell*/) {}
};

// A row of the downloads screen's "下载中" page: the video's name, its status or
// progress, a status icon and a progress bar. While its download runs in its hands
// it is the request's delegate and progress receiver; a row that goes away hands
// the download back to the queue, which carries it on.
class VideoDownloadDoingCell : public View<VideoDownloadDoingCell, UITableViewCell>, public DownloadVideoRequestDelegate {
 public:
  enum class Look { Waiting, Downloading, Failed, Paused };
  static constexpr const char* kNoSpaceMessage = "对不起，您的设备空间不足";

  explicit VideoDownloadDoingCell(const std::string& reuseIdentifier);
  ~VideoDownloadDoingCell() override;

  // Another record than the one shown: shows it and takes over its queued download.
  void setContent(std::shared_ptr<videoInfo> video);
  const std::shared_ptr<videoInfo>& object() const { return object_; }
  // Pauses the download the row holds, else starts (or resumes) one.
  void startOrPauseDownload();

  Look look() const { return look_; }
  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<UILabel>& progressLabel() const { return progressLabel_; }
  const std::shared_ptr<UILabel>& statusLabel() const { return statusLabel_; }
  const std::shared_ptr<UIImageView>& statusIcon() const { return statusIcon_; }
  const std::shared_ptr<downloadingProgressView>& progressBar() const { return progressBar_; }
  bool holdsRequest() const { return request_ != nullptr; }

  void setDelegate(std::weak_ptr<VideoDownloadDoingCellDelegate> delegate) { delegate_ = std::move(delegate); }

  void requestStarted(DownloadVideoRequest& request) override;
  void requestReceivedResponseHeaders(DownloadVideoRequest& request, int64_t contentLength) override;
  void requestFinished(DownloadVideoRequest& request) override;
  void requestFailed(DownloadVideoRequest& request) override;

  void layoutSubviews() override;

 private:
  void takeOver(DownloadVideoRequest& request);
  void start();
  void pause();
  void showProgress(float progress);
  void show(Look look);
  void forgetRequest();

  std::shared_ptr<videoInfo> object_;
  std::shared_ptr<DownloadVideoRequest> request_;
  std::weak_ptr<VideoDownloadDoingCellDelegate> delegate_;
  Look look_ = Look::Paused;
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UILabel> progressLabel_;
  std::shared_ptr<UILabel> statusLabel_;
  std::shared_ptr<UIImageView> statusIcon_;
  std::shared_ptr<downloadingProgressView> progressBar_;
  std::shared_ptr<UIAlertView> alert_;
};
