#include "app/account/screens/UserLoginViewController.h"

#include <regex>
#include <tuple>

#include "app/account/data/AccountLogin.h"
#include "app/account/data/AccountNotifications.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/account/screens/AreaListViewController.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/account/screens/loginInputView.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/ServiceHosts.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/kits/share/UMSocial.h"
#include "platform/kits/share/UMSocialSnsPlatform.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace user_login_detail {

const UIColor kBlue = UIColor::colorWithRGB255(2, 153, 255);
const UIColor kFieldGrey = UIColor::colorWithRGB255(153, 153, 153);
const UIColor kResendGrey = UIColor::colorWithRGB255(200, 200, 200);

std::shared_ptr<UIButton> blueButton(CGRect frame, const std::string& title, CGFloat fontSize) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->setTitleColor(UIColor::lightGrayColor(), UIControlStateHighlighted);
  button->titleLabel()->setFont(getDefaultFontWithSize(fontSize));
  button->setBackgroundColor(kBlue);
  button->layer().setCornerRadius(3);
  return button;
}

std::shared_ptr<UIButton> textButton(CGRect frame, const std::string& title, const UIColor& color, CGFloat fontSize) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(color, UIControlStateNormal);
  button->setTitleColor(UIColor::lightGrayColor(), UIControlStateHighlighted);
  button->titleLabel()->setFont(getDefaultFontWithSize(fontSize));
  return button;
}

std::string trimmed(const std::string& text) { return Strings::trimWhitespaceAndNewlines(text); }

}  // namespace user_login_detail

using namespace user_login_detail;

UserLoginViewController::UserLoginViewController() : countdown_([this] { codeWaitEnded(); }) {}

UserLoginViewController::~UserLoginViewController() = default;

void UserLoginViewController::setFacilityInfor(std::shared_ptr<facility_Infor> unit) {
  facilityInfor_ = std::move(unit);
  if (unitLabel_) {
    const bool named = facilityInfor_ && !facilityInfor_->facilityName.empty();
    unitLabel_->setText(named ? facilityInfor_->facilityName : "请选择单位");
  }
}

void UserLoginViewController::showAreaList() {
  if (auto* stack = navigationController()) stack->pushViewController(std::make_shared<AreaListViewController>(), true);
}

void UserLoginViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(242, 248, 250));
  const CGFloat width = root.bounds().size.width;
  topToolbar_ =
      AccountTitleBar::make(width, "登录", guarded([](UserLoginViewController& screen) { screen.tryFirst(); }));
  // The screen is left through "先用用看"; the bar's back button stays hidden.
  for (const auto& sub : topToolbar_->subviews()) {
    if (dynamic_cast<UIButton*>(sub.get())) sub->setHidden(true);
  }
  root.addSubview(topToolbar_);
  buildPanel();
  if (!ConfigUtil::appIsDistributionVersion()) buildOtherLoginRow();

  const CGFloat height = root.bounds().size.height;
  tryButton_ = textButton(CGRectMake((width - 120) / 2, height - 50, 120, 30), "先用用看",
                          UIColor::colorWithRGB255(153, 153, 153), 14);
  tryButton_->setImage(UIImage::imageNamed("login_try_arrow.png"), UIControlStateNormal);
  tryButton_->setTitleEdgeInsets(UIEdgeInsets{0, -20, 0, 0});
  tryButton_->setImageEdgeInsets(UIEdgeInsets{0, 96, 0, 0});
  tryButton_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
  tryButton_->addTarget(self(), &UserLoginViewController::tryFirst, UIControlEventTouchUpInside);
  root.addSubview(tryButton_);

  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  indicator_->setCenter(CGPointMake(width / 2, height / 2));
  indicator_->setHidesWhenStopped(true);
  root.addSubview(indicator_);

  messageView_ = MessageView::create(root.bounds());
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  messageView_->setDelegate(std::static_pointer_cast<MessageViewDelegate>(self()));
  root.addSubview(messageView_);
}

