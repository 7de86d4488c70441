#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/widgets/MessageView.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

class UIButton;
class UILabel;
class loginInputView;

// "设置密码" (event type 200: the new password twice) or "修改密码" (300: the old
// password, then the new one twice): one plain GET of the password server's
// "/api/renew-pwd" with the passwords as hex DES under the renew-password key of
// the settings. Nothing is stored on the device.
class UserPswdViewController : public UIViewController, public MessageViewDelegate {
 public:
  static constexpr int64_t kSetPassword = 200;
  static constexpr int64_t kChangePassword = 300;
  static constexpr const char* kRenewPath = "/api/renew-pwd";
  static constexpr const char* kPasswordHostKey = "passwordHost";
  static constexpr CGFloat kRowHeight = 44;

  int64_t eventType() const { return eventType_; }
  void setEventType(int64_t type) { eventType_ = type; }

  loginInputView* oldPasswordField() const { return oldField_.get(); }
  loginInputView* newPasswordField() const { return newField_.get(); }
  loginInputView* confirmField() const { return confirmField_.get(); }
  UIButton* submitButton() const { return submitButton_.get(); }
  MessageView* messageView() const { return messageView_.get(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The first fault of the typed passwords ("" when there is none), in the
  // order the form checks them.
  std::string validationMessage() const;
  void triggerSubmitEvent();
  void setupOrChangePswd();
  void triggerGoBack();
  void tapToCancel() override {}

  // The request's address for the user's login name and the trimmed passwords
  // (`oldPassword` empty: none is sent); "" when a key or cipher is missing.
  static std::string renewPasswordUrl(const std::string& name, const std::string& newPassword,
                                      const std::string& oldPassword);

 private:
  std::shared_ptr<UserPswdViewController> self();
  std::shared_ptr<loginInputView> makeRow(CGFloat top, const std::string& label);
  void replyArrived(int statusCode, const std::string& body);
  void showAlert(const std::string& message);

  int64_t eventType_ = kSetPassword;
  bool hasLeft_ = false;
  std::shared_ptr<loginInputView> oldField_;
  std::shared_ptr<loginInputView> newField_;
  std::shared_ptr<loginInputView> confirmField_;
  std::shared_ptr<UIButton> submitButton_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIAlertView> alert_;
};
