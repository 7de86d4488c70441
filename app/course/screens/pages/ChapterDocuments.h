#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/net/HttpCancelToken.h"

class UIProgressView;
class UIView;
class UIViewController;

// The documents a chapter study card offers: each downloaded once into a folder of
// its object (excluded from backups), under the box "正在下载，请稍候..." with its
// progress and a cancel button over the study screen, then opened offline (a Word,
// PowerPoint or Excel file in the office preview, a PDF in the page reader). A
// failed download says so ("网络超时，请稍后重试" for a timeout). The study screen
// lends its view and the pushing of a screen through a `Host`.
class ChapterDocuments : public std::enable_shared_from_this<ChapterDocuments> {
 public:
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr const char* kTimeoutText = "网络超时，请稍后重试";
  static constexpr const char* kDownloadingText = "正在下载，请稍候...";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr int64_t kOverlayTag = 20140917;
  static constexpr double kDownloadTimeout = 20;

  struct Host {
    // The view the download box covers.
    std::function<UIView*()> view;
    std::function<void(const std::shared_ptr<UIViewController>&)> push;
  };

  explicit ChapterDocuments(Host host);
  ~ChapterDocuments();

  // The folder of an object's documents, "" for an id that is no file name.
  static std::string documentFolder(const std::string& objectId);

  // A card's document ("objectID", "filename", "type", "downloadUrl"): opened at
  // once when it is on the disk, else downloaded first.
  void TodownLoadDocOrPptAndOpenIt(const Json& document);
  void openFileWithUsetInfo(const Json& info);
  // Stops a download that runs and takes its box away.
  void cancel();

  UIView* downloadOverlay() const { return overlay_.get(); }

 private:
  void addProgressView();
  void removeProgressView();

  Host host_;
  HttpCancelToken asyRequest_;
  bool downloading_ = false;
  std::shared_ptr<UIView> overlay_;
  std::shared_ptr<UIProgressView> progressBar_;
};
