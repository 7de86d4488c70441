#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/notices/data/NoticeSending.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/ReceiverInfo.h"
#include "app/notices/screens/send/NoticeReceiverRow.h"
#include "app/notices/data/NoticeReceivers.h"
#include "app/notices/screens/send/QMPssswdView.h"
#include "app/widgets/QMViewController.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITextView.h"

class Clazz;
class MessageCenterView;
class NoticeComposerFields;
class NoticeInfo;
class NoticePhotoStrip;
class ToolbarWithTitle;
class UIButton;
class UILabel;
class UIScrollView;

// What the notice and the homework composers share: the receiver row
// (`NoticeReceiverRow`, over `NoticeReceivers` with the pickers' broadcasts), the
// title and the text (`NoticeComposerFields`), the photo strip (`NoticePhotoStrip`,
// on the composers' `TopicComposerPictures`), the send (`NoticeSending`) with the
// permission password round, the cards into the receiving classes' chats, the hints
// and the device's notice cache. Each composer adds its own body under the fields
// and its own layout.
class NoticeComposerScreen : public QMViewController,
                             public UIGestureRecognizerDelegate,
                             public FinishInputPasswdProtocol {
 public:
  static constexpr const char* kPublishTitle = "发布";
  static constexpr const char* kSendingText = "正在发送通知，请稍候...";
  static constexpr const char* kFailedText = "操作失败";
  // The notice cache: one for the device, whoever is signed in.
  static constexpr const char* kCacheTitleKey = "NoticeInfoCache_title";
  static constexpr const char* kCacheContentKey = "NoticeInfoCache_content";
  static constexpr const char* kCacheImagesKey = "NoticeInfoCache_imgArray";
  static constexpr const char* kCacheReceiverKey = "NoticeInfoCache_receiver";
  // The forwarding centre's outcome.
  static constexpr const char* kTransmitSuccess = NoticeSending::kTransmitSuccess;
  static constexpr const char* kTransmitFailed = NoticeSending::kTransmitFailed;

  using Classes = NoticeReceivers::Classes;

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

  // --- For tests ---
  // The receivers and the pickers' answers (`addGroupFinished` and the others).
  NoticeReceivers& receiverLists() const { return *receivers_; }
  const std::vector<ReceiverInfo>& receivers() const { return receivers_->receivers(); }
  // The photo selection and its strip (its taps, sheet, album, camera and viewer).
  NoticePhotoStrip& photoStrip() const { return *photoStrip_; }
  bool isSending() const { return sending_; }
  bool published() const { return published_; }
  UIButton& publishButton() const { return *publishButton_; }
  UIButton& backButton() const { return *backButton_; }
  // The receiver row; none in a composer without one.
  NoticeReceiverRow* receiverRow() const { return receiverRow_.get(); }
  // The title and the text (their placeholders, the title's limit and hint).
  NoticeComposerFields& fields() const { return *fields_; }
  UITextView& titleField() const;
  UITextView& contentField() const;
  MessageCenterView& hintBox() const { return *hintBox_; }
  UIScrollView& scrollArea() const { return *scrollView_; }
  QMPssswdView* passwordDialog() const { return passwordDialog_.lock().get(); }
  ToolbarWithTitle& topBar() const { return *topBar_; }

  // Parts' events.
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;
  void qmPasswdView(QMPssswdView& view, const std::string& password) override;

 protected:
  using SendOutcome = NoticeSending::Outcome;
  using FollowUp = NoticeSending::FollowUp;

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
  void showReceivers();
  void resignAllResponder();
  void enableInput(bool on);
  void openClassPicker(bool forHomework);
  void leave();
  void flashHint(const std::string& text);
  void failedPublish(const std::string& message);

  std::shared_ptr<NoticeReceivers> receivers_;
  std::shared_ptr<NoticePhotoStrip> photoStrip_;
  std::shared_ptr<NoticeSending> sender_ = std::make_shared<NoticeSending>();
  double keyboardHeight_ = 0;
  double defaultTextHeight_;
  bool firstAppearance_ = true;
  bool published_ = false;
  bool sending_ = false;
  std::vector<NSNotificationCenter::ObserverToken> observers_;

  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UIButton> backButton_, publishButton_;
  std::shared_ptr<UIScrollView> scrollView_;
  std::shared_ptr<NoticeReceiverRow> receiverRow_;
  std::shared_ptr<NoticeComposerFields> fields_;
  std::shared_ptr<MessageCenterView> hintBox_;

 private:
  void buildTopBar();
  void buildReceiverRow();
  void buildFields();
  void buildPhotoStrip();
  void keyboardWillChange(const NSNotification& note, bool showing);
  void goDiscussPublishWithPassWd(const std::optional<std::string>& password);
  void applySendOutcome(const SendOutcome& outcome);
  void succPublish(const std::string& message);
  void startSending(const std::optional<std::string>& password);

  std::weak_ptr<QMPssswdView> passwordDialog_;
};
