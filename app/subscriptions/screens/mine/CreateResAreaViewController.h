#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewController.h"

class MessageView;
class QMResInfo;
class ToolbarWithTitle;
class UIButton;
class UIImageView;
class UILabel;

// The opener of the publish screen. The screen itself never calls it.
class CreateResAreaViewDelegate {
 public:
  virtual ~CreateResAreaViewDelegate() = default;
  virtual void didTriggerPublicResAresEventWithObject(const std::shared_ptr<QMResInfo>& res) { (void)res; }
};

// "发布域": sends one of the user's folders, with an optional round logo, to the
// administrators' review as a public resource area named after the folder. Made by
// the registry name "CreateResAreaViewController" with the folder's "resUID",
// "cateIdStr" and "resJsonContent".
class CreateResAreaViewController : public UIViewController,
                                    public UIActionSheetDelegate,
                                    public UIAlertViewDelegate,
                                    public UIImagePickerControllerDelegate {
 public:
  static constexpr const char* kScreenName = "CreateResAreaViewController";
  static constexpr const char* kTitle = "发布域";
  static constexpr const char* kPath = "/apis/circle/createCircle.jspx";
  static constexpr const char* kReviewText = "您的发布信息将提交至管理员审核\n审核通过后即可在域市场检索及订阅";
  static constexpr const char* kSubmittingText = "提交中，请稍候...";
  static constexpr const char* kSucceededText = "发布域成功！";
  static constexpr const char* kFailedText = "发布域失败！";
  static constexpr const char* kRowText = "上传域图标";
  static constexpr const char* kPlaceholderLogo = "res_upload_image.png";
  static constexpr double kJpegQuality = 0.7;
  static constexpr double kCloseDelay = 0.4;
  static constexpr double kMinSide = 180;
  static constexpr double kMaxSide = 1024;

  static std::shared_ptr<CreateResAreaViewController> create();
  static void install();
  CreateResAreaViewController();

  const std::shared_ptr<QMResInfo>& resInfo() const { return resInfo_; }
  void setResInfo(std::shared_ptr<QMResInfo> res) { resInfo_ = std::move(res); }
  std::shared_ptr<CreateResAreaViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CreateResAreaViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::vector<uint8_t>& postImageData() const { return postImageData_; }

  // The logo as it is sent: the centred square of the picture, scaled into
  // 180...1024 pixels a side, as JPEG of quality 0.7 (empty when it cannot be encoded).
  static std::vector<uint8_t> logoData(const UIImagePtr& picture);
  // How a publish reply reads: the toast, and whether the screen closes.
  struct Outcome {
    bool published = false;
    std::string text;
  };
  static Outcome readReply(const std::optional<Json>& reply);

  void viewDidLoad() override;
  void triggerGoBack();
  void triggerConfirmEvent();
  void submitToServer();
  void chooseLogo();
  bool isSubmitting() const { return submitting_; }

  ToolbarWithTitle* titleBar() const { return toolbar_.get(); }
  UIButton* confirmButton() const { return confirmBtn_.get(); }
  UIButton* logoRowButton() const { return rowBtn_.get(); }
  UIImageView* logoPreview() const { return imgageLogo_.get(); }
  MessageView* messageView() const { return messageView_.get(); }
  UIActionSheet* actionSheet() const { return actionSheet_.get(); }
  UIAlertView* alert() const { return alert_.get(); }

  // The sheet answers when tapped, the review alert once it is gone.
  using UIAlertViewDelegate::clickedButtonAtIndex;
  using UIActionSheetDelegate::didDismissWithButtonIndex;
  void clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) override;
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override;

 private:
  std::shared_ptr<CreateResAreaViewController> self();
  void openPicker(UIImagePickerControllerSourceType source);
  void openCamera();
  void published(const Outcome& outcome);

  std::shared_ptr<QMResInfo> resInfo_;
  std::weak_ptr<CreateResAreaViewDelegate> delegate_;
  std::vector<uint8_t> postImageData_;
  bool submitting_ = false;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIButton> backBtn_;
  std::shared_ptr<UIButton> confirmBtn_;
  std::shared_ptr<UIButton> rowBtn_;
  std::shared_ptr<UIImageView> imgageLogo_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIActionSheet> actionSheet_;
  std::shared_ptr<UIAlertView> alert_;
};
