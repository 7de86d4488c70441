#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/ImagePreviewRequest.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

class LinkedTextView;
class TopicInfo;
class UIButton;
class UIControl;
class UILabel;
class UIView;
class WebAppViewController;

// The host's light reply panel for a topic page: a text row (add-image button with
// its count badge, a text area growing from 36 to 85 points, "提交") over a cover of
// the whole view and a strip of the chosen photos, which sends the reply itself.
// All of it is built hidden.
// A submitted reply reaches the page as "CLIENT_TRIGGER_REPLY_INPUT"; a reply to a
// reply carries at most 3 photos, one to the topic 9. While open the row rides on
// the keyboard; mentions ("@name", with the blanks and commas after it) are
// highlighted as typed. Photos come from the album (the multi-select picker) or the
// camera (its shot kept in the album). Main thread; the requests run on a worker
// and come back to the main queue. The praise and forward controls on the reply bar
// are `WebAppPraiseControls`.
class WebAppReplyPanel : public UITextViewDelegate,
                         public UITextFieldDelegate,
                         public ChannelBarViewDelegate,
                         public UIAlertViewDelegate,
                         public UIActionSheetDelegate,
                         public UIImagePickerControllerDelegate,
                         public AssetPickerControllerDelegate,
                         public ImagePreviewViewControllerDelegate,
                         public std::enable_shared_from_this<WebAppReplyPanel> {
 public:
  static constexpr double kTextAreaMinHeight = 36;
  static constexpr double kTextAreaMaxHeight = 85;
  static constexpr double kRowPadding = 8;
  static constexpr double kImageBarHeight = 100;
  static constexpr int64_t kTopicImageLimit = 9;
  static constexpr int64_t kSubReplyImageLimit = 3;
  static constexpr const char* kSubmitTitle = "提交";
  static constexpr const char* kPublishingText = "正在发表，请稍候！";
  static constexpr const char* kTooManyImagesText = "抱歉，评论中最多添加3张图片哦！";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kEditImagesTitle = "编辑图片";
  static constexpr const char* kAddTileImage = "discuss_item_add.png";
  static constexpr const char* kAddSubReplyFinished = "AddSubReplyFinished";
  static constexpr const char* kAddTopReplyFinished = "AddTopReplyFinished";
  static constexpr const char* kPraiseOrReplyFinished = "PraiseOrReplyFinished";
  static constexpr const char* kAlbumTitle = "照片";
  static constexpr const char* kCameraTitle = "拍照";
  static constexpr const char* kAlbumImage = "reply_add_image_album.png";
  static constexpr const char* kCameraImage = "reply_add_image_canmera.png";
  static constexpr double kKeyboardFollowSeconds = 0.35;
  static constexpr double kImagePartSeconds = 0.2;

  struct Passkey {};
  static std::shared_ptr<WebAppReplyPanel> create(const std::shared_ptr<WebAppViewController>& host);
  WebAppReplyPanel(Passkey, std::weak_ptr<WebAppViewController> host);
  ~WebAppReplyPanel() override;

  // The text area's height for its fitting height, and the row's for that.
  static double textAreaHeight(double fitting);
  static double rowHeight(double fitting) { return textAreaHeight(fitting) + kRowPadding; }
  // Photos a reply at this level may carry.
  static int64_t imageLimit(int64_t replyLevel) { return replyLevel == 0 ? kTopicImageLimit : kSubReplyImageLimit; }

  // Builds the hidden panel over the host's view.
  void createReplyComponent();

  // The bar's reply field: never edits itself, opens the panel for the topic.
  bool textFieldShouldBeginEditing(UITextField& field) override;
  void triggerReplyEvent();
  void showReplyInputView();
  void dismissReplyInputView();
  // Image mode: the keyboard goes, the photo strip (or the add tile) opens under the row.
  void showAddImgReplyView();
  // No photo yet: the album button, and the camera button when there is a camera.
  void showImageSelectBar();
  void dismissImageSelectBar();
  void resetInputComponentFrameWithScrollControl(bool scrollControl);
  void textViewDidChange(UITextView& textView) override;
  // The unsent text into the area, its mentions highlighted; the bar's hint shows it.
  void resetAtToInfoWithContent(const std::string& content);
  void setLinkStringAttributes();
  // The keyboard while the reply bar is shown (the bar's observers hand it over).
  void keyboardWillShow(const NSNotification& note);
  void keyboardWillHide(const NSNotification& note);

  // Album, camera, and the add tile's choice of the two.
  void albumButtonPressed();
  void cameraButtonPressed();
  void showSourceSheet();
  using UIAlertViewDelegate::clickedButtonAtIndex;
  void clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) override;
  void didFinishPickingAssets(AssetPickerController& picker, const std::vector<AssetPickerEntry>& result) override;
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  // A camera shot kept in the album joins the photos.
  void saveSuccToPhotoLib(const std::string& address);
  void imagePreviewDidDeleteWithIndex(int64_t index) override;

  const std::vector<std::string>& getCurrentReplyAssertUrlArray() const { return images_; }
  void setCurrentReplyAssertUrlArray(std::vector<std::string> urls);
  void setSelectedImgBarView(const std::vector<std::string>& urls);
  void didChangeChannel(int64_t index, int64_t style) override;

  void submitButtonBepressed();
  void submitReplyWords(const std::string& text, const std::string& replyId, bool needJudgeSubReplyImageCount);
  using UIActionSheetDelegate::didDismissWithButtonIndex;
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

  // --- views and state, for the bar and the tests ---
  UIControl* maskControlView() const { return maskControlView_.get(); }
  UIView* replyInputBar() const { return replyInputBar_.get(); }
  LinkedTextView* replyInputTextView() const { return replyInputTextView_.get(); }
  UILabel* replyInputPlaceholder() const { return replyInputPlaceholder_.get(); }
  UIButton* submitButton() const { return submitButton_.get(); }
  UILabel* imageCountBadge() const { return badge_.get(); }
  UIButton* addImageButton() const { return addImageButton_.get(); }
  UIButton* albumButton() const { return albumButton_.get(); }
  UIButton* cameraButton() const { return cameraButton_.get(); }
  UIView* replyImageBar() const { return replyImageBar_.get(); }
  const std::shared_ptr<UIActionSheet>& sourceSheet() const { return sourceSheet_; }
  double keyboardHeight() const { return keyboardHeight_; }
  ChannelBarView* imaeBarview() const { return imaeBarview_.get(); }
  bool isPublishing() const { return isPublishing_; }
  bool needImagePanel() const { return needImagePanel_; }
  size_t tileCount() const { return tileCount_; }
  const std::shared_ptr<UIAlertView>& imageAlert() const { return imageAlert_; }

 private:
  void finishSubmission(const std::string& replyId, int64_t level, const std::string& content,
                        const std::optional<Json>& answer);
  std::weak_ptr<WebAppViewController> host_;
  std::shared_ptr<UIControl> maskControlView_;
  std::shared_ptr<UIView> replyInputBar_;
  std::shared_ptr<LinkedTextView> replyInputTextView_;
  std::shared_ptr<UILabel> replyInputPlaceholder_;
  std::shared_ptr<UIButton> submitButton_;
  std::shared_ptr<UIButton> addImageButton_;
  std::shared_ptr<UILabel> badge_;
  std::shared_ptr<UIView> replyImageBar_;
  std::shared_ptr<UIButton> albumButton_;
  std::shared_ptr<UIButton> cameraButton_;
  std::shared_ptr<UIActionSheet> sourceSheet_;
  std::shared_ptr<ChannelBarView> imaeBarview_;
  std::shared_ptr<UIAlertView> imageAlert_;
  std::vector<std::string> images_;
  double keyboardHeight_ = 0;
  size_t tileCount_ = 0;
  bool needImagePanel_ = false;
  bool isPublishing_ = false;
  bool dismissing_ = false;
};
