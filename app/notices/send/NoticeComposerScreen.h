#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/records/ImagePreviewRequest.h"
#include "app/group/widgets/ImageBarView.h"
#include "app/notices/NotificationAPI.h"
#include "app/notices/records/ReceiverInfo.h"
#include "app/notices/send/QMPssswdView.h"
#include "app/notices/send/ReceiverBarView.h"
#include "app/widgets/AssetPicker/AssetPickerController.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITextView.h"

class Clazz;
class DepartmentInfo;
class GroupInfo;
class MessageCenterView;
class NoticeInfo;
class PersonInfo;
class Student;
class ToolbarWithTitle;
class UIButton;
class UILabel;
class UIScrollView;

// What the notice and the homework composers share: the receiver row with the
// pickers' broadcasts and the six source lists, the title (at most 128 UTF-16
// units, cut on a code point) and the text, the photo strip with the album, the
// camera and the preview, the send on a thread of its own with the permission
// password round (the six digits go along once and are kept nowhere), the cards
// into the receiving classes' chats, the hints and the device's notice cache.
// Each composer adds its own body under the fields and its own layout.
class NoticeComposerScreen : public QMViewController,
                             public UITextViewDelegate,
                             public ReciverBarViewDelegate,
                             public ImageBarViewDelegate,
                             public ImagePreviewViewControllerDelegate,
                             public AssetPickerControllerDelegate,
                             public UIImagePickerControllerDelegate,
                             public UIActionSheetDelegate,
                             public UIAlertViewDelegate,
                             public UIGestureRecognizerDelegate,
                             public FinishInputPasswdProtocol {
 public:
  static constexpr const char* kPublishTitle = "发布";
  static constexpr const char* kReceiverLabel = "收件人";
  static constexpr const char* kDoneTitle = "完成";
  static constexpr const char* kTitlePlaceholder = "标题";
  static constexpr const char* kContentPlaceholder = "说点什么...";
  static constexpr const char* kAddPhotosHint = "添加图片";
  static constexpr const char* kTitleTooLong = "亲，话题名太长了！\n精彩内容请发到下面吧！";
  static constexpr const char* kSendingText = "正在发送通知，请稍候...";
  static constexpr const char* kFailedText = "操作失败";
  static constexpr const char* kCameraChoice = "拍照";
  static constexpr const char* kAlbumChoice = "从相册选择";
  static constexpr const char* kAddImage = "group_add_member.png";
  static constexpr const char* kAddPhotoTile = "discuss_item_add.png";
  static constexpr size_t kTitleLimit = 128;
  static constexpr size_t kPhotoLimit = 9;
  static constexpr long kReceiverBarTag = 2015062004;
  // The notice cache: one for the device, whoever is signed in.
  static constexpr const char* kCacheTitleKey = "NoticeInfoCache_title";
  static constexpr const char* kCacheContentKey = "NoticeInfoCache_content";
  static constexpr const char* kCacheImagesKey = "NoticeInfoCache_imgArray";
  static constexpr const char* kCacheReceiverKey = "NoticeInfoCache_receiver";
  // The forwarding centre's outcome.
  static constexpr const char* kTransmitSuccess = "TransmitDataSuccessNotification";
  static constexpr const char* kTransmitFailed = "TransmitDataFailedNotification";

  using Groups = std::vector<std::shared_ptr<GroupInfo>>;
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Departments = std::vector<std::shared_ptr<DepartmentInfo>>;
  using Classes = std::vector<std::shared_ptr<Clazz>>;
  using Students = std::vector<std::shared_ptr<Student>>;

  NoticeComposerScreen();
  ~NoticeComposerScreen() override;

  // --- Entry properties (before the view loads) ---
  Classes clazzList;
  std::string courseID;
  Json attachment;  // the attached items sent with the notice; null or a list
  int64_t tag = -1;
  bool unFetchCache = false;
  std::string bbsId;

  // Loads the view first, then replaces the receivers (persons also join the
  // person source list); nothing for no list.
  void setReceiverWithArray(const std::optional<std::vector<ReceiverInfo>>& receivers);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // --- Actions ---
  void publishAction();
  virtual void toAddMember() = 0;
  void backAction();
  bool canDiscuss() const;
  void saveNoticeInfoCache();
  void lastNoticeInfoCacheData();
  void deleteNoticeInfoCache();
  void ShowPasswdView(int64_t error);
  std::string getTransmitSourceId() const;
  // The pickers' answers (the payload of each notification).
  void addReceiverFinished(const NSNotification& note);
  void addGroupFinished(const NSNotification& note);
  void addPersonFinished(const NSNotification& note);
  void addClassFinished(const NSNotification& note);

  // --- For tests ---
  const std::vector<ReceiverInfo>& receivers() const { return receivers_; }
  const std::vector<std::string>& photos() const { return photos_; }
  void setPhotos(std::vector<std::string> assetURLs);
  const Groups& sourceGroups() const { return groups_; }
  const Persons& sourceGroupPersons() const { return groupPersons_; }
  const Persons& sourcePersons() const { return persons_; }
  const Departments& sourceDepartments() const { return departments_; }
  const Classes& sourceClasses() const { return classes_; }
  const Students& sourceClassPersons() const { return classPersons_; }
  bool isSending() const { return sending_; }
  bool published() const { return published_; }
  UIButton& publishButton() const { return *publishButton_; }
  UIButton& backButton() const { return *backButton_; }
  UIButton* addButton() const { return addButton_.get(); }
  UIButton* doneButton() const { return doneButton_.get(); }
  ReceiverBarView* receiverBar() const { return receiverBar_.get(); }
  UITextView& titleField() const { return *titleField_; }
  UITextView& contentField() const { return *contentField_; }
  UILabel& titlePlaceholder() const { return *titlePlaceholder_; }
  UILabel& contentPlaceholder() const { return *contentPlaceholder_; }
  ImageBarView* imageBar() const { return imageBar_.get(); }
  MessageCenterView& hintBox() const { return *hintBox_; }
  MessageCenterView& titleHintBox() const { return *titleHintBox_; }
  UIScrollView& scrollArea() const { return *scrollView_; }
  UIActionSheet* sourceSheet() const { return sourceSheet_.get(); }
  QMPssswdView* passwordDialog() const { return passwordDialog_.lock().get(); }
  ToolbarWithTitle& topBar() const { return *topBar_; }

  // Parts' events.
  bool shouldChangeTextInRange(UITextView& view, NSRange range, const std::string& text) override;
  void textViewDidChange(UITextView& view) override;
  void didDelete(int64_t index) override;
  void didEidt(bool edit) override;
  void didChangeChannelR(int64_t, int64_t) override {}
  bool answersDidRowChange() const override { return true; }
  void didRowChangeR(int64_t change, int64_t style) override;
  void didSelectItemAtIndex(int64_t index, int64_t style) override;
  void didRowChange(int64_t change, int64_t style) override;
  void didDeleteItemAtIndex(int64_t index, int64_t style) override;
  void didLongPressGestureRecognizerWillBeginWithBarViewStyle(int64_t style) override;
  void imagePreviewDidDeleteWithIndex(int64_t index) override;
  void didFinishPickingAssets(AssetPickerController& picker, const std::vector<AssetPickerEntry>& result) override;
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override;
  void clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;
  void qmPasswdView(QMPssswdView& view, const std::string& password) override;

 protected:
  // What one send brought back, for the main thread.
  struct SendOutcome {
    bool answered = false;
    int64_t result = 0;
    std::string msg, errorMsg;
    std::vector<std::string> remainingPhotos;
    bool photosChanged = false;
    std::shared_ptr<NoticeInfo> notice;
    // The accepted notice's follow-up work was refused: the service's text.
    std::optional<std::string> followUpRefusal;
  };
  // Work after an accepted notice, on the sending thread, with the receivers'
  // fields: nothing when it went through, else the text to show.
  using FollowUp = std::function<std::optional<std::string>(const ReceiverFields& fields)>;

  // --- What each composer gives ---
  virtual std::string screenTitle() const = 0;
  virtual bool hasReceiverRow() const { return true; }
  // What goes under the fields (the photo strip, cards, bars), built in order.
  virtual void buildBody() = 0;
  // The layout after every change; `layoutFields` places the rows above the body.
  virtual void resetScrollViewSize() = 0;
  // The composer's own arguments of the notice, on the main thread.
  virtual void fillSendRequest(NotificationAPI::SendRequest& request) const = 0;
  virtual FollowUp followUpWork() const { return nullptr; }
  // The tag a class chat's notice card carries ("" keeps the notice's own).
  virtual std::string chatCardTag() const { return ""; }
  // After an accepted send, before the success hint and the close.
  virtual void didPublish(const SendOutcome&) {}
  virtual void refreshPublishButton();
  // Whether this composer reads and writes the notice cache at all.
  virtual bool keepsNoticeCache() const { return true; }

  std::shared_ptr<NoticeComposerScreen> self();
  // The receiver row, the title and the text placed from the top, the text at
  // least as high as `leastContentHeight` answers for its top; the text's bottom.
  double layoutFields(const std::function<double(double contentTop)>& leastContentHeight);
  void buildImageBar();
  void placeTitleHintBox(double scrollHeight);
  void showReceivers();
  void resignAllResponder();
  void enableInput(bool on);
  void setSelectedImgBarView();
  void showActionSheetView();
  void openClassPicker(bool forHomework);
  void leave();
  void flashHint(const std::string& text);
  void failedPublish(const std::string& message);

  std::vector<ReceiverInfo> receivers_;
  Groups groups_;
  Persons groupPersons_;
  Persons persons_;
  Departments departments_;
  Classes classes_;
  Students classPersons_;
  std::vector<std::string> photos_;
  double keyboardHeight_ = 0;
  double defaultTextHeight_;
  bool firstAppearance_ = true;
  bool published_ = false;
  bool sending_ = false;
  // The notice went out but the work that follows it was refused: the next send
  // retries that work only (with the receivers of then), never the notice again.
  std::optional<SendOutcome> noticeAwaitingFollowUp_;
  std::optional<ReceiverFields> followUpFields_;
  bool titleHintShowing_ = false;
  std::vector<NSNotificationCenter::ObserverToken> observers_;

  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UIButton> backButton_, publishButton_, addButton_, doneButton_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<UILabel> receiverLabel_;
  std::shared_ptr<ReceiverBarView> receiverBar_;
  std::shared_ptr<UIView> separator1_, separator2_;
  std::shared_ptr<UITextView> titleField_, contentField_;
  std::shared_ptr<UILabel> titlePlaceholder_, contentPlaceholder_;
  std::shared_ptr<ImageBarView> imageBar_;
  std::shared_ptr<UIImage> addTile_;
  std::shared_ptr<MessageCenterView> titleHintBox_, hintBox_;

 private:
  void buildTopBar();
  void buildReceiverRow();
  void buildFields();
  void observePickers();
  void keyboardWillChange(const NSNotification& note, bool showing);
  void showTitleTooLong();
  void removePhotoAtIndex(int64_t index);
  void openCamera();
  void showImagePreviewView(int64_t index);
  void goDiscussPublishWithPassWd(const std::optional<std::string>& password);
  void applySendOutcome(const SendOutcome& outcome);
  void retryFollowUp();
  void succPublish(const std::string& message);
  void broadcastOutcome(bool success, const std::string& message);
  void startSending(const std::optional<std::string>& password);

  std::shared_ptr<UIActionSheet> sourceSheet_;
  std::shared_ptr<UIAlertView> cameraAlert_;
  std::weak_ptr<QMPssswdView> passwordDialog_;

 public:
  // After a success, on the main thread: into the chat of every class receiver
  // that has one, the notice's forwarding card, or with `cardTag` the notice's own
  // card under that tag (a homework's card, whatever it carries).
  static void push2CourseGroupChat(const std::vector<ReceiverInfo>& receivers, const NoticeInfo& notice,
                                   const std::string& cardTag = "");
};