void UserLoginViewController::buildPanel() {
  UIView& root = *view();
  const CGFloat width = root.bounds().size.width;
  panel_ = std::make_shared<UIView>(CGRectMake(0, AccountTitleBar::height(), width, 300));
  panel_->setBackgroundColor(UIColor::clearColor());
  panel_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(
      guarded([](UserLoginViewController& screen) { screen.resignFields(); })));
  root.addSubview(panel_);

  unitLabel_ = std::make_shared<UILabel>(CGRectMake(15, 14, width - 30, 30));
  unitLabel_->setFont(getDefaultFontWithSize(15));
  unitLabel_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  unitLabel_->setUserInteractionEnabled(true);
  unitLabel_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(
      guarded([](UserLoginViewController& screen) { screen.showAreaList(); })));
  panel_->addSubview(unitLabel_);
  setFacilityInfor(facilityInfor_);

  accountField_ = std::make_shared<loginInputView>(CGRectMake(15, 52, width - 30, 44), 2,
                                                   std::string("user_login_account.png"));
  accountField_->setTag(kAccountFieldTag);
  accountField_->setBackgroundColor(UIColor::whiteColor());
  accountField_->setKeyboardType(UIKeyboardTypeEmailAddress);
  accountField_->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  accountField_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self()));
  panel_->addSubview(accountField_);

  passwordField_ = std::make_shared<loginInputView>(CGRectMake(15, 106, width - 135, 44), 2,
                                                    std::string("user_login_password.png"));
  passwordField_->setTag(kPasswordFieldTag);
  passwordField_->setBackgroundColor(UIColor::whiteColor());
  passwordField_->setSecureTextEntry(true);
  passwordField_->setPlaceholder("密码");
  passwordField_->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  passwordField_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self()));
  panel_->addSubview(passwordField_);

  codeButton_ = blueButton(CGRectMake(width - 110, 106, 95, 44), "获取验证码", 14);
  codeButton_->addTarget(self(), &UserLoginViewController::sendPswdToMail, UIControlEventTouchUpInside);
  panel_->addSubview(codeButton_);

  loginButton_ = blueButton(CGRectMake(15, 166, width - 30, 44), "登 录", 17);
  loginButton_->addTarget(self(), &UserLoginViewController::checkLogin, UIControlEventTouchUpInside);
  panel_->addSubview(loginButton_);

  studentNumberButton_ = textButton(CGRectMake(10, 218, 110, 30), "学号/工号登录", kBlue, 14);
  studentNumberButton_->setTag(kStudentNumberTag);
  studentNumberButton_->addTarget(self(), &UserLoginViewController::showStudentNumberLogin,
                                  UIControlEventTouchUpInside);
  panel_->addSubview(studentNumberButton_);

  resendButton_ = textButton(CGRectMake(width - 130, 218, 120, 30), "重新获取验证码", kBlue, 14);
  resendButton_->setHidden(true);
  resendButton_->addTarget(self(), &UserLoginViewController::sendPswdToMail, UIControlEventTouchUpInside);
  panel_->addSubview(resendButton_);

  tipLabel_ = std::make_shared<UILabel>(CGRectMake(15, 250, width - 30, 36));
  tipLabel_->setNumberOfLines(2);
  tipLabel_->setFont(getDefaultFontWithSize(12));
  tipLabel_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  panel_->addSubview(tipLabel_);
}

void UserLoginViewController::buildOtherLoginRow() {
  const CGFloat width = view()->bounds().size.width;
  otherLoginRow_ = std::make_shared<UIView>(CGRectMake(0, AccountTitleBar::height() + 310, width, 90));
  auto caption = std::make_shared<UILabel>(CGRectMake(0, 0, width, 20));
  caption->setText("使用其它账号登录");
  caption->setTextAlignment(NSTextAlignmentCenter);
  caption->setFont(getDefaultFontWithSize(12));
  caption->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  otherLoginRow_->addSubview(caption);
  for (const CGFloat x : {width / 2 - 80 - 22, width / 2 + 80 - 22}) {
    auto line = std::make_shared<UIView>(CGRectMake(x < width / 2 ? 15 : width / 2 + 60, 10, width / 2 - 75, 0.5));
    line->setBackgroundColor(UIColor::colorWithRGB255(210, 214, 218));
    otherLoginRow_->addSubview(line);
  }
  for (const bool wechat : {false, true}) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(wechat ? width / 2 + 38 : width / 2 - 82, 34, 44, 44));
    button->setImage(UIImage::imageNamed(wechat ? "wechat.png" : "user_account_qq.png"), UIControlStateNormal);
    button->addTarget(guarded([wechat](UserLoginViewController& screen) { screen.startThirdLogin(wechat); }),
                      UIControlEventTouchUpInside, this);
    otherLoginRow_->addSubview(button);
  }
  view()->addSubview(otherLoginRow_);
}

void UserLoginViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (firstStepIn_) return;
  firstStepIn_ = true;
  applyMode();
}

void UserLoginViewController::applyMode() {
  const std::string name = BaseUserConfigInfo::getUserName();
  const bool hasName = !name.empty() && name != User_Infor::kGuestName;
  const bool verify = user_login_type_ == 1;
  if (verify || user_login_type_ == 0) {
    const bool bind = !verify && BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0);
    loginType_ = verify ? 0 : (bind ? kBindMode : kPlainLogin);
    topToolbar_->setTitle(verify ? "验证" : (bind ? "绑定" : "登录"));
    loginButton_->setTitle(verify ? "验 证" : "登 录", UIControlStateNormal);
    unitLabel_->setHidden(verify || bind);
    if (!bind) {
      if (hasName) accountField_->setText(name);
      accountField_->setPlaceholder("邮箱/手机号");
      passwordField_->setPlaceholder("验证码/密码");
      return;
    }
    if (auto stored = BaseUserConfigInfo::getUserAccountNameWithAppLoignID(requestLoginID_)) {
      accountField_->setText(*stored);
      accountField_->setEnabled(false);
      accountField_->setTextColor(kFieldGrey);
    }
    if (auto stored = BaseUserConfigInfo::getUserAccountPswdWithAppLoignID(requestLoginID_)) {
      passwordField_->setText(*stored);
    }
    CGRect frame = passwordField_->frame();
    frame.size.width = accountField_->frame().size.width;
    passwordField_->setFrame(frame);
    codeButton_->setHidden(true);
    tipLabel_->setHidden(true);
    const Json tips = BaseUserConfigInfo::getLoginTipDictFromAccountInfoWithAppLoginid(requestLoginID_);
    accountField_->setPlaceholder(DictionaryValues::text(tips, "tipuname"));
    passwordField_->setPlaceholder(DictionaryValues::text(tips, "tippwd"));
  }
}

int UserLoginViewController::accountKind(const std::string& account) { return AccountLogin::accountKind(account); }

void UserLoginViewController::showAlert(const std::string& message, long tag) {
  alert_ = tag ? UIAlertView::create("", message, std::static_pointer_cast<UIAlertViewDelegate>(self()), "确认", {"重试"})
               : UIAlertView::create("", message, {}, "确认");
  alert_->setTag(tag);
  alert_->show();
}

void UserLoginViewController::showBottomMessage(const std::string& text) {
  if (messageView_) messageView_->displayMessageAtBottom(text);
}

void UserLoginViewController::resignFields() {
  if (accountField_) accountField_->resignFirstResponder();
  if (passwordField_) passwordField_->resignFirstResponder();
}

void UserLoginViewController::checkLogin() {
  const std::string account = trimmed(accountField_->text());
  const std::string password = trimmed(passwordField_->text());
  if (account.empty()) return showAlert("请输入您的登录账号");
  if (password.empty()) return showAlert("请输入您的验证码");
  if (loginType_ == kBindMode && (!facilityInfor_ || facilityInfor_->ppFidStr.empty() || facilityInfor_->ppFidStr == "0")) {
    return showAlert("请选择单位");
  }
  resignFields();
  startLoginThread();
}

void UserLoginViewController::startLoginThread() {
  enterWaitingState();
  AccountLogin::Attempt attempt;
  attempt.account = trimmed(accountField_->text());
  attempt.password = trimmed(passwordField_->text());
  attempt.loginType = loginType_;
  attempt.requestLoginID = requestLoginID_;
  if (facilityInfor_) attempt.unit = *facilityInfor_;
  // The attempt holds the screen until it is answered, so a login that ends after
  // "先用用看" closed the screen still tells the client; it is let go on the main thread.
  AccountLogin::start(std::move(attempt), [screen = self()](const AccountLogin::Outcome& outcome) {
    screen->showOutcome(outcome);
  });
}

void UserLoginViewController::enterWaitingState() {
  indicator_->startAnimating();
  for (auto* field : {accountField_.get(), passwordField_.get()}) {
    field->setEnabled(false);
    field->setTextColor(kFieldGrey);
  }
  codeButton_->setEnabled(false);
  loginButton_->setHidden(true);
  studentNumberButton_->setHidden(true);
  if (otherLoginRow_) otherLoginRow_->setUserInteractionEnabled(false);
  AppState::shared().updateUserInfor([](User_Infor& user) { user.loginStatus = 1; });
}

