#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/mail/data/records/MailCellInfo.h"
#include "platform/kits/mail/IMAPMessage.h"
#include "platform/kits/mail/MailError.h"
#include "platform/ui/TokenField.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewController.h"

class PersonInfo;
class RichTextEditor;
class SMTPSession;
class ToolbarWithTitle;
class UIButton;
class UILabel;
class UITextField;

// Writes one mail and sends it from the bound mailbox over SMTP: To and Cc as
// tokens (suggestions from the cached unit contacts), a subject, and a body: a
// text view for a new mail, the rich-text editor above the answered mail's quote
// for a reply. Every recipient must be one address without CR, LF or NUL, or the
// send fails as any other.
class MailWriterViewController : public UIViewController,
                                 public TokenFieldDelegate,
                                 public UITextFieldDelegate,
                                 public UITextViewDelegate,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public UIAlertViewDelegate {
 public:
  static constexpr int64_t kNewMail = 0;
  static constexpr int64_t kReply = 1;
  static constexpr const char* kSeparator = "---------- 原始邮件 ----------";
  static constexpr const char* kQuoteFormat = "<p><br><br><br>%s</p><br>%s";
  static constexpr const char* kEmptyQuestion = "邮件主题或正文为空，确定发送？";
  static constexpr const char* kSendingText = "正在发送，请稍候";
  static constexpr const char* kSentText = "邮件发送成功";
  static constexpr const char* kFailedText = "邮件发送失败";
  static constexpr const char* kMarkImageName = "offLine_item_selected@2x.png";

  MailWriterViewController();
  ~MailWriterViewController() override;

  void setViewType(int64_t type) { viewType_ = type; }
  int64_t viewType() const { return viewType_; }
  void setInfoMessage(std::shared_ptr<MailCellInfo> info) { infoMessage_ = std::move(info); }
  void setHistoryMailHtml(const std::string& html) { historyMailHtml_ = html; }
  const std::string& historyMailHtml() const { return historyMailHtml_; }
  void setMailcc(std::vector<MailAddress> cc) { mailcc_ = std::move(cc); }

  void viewDidLoad() override;

  // The body that is sent.
  std::string composedBody();
  void sendTapped();
  void send(const std::string& body);
  void goBack();
  void updateSendButton();
  void relayout();

  TokenField& toField() const { return *toField_; }
  TokenField& ccField() const { return *ccField_; }
  UITextField& subjectField() const { return *subjectField_; }
  UITextView* bodyView() const { return bodyView_.get(); }
  RichTextEditor* editor() const { return editor_.get(); }
  UIButton& sendButton() const { return *sendButton_; }
  UITableView& suggestionTable() const { return *suggestions_; }
  const std::vector<std::shared_ptr<PersonInfo>>& suggestionList() const { return suggestionList_; }
  const std::vector<std::string>& chosenList() const { return chosen_; }
  bool isSending() const { return sending_; }
  // The outcome of the last send (none while none ended).
  const std::optional<bool>& lastSendSucceeded() const { return lastSend_; }
  void chooseSuggestion(size_t index);

  // Token fields.
  void tokenFieldTextDidChange(TokenField&, const std::string& text) override;
  void tokenFieldDidBeginEditing(TokenField&) override;
  void tokenFieldDidEndEditing(TokenField&) override;
  std::optional<TokenFieldToken> tokenFieldTokenForText(TokenField&, const std::string& text) override;
  void tokenFieldDidAddToken(TokenField&, const TokenFieldToken&) override;
  void tokenFieldDidRemoveToken(TokenField&, const TokenFieldToken&) override;
  void tokenFieldDidChangeHeight(TokenField&, CGFloat height) override;
  // Subject and body.
  void textViewDidChange(UITextView&) override;
  // Suggestions.
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void scrollViewWillBeginDragging(UIScrollView&) override;
  // The empty-subject question.
  void clickedButtonAtIndex(UIAlertView&, long buttonIndex) override;

 private:
  std::weak_ptr<MailWriterViewController> weakSelf();
  std::shared_ptr<TokenField> makeTokenField(CGFloat top, const std::string& name);
  void sendFinished(std::optional<MailError> error);

  int64_t viewType_ = kNewMail;
  std::shared_ptr<MailCellInfo> infoMessage_;
  std::string historyMailHtml_;
  std::vector<MailAddress> mailcc_;
  std::string subject_, fromMailBox_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> sendButton_;
  std::shared_ptr<UIScrollView> scroll_;
  std::shared_ptr<TokenField> toField_, ccField_;
  std::shared_ptr<UIView> subjectRow_;
  std::shared_ptr<UILabel> subjectLabel_;
  std::shared_ptr<UITextField> subjectField_;
  std::shared_ptr<UITextView> bodyView_;
  std::shared_ptr<RichTextEditor> editor_;
  std::shared_ptr<UITableView> suggestions_;
  std::vector<std::shared_ptr<PersonInfo>> suggestionList_;
  std::vector<std::string> chosen_;
  std::string chosenSuggestion_;
  std::string pendingBody_;
  std::shared_ptr<SMTPSession> smtp_;
  std::shared_ptr<UIAlertView> alert_;
  bool sending_ = false;
  std::optional<bool> lastSend_;
};
