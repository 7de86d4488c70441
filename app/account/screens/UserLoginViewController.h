#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/account/data/AccountLogin.h"
#include "app/account/data/LoginCodeCountdown.h"
#include "app/account/data/records/User_Infor.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/widgets/MessageView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"
#include "app/widgets/Screen.h"
#include "platform/ui/UIViewController.h"

class NSTimer;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UILabel;
class UIView;
class loginInputView;

// The login screen: an e-mail address or phone number with a password or a
// verification code (mode 500), the verification of the older library account
// (verify mode, 0) or the binding of a second account by a logged-in user (600).
// It also asks for verification codes, opens the student-number login page, lets
// the user go on without an account ("先用用看") and, in the development build,
// starts the QQ and WeChat logins. A login runs on a thread of its own; on
// success the chat login follows, the user and unit are stored and the device is
// bound for push, and the screen closes with the broadcasts the client listens to.
//
// The presenter sets `facilityInfor`, `requestLoginID` and `user_login_type`,
// wraps the screen in a navigation stack with a hidden bar and presents it.
class UserLoginViewController : public Screen<UserLoginViewController, UIViewController>,
                                public UITextFieldDelegate,
                                public UIAlertViewDelegate,
                                public MessageViewDelegate {
 public:
  static constexpr int64_t kPlainLogin = 500;
  static constexpr int64_t kBindMode = 600;
  static constexpr long kAccountFieldTag = 10;
  static constexpr long kPasswordFieldTag = 11;
  static constexpr long kStudentNumberTag = 101;
  static constexpr long kTimeoutAlertTag = 20;
  static constexpr long kErrorAlertTag = 21;
  static constexpr const char* kStudentLoginPath = "/v5/login";
  static constexpr const char* kNeedPostUpdateUserKey = AccountLogin::kNeedPostUpdateUserKey;
  static constexpr const char* kNeedTiedBackKey = AccountLogin::kNeedTiedBackKey;
  static constexpr const char* kNeedVerifyKey = AccountLogin::kNeedVerifyKey;

  UserLoginViewController();
  ~UserLoginViewController() override;

  // --- set by the presenter ---
  int32_t user_login_type() const { return user_login_type_; }
  void setUser_login_type(int32_t type) { user_login_type_ = type; }
  int64_t requestLoginID() const { return requestLoginID_; }
  void setRequestLoginID(int64_t loginId) { requestLoginID_ = loginId; }
  const std::shared_ptr<facility_Infor>& facilityInfor() const { return facilityInfor_; }
  // The unit of the next login (the unit list hands its choice back here).
  void setFacilityInfor(std::shared_ptr<facility_Infor> unit);
  // Pushes the area list on this screen's stack.
  void showAreaList();

  // --- state ---
  int64_t loginType() const { return loginType_; }
  bool firstStepIn() const { return firstStepIn_; }
  const std::string& timeMsg() const { return countdown_.message(); }
  bool countdownRunning() const { return countdown_.running(); }

  // --- views ---
  ToolbarWithTitle* topToolbar() const { return topToolbar_.get(); }
  UILabel* unitLabel() const { return unitLabel_.get(); }
  loginInputView* accountField() const { return accountField_.get(); }
  loginInputView* passwordField() const { return passwordField_.get(); }
  UIButton* codeButton() const { return codeButton_.get(); }
  UIButton* loginButton() const { return loginButton_.get(); }
  UIButton* studentNumberButton() const { return studentNumberButton_.get(); }
  UIButton* resendButton() const { return resendButton_.get(); }
  UILabel* tipLabel() const { return tipLabel_.get(); }
  UIView* otherLoginRow() const { return otherLoginRow_.get(); }
  UIButton* tryButton() const { return tryButton_.get(); }
  UIActivityIndicatorView* indicator() const { return indicator_.get(); }
  MessageView* messageView() const { return messageView_.get(); }

  // --- the screen ---
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // The login button.
  void checkLogin();
  // The verification-code and re-send buttons.
  void sendPswdToMail();
  // "先用用看".
  void tryFirst();
  void showStudentNumberLogin();
  void quitLoginViewWithLoginFlag(bool loggedIn);

  // 2 an e-mail address, 1 a phone number, 0 neither.
  static int accountKind(const std::string& account);

  bool textFieldShouldReturn(UITextField& field) override;
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;
  void tapToCancel() override {}

 private:
  void buildPanel();
  void buildOtherLoginRow();
  void applyMode();
  void startLoginThread();
  void enterWaitingState();
  void endWaitingState();
  // What an answered attempt shows: an alert, a bottom message, the service's page, or the screen closes.
  void showOutcome(const AccountLogin::Outcome& outcome);
  void loginFailedWithError(const std::string& message, const User_Infor& parsed);
  void showAlert(const std::string& message, long tag = 0);
  void showBottomMessage(const std::string& text);
  void codeRequestEnded(const AccountLogin::CodeReply& reply, int kind);
  // The code's wait is over: the account and the code button are usable again.
  void codeWaitEnded();
  void startThirdLogin(bool wechat);
  void resignFields();
  bool isPresented() const;

  int32_t user_login_type_ = 0;
  int64_t requestLoginID_ = 0;
  std::shared_ptr<facility_Infor> facilityInfor_;
  int64_t loginType_ = 0;
  bool firstStepIn_ = false;
  LoginCodeCountdown countdown_;

  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UILabel> unitLabel_;
  std::shared_ptr<loginInputView> accountField_;
  std::shared_ptr<loginInputView> passwordField_;
  std::shared_ptr<UIButton> codeButton_;
  std::shared_ptr<UIButton> loginButton_;
  std::shared_ptr<UIButton> studentNumberButton_;
  std::shared_ptr<UIButton> resendButton_;
  std::shared_ptr<UILabel> tipLabel_;
  std::shared_ptr<UIView> otherLoginRow_;
  std::shared_ptr<UIButton> tryButton_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIAlertView> alert_;
};
