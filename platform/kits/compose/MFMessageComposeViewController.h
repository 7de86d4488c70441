#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UINavigationController.h"

class ComposeFormController;
class MessageComposeSender;
class MFMessageComposeViewController;

enum MessageComposeResult {
  MessageComposeResultCancelled = 0,
  MessageComposeResultSent = 1,
  MessageComposeResultFailed = 2,
};

class MFMessageComposeViewControllerDelegate {
 public:
  virtual ~MFMessageComposeViewControllerDelegate() = default;
  // The composer is done; the delegate dismisses it.
  virtual void didFinishWithResult(MFMessageComposeViewController& controller, MessageComposeResult result) = 0;
};

// The text-message composer: the recipients and the text on one screen ("取消" and
// "发送" in its bar). "发送" hands both to the sender (the desktop: its "sms:"
// handler) and the delegate hears Sent once it took them, else Failed; "取消"
// answers Cancelled. canSendText answers whether a sender is there.
class MFMessageComposeViewController : public UINavigationController {
 public:
  static std::shared_ptr<MFMessageComposeViewController> create();
  MFMessageComposeViewController();
  ~MFMessageComposeViewController() override;

  static bool canSendText();
  static void setSender(std::shared_ptr<MessageComposeSender> sender);
  static std::shared_ptr<MessageComposeSender> sender();

  void setMessageComposeDelegate(std::weak_ptr<MFMessageComposeViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<MFMessageComposeViewControllerDelegate> messageComposeDelegate() const { return delegate_.lock(); }

  void setRecipients(const std::vector<std::string>& recipients);
  std::vector<std::string> recipients() const;
  void setBody(const std::string& body);
  std::string body() const;
  ComposeFormController* form() const { return form_.get(); }

  void send();
  void cancel();

  static constexpr const char* kTitle = "新信息";
  static constexpr const char* kToCaption = "收件人：";

 private:
  void finish(MessageComposeResult result);

  std::shared_ptr<ComposeFormController> form_;
  std::weak_ptr<MFMessageComposeViewControllerDelegate> delegate_;
  bool sending_ = false;
  bool finished_ = false;
};
