#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/NetErrorTexts.h"
#include "app/widgets/QMLogoUpload.h"
#include "app/widgets/QMUploadLogoPanels.h"
#include "platform/core/Json.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"

class MessageCenterView;
class QueuedRequest;
class UIViewController;

// Both operations are optional.
class QMUploadLogoViewDelegate {
 public:
  virtual ~QMUploadLogoViewDelegate() = default;
  // The view is closing (once for every close, whatever the reason).
  virtual void dissmissQMUploadLogoView() {}
  // The upload ended: yes with the server's reply, or no with the reply or a
  // dictionary made from the transport error ("result", "errorMsg").
  virtual void didQMUploadLogoViewUploadSucced(bool success, const Json& response) {
    (void)success;
    (void)response;
  }
};

// The transparent full-screen layer through which a screen lets the user replace a
// picture shown in a circle (a head photo, a group logo) or see it full size: the
// choice sheet, the square-crop image picker, a multipart upload to the caller's
// address with its progress (QMLogoUpload), the outcome panels (QMUploadLogoPanels)
// and the delegate's reply. The view
// knows nothing of users or groups. Made with create on the calling screen's view;
// shown with show; it always removes itself, whichever way the user leaves.
class QMUploadLogoView : public UIView,
                         public UIActionSheetDelegate,
                         public UIAlertViewDelegate,
                         public UIImagePickerControllerDelegate {
 public:
  static constexpr double kJpegQuality = 0.7;
  static constexpr double kSuccessCloseDelay = 1;
  static constexpr const char* kUploadingText = "资料提交中，请稍候...";
  static constexpr const char* kSucceededText = "恭喜，头像上传成功了!";
  static constexpr const char* kFailedText = "抱歉，头像上传失败了";
  static constexpr const char* kTimedOutText = NetErrorTexts::kTimedOut;
  static constexpr const char* kConnectionErrorFormat = "连接错误：[%d]%@";
  static constexpr const char* kNoNetworkText = NetErrorTexts::kNoNetwork;
  static constexpr const char* kAlbumTitle = "相册";
  static constexpr const char* kCameraTitle = "拍照";
  static constexpr const char* kOriginalTitle = "查看原图";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kOkTitle = "确定";

  // initWithParentView: the layer and its message box go on `parentView`.
  static std::shared_ptr<QMUploadLogoView> create(UIView* parentView);
  explicit QMUploadLogoView(UIView* parentView);  // use create
  ~QMUploadLogoView() override;

  // --- the caller's settings ---
  std::shared_ptr<QMUploadLogoViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QMUploadLogoViewDelegate> delegate) { delegate_ = std::move(delegate); }
  UIViewController* parentController() const;
  void setParentController(const std::shared_ptr<UIViewController>& controller);
  bool backgroundColorHidden() const { return backgroundColorHidden_; }
  void setBackgroundColorHidden(bool hidden) { backgroundColorHidden_ = hidden; }
  bool saveOriginalImageEnabled() const { return saveOriginalImageEnabled_; }
  void setSaveOriginalImageEnabled(bool enabled) { saveOriginalImageEnabled_ = enabled; }
  void setCanUploadLogo(bool can) { canUploadLogo_ = can; }
  void setUploadURL(std::string url) { uploadURL_ = std::move(url); }
  void setCurrentLogoUrl(std::string url) { currentLogoUrl_ = std::move(url); }
  const std::string& originLogoUrl() const { return originLogoUrl_; }
  void setOriginLogoUrl(std::string url) { originLogoUrl_ = std::move(url); }
  void setCurLogoOffsetX(double x) { curLogoOffsetX_ = x; }
  void setCurLogoOffsetY(double y) { curLogoOffsetY_ = y; }
  void setCurLogoWidth(double width) { curLogoWidth_ = width; }
  void setCurLogoHeight(double height) { curLogoHeight_ = height; }
  void setCurLogoView(std::shared_ptr<UIView> view) { curLogoView_ = std::move(view); }
  void setPlaceholderImage(UIImagePtr image) { placeholderImage_ = std::move(image); }
  // How long the success panel stays (kSuccessCloseDelay unless set) and how long a
  // message shows (2 seconds unless set).
  void setSuccessCloseDelay(double seconds) { successCloseDelay_ = seconds; }
  void setMessageSeconds(double seconds) { messageSeconds_ = seconds; }

  // --- the flow ---
  void showActionSheetView();
  using UIAlertViewDelegate::clickedButtonAtIndex;
  using UIActionSheetDelegate::didDismissWithButtonIndex;
  void clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) override;
  void showPhotoGraphCamera();
  // 0 the photo album, 1 the camera.
  void selectPhotos(int source);
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override;
  void saveImageToPhotoLibrary(const UIImagePtr& image);
  void showAllowVideoAlert();
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;
  // Mode 2 is the only one: the full-size viewer.
  void showOriginalGraph(int mode);
  void enableBackGesture(bool enabled);
  void showMessage(const std::string& text);
  void showAndDismissMessage(const std::string& text);
  void dismissMessageView();
  // Starts the upload of JPEG bytes (nothing for none); a running one is silenced
  // and cancelled first.
  void uploadHeadImage(std::vector<uint8_t> jpeg);
  void uploadUserHeadSucced(const Json& reply);
  void uploadUserHeadFailed(const Json& reply);
  void uploadUserHeadError(const Json& reply);
  void closeButtondown();
  void resetFrame();
  void show();
  void close();

  // --- its parts, and for the screens' tests ---
  // The backdrop and the uploading, failure and success panels.
  QMUploadLogoPanels& panels() const { return *panels_; }
  // The running or last upload (its request is nullptr before the first and after a close).
  QMLogoUpload& upload() const { return *upload_; }
  MessageCenterView& messageBox() const { return *messageBox_; }
  UIActionSheet* actionSheet() const { return actionSheet_.get(); }

 private:
  void createSubViews();
  void createMessageView();
  void answerUpload(const QMUploadLogoOutcome& outcome);
  UIImagePtr viewerPlaceholder() const;
  std::shared_ptr<QMUploadLogoView> self();

  std::weak_ptr<UIView> parentView_;
  std::shared_ptr<MessageCenterView> messageBox_;
  std::unique_ptr<QMUploadLogoPanels> panels_;
  std::shared_ptr<QMLogoUpload> upload_;
  std::shared_ptr<UIActionSheet> actionSheet_;
  std::shared_ptr<UIAlertView> cameraAlert_;
  bool backgroundColorHidden_ = true;
  bool saveOriginalImageEnabled_ = false;
  bool canUploadLogo_ = false;
  bool closed_ = false;
  std::weak_ptr<QMUploadLogoViewDelegate> delegate_;
  std::weak_ptr<UIViewController> parentController_;
  std::string uploadURL_;
  std::string currentLogoUrl_;
  std::string originLogoUrl_;
  double curLogoOffsetY_ = 0;
  double curLogoOffsetX_ = 0;
  double successCloseDelay_ = kSuccessCloseDelay;
  double messageSeconds_ = 2;
  double curLogoWidth_ = 40;
  double curLogoHeight_ = 40;
  std::shared_ptr<UIView> curLogoView_;
  UIImagePtr placeholderImage_;
};
