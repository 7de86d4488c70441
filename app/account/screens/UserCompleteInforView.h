#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/account/screens/AccountDialogView.h"
#include "app/account/data/CompleteInforPanel.h"
#include "platform/ui/UIViewController.h"

class NSTimer;
class UIButton;
class UILabel;
class loginInputView;

// The complete-your-profile dialog, in four panel types: 0 phone, e-mail and SMS
// code; 1 a phone number verified by an SMS code; 2 the e-mail address for
// document delivery with an image code; 3 the user's name. It checks what was
// typed and hands it to its delegate; it sends nothing itself but the SMS
// request (whose outcome it ignores: the 60-second countdown starts anyway) and
// the code image's request. The opener adds it, fades it in and removes it. Its
// answers go to the shell's CompleteInforDelegate.
class UserCompleteInforView : public AccountDialogView {
 public:
  static constexpr int kCountdownSeconds = 60;
  static constexpr const char* kSmsPath = "/apis/user/sendCheckCode.jspx";
  static constexpr const char* kCodeImagePath = "/vImage.jsp?border=no&mobile=3g";
  static constexpr const char* kLibraryWebHostKey = "libraryWebHost";

  static std::shared_ptr<UserCompleteInforView> initWithFrame(CGRect frame, int panelType);
  UserCompleteInforView(CGRect frame, int panelType);
  ~UserCompleteInforView() override;

  int panelType() const { return panelType_; }
  static CGFloat panelHeight(int panelType) { return panelType == 0 ? 204 : 164; }

  void setPhoneNumber(const std::string& phone);
  // A non-empty address goes into the e-mail field, which then stays disabled and
  // grey; an empty one changes nothing.
  void setMailAddress(const std::string& address);
  void setUserRealName(const std::string& name);
  // Empties the image code and loads a new code image.
  void resetVerifyInput();

  void submitButtonBePressed();
  void cancelButtonBePressed();
  void smsButtonBePressed();
  void loadCodeImage();

  std::shared_ptr<CompleteInforDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CompleteInforDelegate> delegate) { delegate_ = std::move(delegate); }

  loginInputView* phoneField() const { return phoneField_.get(); }
  loginInputView* mailField() const { return mailField_.get(); }
  loginInputView* nameField() const { return nameField_.get(); }
  loginInputView* smsCodeField() const { return smsCodeField_.get(); }
  loginInputView* imageCodeField() const { return imageCodeField_.get(); }
  UIButton* smsButton() const { return smsButton_.get(); }
  UILabel* countdownLabel() const { return countdownLabel_.get(); }
  UIButton* imageCodeButton() const { return imageCodeButton_.get(); }
  UIButton* submitButton() const { return submitButton_.get(); }
  UIButton* cancelButton() const { return cancelButton_.get(); }
  bool isCountingDown() const { return timer_ != nullptr; }

  // The checks of the phone ("1" and ten more digits) and e-mail patterns, on the
  // text as typed.
  static bool isPhoneNumber(const std::string& text);
  static bool isMailAddress(const std::string& text);

 private:
  std::shared_ptr<loginInputView> addRow(CGFloat top, CGFloat width, const std::string& label);
  void buildSmsRow(CGFloat top);
  void buildImageCodeRow(CGFloat top);
  void startCountdown();
  void countdownTick();
  void stopCountdown();
  bool refuse(loginInputView* field, const std::string& message);

  int panelType_;
  std::shared_ptr<loginInputView> phoneField_;
  std::shared_ptr<loginInputView> mailField_;
  std::shared_ptr<loginInputView> nameField_;
  std::shared_ptr<loginInputView> smsCodeField_;
  std::shared_ptr<loginInputView> imageCodeField_;
  std::shared_ptr<UIButton> smsButton_;
  std::shared_ptr<UILabel> countdownLabel_;
  std::shared_ptr<UIButton> imageCodeButton_;
  std::shared_ptr<UIButton> submitButton_;
  std::shared_ptr<UIButton> cancelButton_;
  std::shared_ptr<NSTimer> timer_;
  bool countdownStart_ = false;
  double targetMoment_ = 0;
  std::weak_ptr<CompleteInforDelegate> delegate_;
};

// The dialog as the screen registry makes it for the root ("UserCompleteInforView",
// {"panelType": n}): a controller whose view is the dialog, over the screen's bounds.
class UserCompleteInforScreen : public UIViewController, public CompleteInforPanel {
 public:
  explicit UserCompleteInforScreen(int panelType) : panelType_(panelType) {}

  void loadView() override;
  UserCompleteInforView* dialog();
  void setCompleteInforDelegate(std::weak_ptr<CompleteInforDelegate> delegate) override;
  void setUserRealName(const std::string& name) override;
  void setMailAddress(const std::string& address) override;
  void resetVerifyInput() override;
  void setPhoneNumber(const std::string& phone) override;

 private:
  int panelType_;
};
