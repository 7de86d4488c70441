#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/CGGeometry.h"

class NSTimer;
class UIProgressView;
class UIView;
class book_info;
class downloadController;
class downloadMaskView;
class downloadRate;

// How one shelf grid cell shows a book that is not on the device: the mask over the
// cover with its state picture and text, the progress bar under the cover, and the
// speed of the running transfer, measured each second by a timer of its own and
// shown in the mask's text. Main thread.
class GridCellDownloadLook : public std::enable_shared_from_this<GridCellDownloadLook> {
 public:
  static constexpr const char* kDownloadFailed = "下载出错";
  static constexpr const char* kRateFormat = "%4.1fk/s";

  GridCellDownloadLook();
  ~GridCellDownloadLook();

  // Lays the mask at `maskFrame` over `cover` and the bar at `barFrame` in `cell`, the
  // first time.
  void attach(UIView& cell, UIView& cover, CGRect maskFrame, CGRect barFrame);
  // The book the look shows and its transfer, whose received bytes make the speed.
  void follow(std::shared_ptr<book_info> book, std::shared_ptr<downloadController> controller);
  // 1 downloading, 0 paused, -1 failed ("下载出错"); a paused or failed look starts
  // the speed again.
  void setMaskView(int look);
  // The mask and the bar at `progress`, for a book still to download.
  void showProgress(float progress);
  void hideStateUI();
  // A transfer that stopped counts its bytes from nothing when it runs again.
  void restartCount() { lastReceivedBytes_ = 0; }
  void initTimer();
  void runTimer();
  void displayDownloadRate();

  UIProgressView* progressView() const { return progressView_.get(); }
  downloadMaskView* maskView() const { return maskView_.get(); }
  int32_t escTime() const { return escTime_; }
  bool timerRunning() const { return timer_ != nullptr; }

 private:
  std::shared_ptr<book_info> book_;
  std::shared_ptr<downloadController> controller_;
  std::shared_ptr<downloadMaskView> maskView_;
  std::shared_ptr<UIProgressView> progressView_;
  std::shared_ptr<NSTimer> timer_;
  std::unique_ptr<downloadRate> rate_;
  int32_t escTime_ = 0;
  int64_t lastReceivedBytes_ = 0;
};
