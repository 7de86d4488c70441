#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/cloud/screens/CloudScreen.h"
#include "app/cloud/data/contribute/ItemToUpload.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"

class AVAssetExportSession;
class ProgressHUD;
class UIButton;
class UIScrollView;
class UITextField;
class UITextView;

// The form of one contribution: title (required), author, source and
// description; "开始上传" hands the finished record to the running uploads. A
// song is first exported to "<title>.mp3" in Caches (kept for the next time).
class UploadItemInfoCon : public CloudScreen<UploadItemInfoCon>, public UIAlertViewDelegate {
 public:
  static constexpr const char* kBookTitle = "上传图书";
  static constexpr const char* kAudioTitle = "上传有声读物";
  static constexpr const char* kBanner = "为了保证您提供的资源尽快得到处理，请正确填写以下信息";
  static constexpr const char* kNoTitle = "填个书名吧";
  static constexpr const char* kExportFailed = "导入音频失败，请退出重试";

  static std::shared_ptr<UploadItemInfoCon> create(std::shared_ptr<ItemToUpload> item, const std::string& webDomain,
                                                   int32_t uploadItemType);
  ~UploadItemInfoCon() override;

  void viewDidLoad() override;
  void goUpload();
  void cancelUpload() { goBack(); }
  void goBack();
  void uploadItemWithRealPath(const std::string& path);
  // The failed export's alert leaves the form.
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

  // Where a song of that title goes; nothing for a title that is no file name.
  static std::optional<std::string> exportPathFor(const std::string& title);

  UITextField& titleField() const { return *inputs_[0]; }
  UITextField& authorField() const { return *inputs_[1]; }
  UITextField& sourceField() const { return *inputs_[2]; }
  UITextView& introductionView() const { return *introduction_; }
  UIButton& uploadButton() const { return *uploadButton_; }
  bool isExporting() const { return exporting_; }
  bool hasLeft() const { return left_; }

 private:
  void addRow(UIView& area, int index, const std::string& label, bool required);
  void exportEnded(bool completed, const std::string& target);
  void exportFailed();
  void keyboardMoved(double keyboardTop, double duration);

  std::shared_ptr<ItemToUpload> item_;
  std::string webDomain_;
  int32_t uploadItemType_ = ItemToUpload::kBook;
  bool left_ = false;
  bool exporting_ = false;
  std::shared_ptr<UIScrollView> scroll_;
  std::vector<std::shared_ptr<UITextField>> inputs_;
  std::shared_ptr<UITextView> introduction_;
  std::shared_ptr<UIButton> uploadButton_;
  std::shared_ptr<ProgressHUD> hud_;
  std::shared_ptr<AVAssetExportSession> exporter_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardTokens_;
};
