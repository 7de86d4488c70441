/*
 * Declares the screen that shows a single mail and answers its message view's requests for parts.
 * Callers configure it through the setters before the view loads, because viewDidLoad reads the
 * record and the session and starts the fetch. From then on the getters follow the progress: the
 * parsed message and page text appear when the answer has been handled, and setImapMessage resets
 * the part state. The delegate hears of a deletion or a failed fetch by uid.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/mail/screens/MailPartSource.h"
#include "app/mail/screens/MailOperationDelegate.h"
#include "app/mail/data/records/MailCellInfo.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

// Forward declarations suffice, since the class only holds these types behind shared_ptr and hands
// out references or pointers.
class IMAPSession;
class ToolbarWithTitle;
class UIButton;

// One mail of the bound mailbox: its complete bytes fetched by folder and uid,
// parsed and shown in a message view for which the screen answers; the bottom
// bar deletes it (through the list) or replies to it or to all.
class MailViewerViewController : public UIViewController,
                                 public MailPartSource,
                                 public UIActionSheetDelegate {
 public:
  static constexpr const char* kFetchFailedText = "获取邮件失败.";
  static constexpr const char* kLookupFailedText = "获取邮件失败";
  // The two tags tell the bottom bar's buttons apart, so they must differ.
  static constexpr long kDeleteButtonTag = 2016032301;
  static constexpr long kReplyButtonTag = 2016032302;
  static constexpr const char* kFetchFullMessageKey = "FetchFullMessageEnabled";
  static constexpr const char* kMessageTemplate =
      "<div style=\"padding-bottom: 20px; font-family: Helvetica; font-size: 17px;\">{{HEADER}}</div><div>{{BODY}}</div>";

  MailViewerViewController();
  ~MailViewerViewController() override;

  // Once viewDidLoad runs, a record set here overwrites uid, folder, subject and sender from the
  // setters below.
  void setInfoMessage(std::shared_ptr<MailCellInfo> info) { infoMessage_ = std::move(info); }
  const std::shared_ptr<MailCellInfo>& infoMessage() const { return infoMessage_; }
  // Needed before the view loads; a session set later does not start the main fetch.
  void setImapSession(std::shared_ptr<IMAPSession> session) { imapSession_ = std::move(session); }
  void setDelegate(std::weak_ptr<MailOperationDelegate> delegate) { delegate_ = std::move(delegate); }
  void setFolderName(const std::string& folder) { folderName_ = folder; }
  void setSubject(const std::string& subject) { subject_ = subject; }
  void setFromMailBox(const std::string& mailbox) { fromMailBox_ = mailbox; }
  void setUid(int64_t uid) { uid_ = uid; }
  // Used only by obtainImapMessage, to size its lookup.
  void setMailCount(int64_t count) { mailCount_ = count; }
  int64_t uid() const { return uid_; }
  const std::string& folderName() const { return folderName_; }

  void viewDidLoad() override;

  void obtainImapMessage();
  void setImapMessage(std::optional<IMAPMessage> message);
  const std::optional<IMAPMessage>& imapMessage() const { return imapMessage_; }
  void deleteMail();
  void showReplySheet();
  void reply(bool toAll);
  void goBack();

  // The attachment template with the attachment icon's address.
  static std::string attachmentTemplate(const std::string& iconURL, const std::string& gap);
  static std::string attachmentIconURL();
  // Bytes as a JPEG of at most 500 pixels on the longer side; none for no picture.
  static std::optional<std::vector<uint8_t>> jpegPreview(const std::vector<uint8_t>& data);
  static bool isExtraPreviewable(const MailAttachmentPart& part);

  // Null until viewDidLoad has created the view.
  MailMessageView* messageView() const { return messageView_.get(); }
  const std::vector<MailAddress>& ccList() const { return cc_; }
  const std::vector<MailAddress>& toList() const { return to_; }
  // Empty until the fetched message has been handed to the view.
  const std::optional<std::string>& pageText() const { return pageText_; }
  bool isFetching() const { return fetching_; }
  // Part fetches started (one per part until it succeeds).
  int partFetchesStarted() const { return partFetches_; }
  // Both button getters dereference pointers filled in viewDidLoad, so they must not be called
  // earlier.
  UIButton& deleteButton() const { return *deleteButton_; }
  UIButton& replyButton() const { return *replyButton_; }
  // Null until a fetched message was parsed successfully.
  std::shared_ptr<const MailParsedMessage> parsedMessage() const { return parsed_; }

  // MailMessageViewDelegate.
  void MailMessageView_fetchDataForPartWithUniqueID(MailMessageView&, const std::string& uniqueID,
                                                    FetchCompletion downloadedFinished) override;

  // The reply sheet.
  void clickedButtonAtIndex(UIActionSheet&, long buttonIndex) override;

 private:
  void messageArrived(std::optional<MailError> error, std::vector<uint8_t> bytes);
  void partArrived(const std::string& uniqueID, std::optional<MailError> error, std::vector<uint8_t> bytes);

  std::shared_ptr<MailCellInfo> infoMessage_;
  std::shared_ptr<IMAPSession> imapSession_;
  // Weak, so the screen does not keep its delegate alive; it is locked anew for each call.
  std::weak_ptr<MailOperationDelegate> delegate_;
  int64_t uid_ = 0;
  std::string folderName_, subject_, fromMailBox_;
  int64_t mailCount_ = 0;
  std::shared_ptr<MailMessageView> messageView_;
  std::vector<MailAddress> cc_, to_;
  std::optional<std::string> pageText_;
  std::optional<IMAPMessage> imapMessage_;
  // Ids whose fetch was started; a request for one of them only waits.
  std::set<std::string> partsInFetch_;
  int runningFetches_ = 0;
  // Completions by part id, in the order they were asked for.
  std::map<std::string, std::vector<FetchCompletion>> waiting_;
  // Raised by setImapMessage; a part answer carrying an older number is dropped.
  long generation_ = 0;
  bool fetching_ = false;
  int partFetches_ = 0;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> deleteButton_, replyButton_;
  std::shared_ptr<UIActionSheet> sheet_;
};
