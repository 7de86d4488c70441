#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/shelf/data/WiFiTransfer/UploadingFile.h"
#include "platform/ui/UIView.h"

class BookUploadProgress;
class TransferIndicator;
class UIImageView;
class UILabel;

// The blue band that shows uploads: computer and phone with dots running between
// them, the upload's progress bar, its file name, and the counts of finished and
// failed uploads. It is the delegate of the upload it shows. Main thread.
class TransferView : public UIView, public UploadProgressDelegate {
 public:
  static constexpr CGFloat kHeight = 160;
  static constexpr const char* kConnectedTitle = "已连接请传输";
  static constexpr const char* kKeepOpenHint = "传输过程中请不要关闭此界面";
  static constexpr const char* kCountsFormat = "已完成：%d    失败：%d";
  static constexpr const char* kComputerImage = "Folivant.bundle/wifi_transfer_pc.png";
  static constexpr const char* kPhoneImage = "Folivant.bundle/wifi_transfer_phone.png";

  explicit TransferView(CGRect frame);
  static std::shared_ptr<TransferView> initWithFrame(CGRect frame);

  // Shows a new upload and becomes its delegate.
  void handleNewUpload(const std::shared_ptr<UploadingFile>& upload);
  void setProgress(double progress) override;
  void uploadFailed() override;
  bool isUploading() const { return isUploading_; }

  int64_t sucessedCount() const { return sucessedCount_; }
  int64_t failedCount() const { return failedCount_; }
  BookUploadProgress* progress() const { return progress_.get(); }
  UILabel* mainTitle() const { return mainTitle_.get(); }
  UILabel* subTitle() const { return subTitle_.get(); }
  TransferIndicator* indicator() const { return indicator_.get(); }

 private:
  void build();
  void showCounts();

  bool isUploading_ = false;
  std::shared_ptr<BookUploadProgress> progress_;
  std::shared_ptr<UILabel> mainTitle_;
  std::shared_ptr<UILabel> subTitle_;
  std::shared_ptr<TransferIndicator> indicator_;
  int64_t sucessedCount_ = 0;
  int64_t failedCount_ = 0;
  std::shared_ptr<UploadingFile> upload_;  // the one shown, until the next
};
