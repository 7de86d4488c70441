#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/contest/screens/ContestUploadPanels.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/net/QueuedRequestDelegate.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIView.h"

class ContactTextField;
class ContestContactFields;
class ContestPicturePick;
class ContestProfileDialog;
class ContestShareTo;
class MessageCenterView;
class QueuedRequest;
class UIButton;
class UILabel;
class UIScrollView;
class UIViewController;
class downloadingProgressView;

// What the page that holds the form does for it.
class PublishPhotoViewDelegate {
 public:
  virtual ~PublishPhotoViewDelegate() = default;
  virtual void setSubmitButtonEnabled(bool enabled) = 0;
  // An entry was accepted: the page reloads the user's works.
  virtual void showMyWorks() = 0;
};

// The contest's submission form: an optional picture from the album or the camera,
// up to 300 characters of text and the contact data of the user's profile (shown,
// not editable). The owner's submit button starts the checks, the permission
// request and the multipart upload, which end on a result panel over the dimmed
// page. Besides it the view carries a share-to list of the bound share accounts
// with the posting of an accepted entry, and the complete-profile dialog; the live
// form mounts neither. Main thread only.
class PublishPhotoView : public UIView,
                         public UITextViewDelegate,
                         public UIGestureRecognizerDelegate,
                         public QueuedRequestDelegate {
  struct Passkey {};

 public:
  static constexpr size_t kMaxTextLength = 300;
  static constexpr CGFloat kContentHeight = 520;
  static constexpr double kUploadTimeout = 20;

  static constexpr const char* kPlaceholderText = "说说我的图书馆";
  static constexpr const char* kRemainingFormat = "%d字";

  static constexpr const char* kNothingText = "请输入要发表的内容和图片!";
  static constexpr const char* kNoNameText = "亲，留下您的大名吧";
  static constexpr const char* kNoDepartmentText = "亲，需要填写您的所在院系哦";
  static constexpr const char* kNoPhoneText = "亲，留下您的电话吧";
  static constexpr const char* kBadPhoneText = "亲，请核对电话号码是否正确";
  static constexpr const char* kBadMailText = "亲，您的邮箱格式不对呀!";

  static constexpr const char* kSuccessFormat = "作品%@上传成功，现已进入审核状态，请注意查收短信。";
  static constexpr const char* kTooLargeText = "文件过大，请修改后上传！";
  static constexpr const char* kUploadNoReplyText = "发表失败，请检查网络连接。";
  static constexpr const char* kPermissionNoReplyText = "连接服务器失败，请检查网络连接!";
  static constexpr const char* kCancelledText = "提交操作已取消";
  static constexpr const char* kPictureFileName = "eb_post_image.png";
  static constexpr const char* kPictureContentType = "image/png";


  static std::shared_ptr<PublishPhotoView> create(CGRect frame);
  PublishPhotoView(Passkey, CGRect frame);
  ~PublishPhotoView() override;

  // The first failing check of a submission, in order, or nothing.
  static std::optional<std::string> failedCheck(const std::string& text, bool hasPicture, const std::string& name,
                                                const std::string& department, const std::string& phone,
                                                const std::string& mail);
  static bool isPhoneNumber(const std::string& text);
  static bool isMailAddress(const std::string& text);
  // Whether an edit of a text of `length` units that puts `replacement` in place is
  // taken (the replaced range is not counted).
  static bool acceptsEdit(size_t length, const std::string& replacement);

  // The share-to section's builder (the form itself does not call it).
  void createShareToMicroBlog();

  void dealTap();
  void submitButtonDown();
  void checkWhetherCanUpload();
  void uploadMyWorks();
  void closeButtondown(const UIView& sender);
  void showMyWorks();
  void showMessage(const std::string& text);
  // Offered for other owners; the contest does not use them.
  void dismissMessageView();
  void dismissMessageViewAfterDelay(double seconds);
  void goBack();
  UIViewController* traverseResponderChainForUIViewController() const;

  // The share-to section: its list of accounts and the posts.
  ContestShareTo& shareTo() const { return *shareTo_; }
  // Posts the submitted entry's text (the typed one before a submission) and its
  // uploaded picture to the switched-on accounts.
  void sentWeibo();

  // Complete-profile dialog.
  void showUserCompleteInforView();

  std::shared_ptr<PublishPhotoViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PublishPhotoViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Parts, for the owner and tests.
  UIScrollView& scrollView() const { return *scrollView_; }
  // The picture: the add button, the sheet, the picker and the kept JPEG.
  ContestPicturePick& picture() const { return *picture_; }
  UITextView& textView() const { return *textView_; }
  UILabel& placeholderLabel() const { return *placeholder_; }
  UILabel& remainingLabel() const { return *remaining_; }
  // The contact data of the user's profile.
  ContestContactFields& contact() const { return *contact_; }
  MessageCenterView& messageView() const { return *messageView_; }
  // The result overlay (the backdrop, the three panels, the progress).
  ContestUploadPanels& panels() { return panels_; }
  bool isRequesting() const { return permissionRequest_ != nullptr || uploadRequest_ != nullptr; }
  const std::string& uploadedImageUrl() const { return uploadedImageUrl_; }
  const std::string& trimmedPhone() const { return trimmedPhone_; }
  // The complete-profile dialog (its submit and cancel, the kept code).
  ContestProfileDialog& profileDialog() const { return *profileDialog_; }

  // Text view, inputs, tap.
  void textViewDidBeginEditing(UITextView& view) override;
  void textViewDidEndEditing(UITextView& view) override;
  bool shouldChangeTextInRange(UITextView& view, NSRange range, const std::string& replacement) override;
  void textViewDidChange(UITextView& view) override;
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

  // The two requests.
  void requestFinished(QueuedRequest& request) override;
  void requestFailed(QueuedRequest& request) override;


 private:
  void build();
  void buildShareTo();
  void buildPicture();
  void buildProfileDialog();
  void createScrollView();
  void createMoveView();
  void createTextView();
  void createMessageView();
  void addKetBoardHeightObserver();
  void keyboardWillShow(const NSNotification& note);
  void keyboardWillHide(const NSNotification& note);
  void resignInputs();
  void cancelRequests();
  void setOwnerSubmitEnabled(bool enabled);
  void permissionAnswered(const std::string& body);
  void uploadAnswered(const std::string& body);
  std::shared_ptr<PublishPhotoView> self();

  std::weak_ptr<PublishPhotoViewDelegate> delegate_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<ContestPicturePick> picture_;
  std::shared_ptr<UIView> moveView_;
  std::shared_ptr<UITextView> textView_;
  std::shared_ptr<UILabel> placeholder_;
  std::shared_ptr<UILabel> remaining_;
  std::shared_ptr<ContestContactFields> contact_;
  std::shared_ptr<MessageCenterView> messageView_;
  ContestUploadPanels panels_;
  std::shared_ptr<QueuedRequest> permissionRequest_;
  std::shared_ptr<QueuedRequest> uploadRequest_;
  std::string trimmedMail_, trimmedName_, trimmedDepartment_, trimmedPhone_;
  std::string submittedText_;
  std::vector<NSNotificationCenter::ObserverToken> keyboardObservers_;

  std::shared_ptr<ContestShareTo> shareTo_;
  std::string uploadedImageUrl_;

  std::shared_ptr<ContestProfileDialog> profileDialog_;
};
