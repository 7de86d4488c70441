#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIViewController.h"

class IMAPSession;
class ToolbarWithTitle;
class UIButton;
class UITextField;

// Binds a mailbox of the hosted mail service to the app user: the account and
// the password are stored and proved by an IMAP login; success opens the inbox
// in this screen's place, a failure removes them again. In its settings mode
// (viewType 1) it shows the bound account and unbinds it (the header cache and
// the newest unread time stay).
class MailSettingViewController : public UIViewController, public UIAlertViewDelegate {
 public:
  static constexpr int64_t kBindingMode = 0;
  static constexpr int64_t kSettingsMode = 1;
  static constexpr long kAccountFieldTag = 1;
  static constexpr long kPasswordFieldTag = 2;
  static constexpr const char* kWrongAccountText = "您填写的帐号或密码有误，请再次尝试";
  static constexpr const char* kUnbindQuestion = "您确定要解除绑定吗?";

  MailSettingViewController();
  ~MailSettingViewController() override;

  void setViewType(int64_t type) { viewType_ = type; }
  int64_t viewType() const { return viewType_; }

  void viewDidLoad() override;

  void goWithDone();
  void claickUnbundling();
  void goBack();

  // The hint line's text: "请输入邮箱帐号和密码(目前仅支持" with the supported suffix and ")".
  static std::string hintText();

  UITextField& accountField() const { return *account_; }
  UITextField& passwordField() const { return *password_; }
  UIButton& doneButton() const { return *done_; }
  UIButton* unbindButton() const { return unbind_.get(); }
  ToolbarWithTitle& titleBar() const { return *titleBar_; }
  bool isLoggingIn() const { return loggingIn_; }

  void clickedButtonAtIndex(UIAlertView&, long buttonIndex) override;

 private:
  std::shared_ptr<UITextField> field(CGFloat top, const std::string& label, long tag);

  int64_t viewType_ = kBindingMode;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UITextField> account_, password_;
  std::shared_ptr<UIButton> done_, unbind_;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<IMAPSession> session_;
  std::shared_ptr<UIAlertView> alert_;
  bool loggingIn_ = false;
};