void UserLoginViewController::endWaitingState() {
  indicator_->stopAnimating();
  const bool accountLocked = countdownRunning() || (loginType_ == kBindMode && !accountField_->text().empty() &&
                                                    BaseUserConfigInfo::getUserAccountNameWithAppLoignID(requestLoginID_));
  accountField_->setEnabled(!accountLocked);
  accountField_->setTextColor(accountLocked ? kFieldGrey : UIColor::blackColor());
  passwordField_->setEnabled(true);
  passwordField_->setTextColor(UIColor::blackColor());
  codeButton_->setEnabled(true);
  loginButton_->setHidden(false);
  studentNumberButton_->setHidden(false);
  if (otherLoginRow_) otherLoginRow_->setUserInteractionEnabled(true);
  AppState::shared().updateUserInfor([](User_Infor& user) { user.loginStatus = 0; });
}

void UserLoginViewController::showOutcome(const AccountLogin::Outcome& outcome) {
  using Result = AccountLogin::Result;
  const bool verify = loginType_ == AccountLogin::kVerifyMode;
  switch (outcome.result) {
    case Result::NotAnAccount:
      showAlert("您输入的用户名不是邮箱账号或手机号！");
      return endWaitingState();
    case Result::TieBackFailed:
      endWaitingState();
      return showBottomMessage("回绑失败！");
    case Result::TimedOut:
      endWaitingState();
      return showAlert(verify ? "验证超时，请重新验证" : "登录超时，请重新登录", kTimeoutAlertTag);
    case Result::Failed:
      endWaitingState();
      if (BaseAppConfigInfo::isNetWorkReachable())
        return showAlert(verify ? "验证出错，请重新验证" : "登录出错，请重新登录", kErrorAlertTag);
      return showBottomMessage("登录出错，请检查网络连接后重新登录");
    case Result::Refused:
      return loginFailedWithError(outcome.message, *outcome.user);
    case Result::LoggedIn:
      endWaitingState();
      facilityInfor_ = outcome.unit;
      return quitLoginViewWithLoginFlag(true);
  }
}

void UserLoginViewController::loginFailedWithError(const std::string& message, const User_Infor& parsed) {
  endWaitingState();
  passwordField_->setText("");
  if (parsed.errorCode == -5 && parsed.dictErrorConfig.is_object()) {
    messageView_->dismissMessageViewWithoutAnimation();
    const Json& config = parsed.dictErrorConfig;
    int64_t toolbarType = 2;
    if (config.contains("toolbarType")) {
      const int64_t given = DictionaryValues::integer(config, "toolbarType");
      toolbarType = given == 0 || given == 1 ? given : 2;
    }
    WebAppPageRequest request;
    request.link = DictionaryValues::text(config, "url");
    request.toolbarType = toolbarType;
    if (auto* stack = navigationController()) stack->pushViewController(ScreenMakers::make(request), true);
    return;
  }
  showBottomMessage(message);
}

bool UserLoginViewController::isPresented() const {
  if (presentingViewController()) return true;
  auto* stack = navigationController();
  return stack && stack->presentingViewController();
}

void UserLoginViewController::quitLoginViewWithLoginFlag(bool loggedIn) {
  countdown_.stop();
  if (!isPresented()) {
    // A login that ends after "先用用看" closed the screen still tells the client.
    if (loggedIn) {
      AccountNotifications::post(AccountNotifications::kUserLoginDismiss, true);
      AccountNotifications::post(AccountNotifications::kUserDidChanged);
    }
    return;
  }
  AccountNotifications::post(AccountNotifications::kUserLoginDismiss, loggedIn);
  UIViewController* presented = navigationController() ? static_cast<UIViewController*>(navigationController()) : this;
  presented->dismissViewControllerAnimated(true, [loggedIn] {
    AccountNotifications::post(loggedIn ? AccountNotifications::kUserDidChanged : AccountNotifications::kUserLoginCancel);
  });
}

void UserLoginViewController::tryFirst() { quitLoginViewWithLoginFlag(false); }

void UserLoginViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  resignFields();
}

