#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/compose/MailDraft.h"
#include "platform/ui/UINavigationController.h"

class ComposeFormController;
class MailComposeSender;
class MFMailComposeViewController;
struct NSError;

enum MFMailComposeResult {
  MFMailComposeResultCancelled = 0,
  MFMailComposeResultSaved = 1,
  MFMailComposeResultSent = 2,
  MFMailComposeResultFailed = 3,
};

class MFMailComposeViewControllerDelegate {
 public:
  virtual ~MFMailComposeViewControllerDelegate() = default;
  // The composer is done; the delegate dismisses it. `error` is set for a failure.
  virtual void didFinishWithResult(MFMailComposeViewController& controller, MFMailComposeResult result,
                                   const NSError* error) = 0;
};

// The mail composer: a navigation stack of one screen with the recipient, copy and
// subject fields and the body ("取消" and "发送" in its bar). The caller fills it
// before presenting it. "发送" builds the mail with GMime (MimeMail) and hands it to
// the sender (the desktop: xdg-email); the delegate hears Sent once the sender has
// taken it, Failed (with the reason) otherwise; "取消" answers Cancelled. A
// recipient that is not one plain address is refused with an alert and nothing is
// sent. canSendMail answers whether a sender is there.
class MFMailComposeViewController : public UINavigationController {
 public:
  static std::shared_ptr<MFMailComposeViewController> create();
  MFMailComposeViewController();
  ~MFMailComposeViewController() override;

  static bool canSendMail();
  // The sender of every composer (the desktop's unless set).
  static void setSender(std::shared_ptr<MailComposeSender> sender);
  static std::shared_ptr<MailComposeSender> sender();

  void setMailComposeDelegate(std::weak_ptr<MFMailComposeViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<MFMailComposeViewControllerDelegate> mailComposeDelegate() const { return delegate_.lock(); }

  void setSubject(const std::string& subject);
  void setToRecipients(const std::vector<std::string>& recipients);
  void setCcRecipients(const std::vector<std::string>& recipients);
  void setBccRecipients(const std::vector<std::string>& recipients);
  void setMessageBody(const std::string& body, bool isHTML);
  void addAttachmentData(const std::vector<uint8_t>& data, const std::string& mimeType, const std::string& fileName);

  // The mail as the screen holds it now (fields as typed).
  MailDraft draft() const;
  ComposeFormController* form() const { return form_.get(); }

  // The bar's two actions.
  void send();
  void cancel();

  static constexpr const char* kTitle = "新邮件";
  static constexpr const char* kToCaption = "收件人：";
  static constexpr const char* kCcCaption = "抄送：";
  static constexpr const char* kSubjectCaption = "主题：";
  static constexpr const char* kBadAddressText = "邮件地址无效";
  static constexpr int kErrorCode = 1;

 private:
  void finish(MFMailComposeResult result, const std::string& error);

  std::shared_ptr<ComposeFormController> form_;
  std::weak_ptr<MFMailComposeViewControllerDelegate> delegate_;
  MailDraft draft_;
  bool sending_ = false;
  bool finished_ = false;
};

// Splits a typed list of addresses at commas, semicolons (either width) and blanks.
std::vector<std::string> ComposeAddressList(const std::string& text);
std::string ComposeAddressText(const std::vector<std::string>& addresses);
