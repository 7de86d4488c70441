#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/ImagePreviewRequest.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextView.h"

class ReplyInfo;
class UIButton;
class UILabel;
class UIViewController;

// What the reply input is answering: the reply's id (empty for the page's own
// item), its level, and the reply being edited.
struct ReplyInputTarget {
  std::string replyId;
  int64_t replyLevel = 0;
  bool editing = false;
  std::shared_ptr<ReplyInfo> editedReply;
};

// The page the reply input lies over: it says what the input answers, takes the
// finished reply, and hears when the input closes.
class ReplyInputPanelHost {
 public:
  virtual ~ReplyInputPanelHost() = default;
  virtual ReplyInputTarget replyInputTarget() const = 0;
  // The screen pickers are presented from and the picture viewer is pushed over.
  virtual UIViewController* replyInputScreen() = 0;
  // A new reply: the trimmed text and the picked pictures as upload data.
  virtual void replyInputDidSubmit(const std::string& text, const std::string& replyId,
                                   const std::vector<std::vector<uint8_t>>& images) = 0;
  // An edit: also the kept pictures' addresses.
  virtual void replyInputDidSubmitEdit(const std::string& text, const std::string& replyId,
                                       const std::vector<std::vector<uint8_t>>& images,
                                       const std::vector<std::string>& keptImages) = 0;
  // The input closed (an edit ends; a page that scrolled a row up scrolls back).
  virtual void replyInputDidDismiss() = 0;
};

// The inline reply input of the note and notice pages: a text bar riding on the
// keyboard that grows with its text from 44 to 93 points, "提交", an add-image
// button with a count badge, and under it the picture panel (album and camera, or
// the strip of picked pictures with the add item, 9 pictures for an answer to the
// page's item and 3 for an answer to a reply or an edit, kept pictures of an
// edited reply counting), the sheet, the picker, the camera with its permission
// and the viewer that deletes a picture. Pictures are read and scaled off the main
// thread (TopicImages) before they are handed over. Made with create, laid over
// the host's view.
class ReplyInputPanel : public std::enable_shared_from_this<ReplyInputPanel>,
                        public UITextViewDelegate,
                        public ChannelBarViewDelegate,
                        public AssetPickerControllerDelegate,
                        public UIImagePickerControllerDelegate,
                        public UIActionSheetDelegate,
                        public ImagePreviewViewControllerDelegate {
 public:
  static constexpr const char* kSubmitTitle = "提交";
  static constexpr double kInputBarMinHeight = 44;
  static constexpr double kInputTextMinHeight = 36;
  static constexpr double kInputTextMaxHeight = 85;
  static constexpr long kAddImageButtonTag = 2015061101;
  static constexpr long kCountBadgeTag = 2015061106;
  static constexpr long kAlbumButtonTag = 2015061103;
  static constexpr long kCameraButtonTag = 2015061104;
  static constexpr long kCameraAlertTag = 2015061105;
  static constexpr const char* kAlbumTitle = "照片";
  static constexpr const char* kCameraTitle = "拍照";
  static constexpr const char* kFromAlbumTitle = "从相册选择";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kCameraAlertButton = "确定";
  static constexpr double kImagePanelHeight = 100;

  // Builds the input over `root` (hidden until shown); `placeholder` is the bar's
  // text while nothing is typed.
  static std::shared_ptr<ReplyInputPanel> create(std::weak_ptr<ReplyInputPanelHost> host, UIView& root,
                                                 const std::string& placeholder);
  ~ReplyInputPanel() override;

  // --- the text bar ---
  void showReplyInputView();
  void dismissReplyInputView();
  void resetAtToInfoWithContent(const std::string& text);
  void resetInputComponentFrameWithScrollControl(bool scrollControl);
  void setPlaceholder(const std::string& placeholder);
  void submitButtonBepressed();
  void replyInforWithWords(const std::string& text);
  void setSubmitEnabled(bool on);
  std::string getCurrentReplyString() const { return currentReplyString_; }
  void setCurrentReplyString(const std::string& text) { currentReplyString_ = text; }
  void textViewDidChange(UITextView& view) override;
  // The keyboard, watched while the page is in view.
  void addKeyBoardHeightObserver();
  void removeKeyBoardHeightObserver();
  void keyboardWillShow(const NSNotification& note);
  void keyboardWillHide(const NSNotification& note);
  CGSize keyboardSize{0, 0};
  bool isShown() const { return inputShown_; }

  // --- the pictures ---
  // 9 for an answer to the page's item, 3 for an answer to a reply and for an edit.
  int64_t replyImageLimit() const;
  std::vector<std::string>& replyAssetURLs() { return replyAssetURLs_; }
  void toggleAddImagePressed(long tag);
  void showAddImgReplyView();
  void resetInputComponentFrame();
  void showImageSelectBar();
  void dismissImageSelectBar();
  void setSelectedImgBarView(const std::vector<std::string>& picked);
  void didChangeChannel(int64_t index, int64_t style) override;
  void showActionSheetView();
  void clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) override;
  void showCanmeraView();
  void showAllowVideoAlert();
  void selectPhotos(int source);
  void btnAddImagePressed();
  void didFinishPickingAssets(AssetPickerController& picker, const std::vector<AssetPickerEntry>& result) override;
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  // The viewer's delete: a kept picture (first) or a picked one leaves the strip.
  void imagePreviewDidDeleteWithIndex(int64_t index) override;
  void resetOldSelectUrls();
  void addOldSelectUrlWithImgUrl(const std::string& imgUrl, const std::string& litUrl);
  void removeOldSelectUrlWithIndex(size_t index);
  void removeAllSelectedImageUrl();
  std::vector<std::string> arrOldSelectedImgUrl, arrOldSelectedLitUrl;
  bool needImagePanel = false;

  // --- views, for owners and tests ---
  UIView& maskControlView() const { return *maskControlView_; }
  UIView& replyInputBar() const { return *replyInputBar_; }
  UITextView& replyInputTextView() const { return *replyInputTextView_; }
  UILabel& replyInputPlaceholder() const { return *replyInputPlaceholder_; }
  UIButton& submitButton() const { return *submitButton_; }
  UIView& replyImageBar() const { return *replyImageBar_; }
  ChannelBarView& imaeBarview() const { return *imaeBarview_; }
  UIButton& albumButton() const { return *albumButton_; }
  UIButton& cameraButton() const { return *cameraButton_; }
  UILabel& countBadge() const { return *countBadge_; }
  UIActionSheet* imageSheet() const { return imageSheet_.get(); }
  UIAlertView* cameraAlert() const { return cameraAlert_.get(); }

 private:
  ReplyInputPanel(std::weak_ptr<ReplyInputPanelHost> host, std::string placeholder);
  void build(UIView& root);
  ReplyInputTarget target() const;
  void present(const std::shared_ptr<UIViewController>& screen);

  std::weak_ptr<ReplyInputPanelHost> host_;
  std::string placeholder_;
  std::shared_ptr<UIView> maskControlView_, replyInputBar_, replyImageBar_;
  std::shared_ptr<UITextView> replyInputTextView_;
  std::shared_ptr<UILabel> replyInputPlaceholder_, countBadge_;
  std::shared_ptr<UIButton> submitButton_, addImageButton_, albumButton_, cameraButton_;
  std::shared_ptr<ChannelBarView> imaeBarview_;
  std::shared_ptr<UIActionSheet> imageSheet_;
  std::shared_ptr<UIAlertView> cameraAlert_;
  std::string currentReplyString_;
  std::vector<std::string> replyAssetURLs_;
  bool inputShown_ = false;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;
};