void UserLoginViewController::showStudentNumberLogin() {
  WebAppPageRequest request;
  request.title = "学号/工号登录";
  request.toolbarType = 1;
  request.link = ServiceHosts::urlForKey(UserAuthorityActions::kPassportHostKey, kStudentLoginPath);
  if (auto* stack = navigationController()) stack->pushViewController(ScreenMakers::make(request), true);
}

void UserLoginViewController::startThirdLogin(bool wechat) {
  const std::string platformName = wechat ? UMShareToWechatSession : UMShareToQQ;
  auto platform = UMSocialSnsPlatformManager::getSocialPlatformWithName(platformName);
  if (!platform) return;
  std::weak_ptr<UserLoginViewController> weak = self();
  platform->loginClickHandler(this, UMSocialControllerService::defaultControllerService(), true,
                              [weak, platformName, wechat](const UMSocialResponseEntity& response) {
                                if (response.responseCode != UMSResponseCodeSuccess) return;
                                const auto accounts = UMSocialAccountManager::socialAccountDictionary();
                                const auto found = accounts.find(platformName);
                                if (found == accounts.end()) return;
                                const UMSocialAccountEntity account = found->second;
                                DispatchQueue::main().async([weak, account, wechat] {
                                  auto screen = weak.lock();
                                  if (!screen) return;
                                  UserAuthorityActions loginAction;
                                  const std::string address =
                                      wechat ? loginAction.theWXThridAuthorization(account.accessToken, account.unionId, "", "")
                                             : loginAction.theThridAuthorization(account.accessToken, "", account.refreshToken,
                                                                                 "", account.openId, "");
                                  WebAppPageRequest request;
                                  request.title = wechat ? "微信登录" : "QQ登录";
                                  request.toolbarType = 1;
                                  request.link = address;
                                  if (auto* stack = screen->navigationController())
                                    stack->pushViewController(ScreenMakers::make(request), true);
                                });
                              });
}

bool UserLoginViewController::textFieldShouldReturn(UITextField& field) {
  if (&field == accountField_.get() && passwordField_->text().empty()) {
    passwordField_->becomeFirstResponder();
  } else if (&field == passwordField_.get() && accountField_->text().empty()) {
    accountField_->becomeFirstResponder();
  } else {
    field.resignFirstResponder();
  }
  return false;
}

void UserLoginViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  if ((alert.tag() == kTimeoutAlertTag || alert.tag() == kErrorAlertTag) && buttonIndex == alert.firstOtherButtonIndex()) {
    startLoginThread();
  }
}

// --- verification codes ---

void UserLoginViewController::sendPswdToMail() {
  if (countdownRunning()) return showBottomMessage(countdown_.message());
  const std::string account = trimmed(accountField_->text());
  const int kind = accountKind(account);
  if (kind == 0) return showAlert("您输入的用户名不是邮箱账号或手机号！");
  codeButton_->setHidden(true);
  resendButton_->setHidden(false);
  resendButton_->setTitleColor(kResendGrey, UIControlStateNormal);
  CGRect frame = passwordField_->frame();
  frame.size.width = accountField_->frame().size.width;
  passwordField_->setFrame(frame);
  enterWaitingState();
  std::weak_ptr<UserLoginViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(), [account] { return AccountLogin::requestCode(account); },
      [weak, kind](AccountLogin::CodeReply reply) {
        if (auto screen = weak.lock()) screen->codeRequestEnded(reply, kind);
      });
}

void UserLoginViewController::codeRequestEnded(const AccountLogin::CodeReply& reply, int kind) {
  countdown_.stop();
  endWaitingState();
  showBottomMessage(reply.text);
  if (!reply.sent) {
    resendButton_->setTitleColor(kBlue, UIControlStateNormal);
    return;
  }
  accountField_->setEnabled(false);
  accountField_->setTextColor(kFieldGrey);
  codeButton_->setBackgroundColor(UIColor::colorWithRGB255(190, 190, 190));
  codeButton_->setTitle("重新获取", UIControlStateNormal);
  tipLabel_->setText(kind == 2 ? "验证码已经发送到您的邮箱" : "验证码已经发送到您的手机");
  countdown_.start();
}

void UserLoginViewController::codeWaitEnded() {
  accountField_->setEnabled(true);
  accountField_->setTextColor(UIColor::blackColor());
  codeButton_->setBackgroundColor(kBlue);
  codeButton_->setTitle("获取验证码", UIControlStateNormal);
  resendButton_->setTitleColor(kBlue, UIControlStateNormal);
}
