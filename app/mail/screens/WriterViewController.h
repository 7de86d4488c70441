#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UIViewController.h"

class SMTPSession;
class UITextField;
class UITextView;

// The example inbox's sender: one recipient typed as text, a subject and a body
// sent as HTML from the example's own account record, over SMTP with TLS. A sent
// mail closes the screen; a failure is only logged and the screen stays.
class WriterViewController : public UIViewController {
 public:
  static constexpr const char* kTitle = "发邮件";

  WriterViewController();
  ~WriterViewController() override;

  void viewDidLoad() override;
  void sendEmail();
  void goBack();

  UITextField& reciver() const { return *reciver_; }
  UITextField& subject() const { return *subject_; }
  UITextView& mainText() const { return *mainText_; }
  // Whether the last send went out (nothing before the first answer).
  const std::optional<bool>& lastSendSucceeded() const { return lastSend_; }

 private:
  std::shared_ptr<UITextField> reciver_, subject_;
  std::shared_ptr<UITextView> mainText_;
  std::shared_ptr<SMTPSession> smtp_;
  std::optional<bool> lastSend_;
};
