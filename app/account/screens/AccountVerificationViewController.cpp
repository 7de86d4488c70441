#include "app/account/screens/AccountVerificationViewController.h"

#include "app/widgets/AccountForm.h"
#include "app/account/data/AccountNotifications.h"
#include "app/account/data/AccountStore.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/foundation/state/UserInfoParser.h"
#include "app/account/screens/loginInputView.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/net/NetError.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

const UIColor kVerificationBlue = UIColor::colorWithRGB255(2, 153, 255);

std::shared_ptr<UILabel> verificationLabel(CGRect frame, CGFloat size, int grey) {
  auto label = std::make_shared<UILabel>(frame);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(UIColor::colorWithRGB255(grey, grey, grey));
  label->setTextAlignment(NSTextAlignmentCenter);
  return label;
}

}  // namespace

AccountVerificationViewController::AccountVerificationViewController() = default;
AccountVerificationViewController::~AccountVerificationViewController() = default;

std::shared_ptr<AccountVerificationViewController> AccountVerificationViewController::self() {
  return std::static_pointer_cast<AccountVerificationViewController>(sharedController());
}

CGFloat AccountVerificationViewController::panelHomeTop() const { return AccountTitleBar::height() + kPanelGap; }

std::shared_ptr<loginInputView> AccountVerificationViewController::makeField(CGRect frame, long tag,
                                                                           const std::string& icon,
                                                                           const std::string& placeholder) {
  auto field = std::make_shared<loginInputView>(frame, 1, icon);
  field->setTag(tag);
  field->setBackgroundColor(UIColor::whiteColor());
  field->layer().setCornerRadius(3);
  field->layer().setBorderWidth(0.5);
  field->layer().setBorderColor(UIColor::lightGrayColor());
  field->setPlaceholder(placeholder);
  field->setAutocorrectionType(UITextAutocorrectionTypeNo);
  field->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  field->setClearButtonMode(UITextFieldViewModeWhileEditing);
  field->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self()));
  return field;
}

void AccountVerificationViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(242, 248, 250));
  const CGRect bounds = root.bounds();
  const CGFloat width = bounds.size.width;
  std::weak_ptr<AccountVerificationViewController> weak = self();
  const int64_t loginId = DictionaryValues::integer(codeInfoDict_, "loginid");
  const Json tips = BaseUserConfigInfo::getLoginTipDictFromAccountInfoWithAppLoginid(loginId);
  const std::string accountHint = DictionaryValues::text(tips, "tipuname");

  panel_ = std::make_shared<UIView>(CGRectMake(0, panelHomeTop(), width, kPanelHeight));
  panel_->setBackgroundColor(UIColor::clearColor());
  // A tap on the panel, but not on its buttons and fields, hides the keyboard.
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer& recognizer) {
    auto screen = weak.lock();
    if (!screen) return;
    UIView* hit = screen->panel_->hitTest(recognizer.locationInView(screen->panel_.get()), nullptr);
    if (!dynamic_cast<UIControl*>(hit)) screen->view()->endEditing(true);
  });
  tap->setCancelsTouchesInView(false);
  panel_->addGestureRecognizer(tap);
  root.addSubview(panel_);
  root.addSubview(AccountTitleBar::make(width, "验证邀请码", [weak] {
    if (auto screen = weak.lock()) screen->backButtonBePressed();
  }));

  tipLabel_ = verificationLabel(CGRectMake(15, 0, width - 30, 25), 16, 51);
  tipLabel_->setText(stringWithFormat(isChangedCode_ ? "请输入%@" : "第三步，请输入%@", accountHint));
  panel_->addSubview(tipLabel_);
  unitLabel_ = verificationLabel(CGRectMake(15, 30, width - 30, 20), 14, 102);
  unitLabel_->setText(DictionaryValues::text(codeInfoDict_, "newfname"));
  panel_->addSubview(unitLabel_);

  accountField_ = makeField(CGRectMake(15, 65, width - 30, 44), kAccountFieldTag, "user_login_account.png", accountHint);
  panel_->addSubview(accountField_);
  passwordField_ = makeField(CGRectMake(15, 119, width - 30, 44), kPasswordFieldTag, "user_login_password.png",
                             DictionaryValues::text(tips, "tippwd"));
  passwordField_->setSecureTextEntry(true);
  panel_->addSubview(passwordField_);

  submitButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  submitButton_->setFrame(CGRectMake(15, 185, width - 30, 44));
  submitButton_->setTitle("确定", UIControlStateNormal);
  submitButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  submitButton_->setTitleColor(UIColor::lightGrayColor(), UIControlStateHighlighted);
  submitButton_->titleLabel()->setFont(getDefaultFontWithSize(17));
  submitButton_->setBackgroundColor(kVerificationBlue);
  submitButton_->layer().setCornerRadius(3);
  submitButton_->addTarget(self(), &AccountVerificationViewController::triggerSubmitEvent,
                           UIControlEventTouchUpInside);
  panel_->addSubview(submitButton_);

  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  indicator_->setFrame(CGRectMake((width - 20) / 2, (bounds.size.height - 20) / 2, 20, 20));
  indicator_->setHidesWhenStopped(true);
  root.addSubview(indicator_);

  messageView_ = MessageView::create(bounds);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  messageView_->setDelegate(std::static_pointer_cast<MessageViewDelegate>(self()));
  root.addSubview(messageView_);
}

void AccountVerificationViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  keyboard_.start(sharedViewHandle(), panel_, panelHomeTop());
}

void AccountVerificationViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  view()->endEditing(true);
  keyboard_.stop();
}

bool AccountVerificationViewController::textFieldShouldReturn(UITextField& field) {
  if (field.tag() == kAccountFieldTag && passwordField_->text().empty()) {
    passwordField_->becomeFirstResponder();
  } else if (field.tag() == kPasswordFieldTag && accountField_->text().empty()) {
    accountField_->becomeFirstResponder();
  }
  return true;
}

void AccountVerificationViewController::showAlert(const std::string& message, long tag) {
  alert_ = tag ? UIAlertView::create("", message, std::static_pointer_cast<UIAlertViewDelegate>(self()), "确认",
                                     {"重试"})
               : UIAlertView::create("", message, {}, "确认");
  alert_->setTag(tag);
  alert_->show();
}

void AccountVerificationViewController::showBottom(const std::string& text) {
  messageView_->displayMessageAtBottom(text);
}

void AccountVerificationViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if ((alert.tag() == kTimeoutAlertTag || alert.tag() == kErrorAlertTag) &&
      buttonIndex == alert.firstOtherButtonIndex()) {
    triggerSubmitEvent();
  }
}

void AccountVerificationViewController::setWaiting(bool waiting) {
  submitting_ = waiting;
  if (waiting) {
    indicator_->setHidden(false);
    indicator_->startAnimating();
  } else {
    indicator_->stopAnimating();
  }
  for (loginInputView* field : {accountField_.get(), passwordField_.get()}) {
    field->setTextColor(waiting ? UIColor::lightGrayColor() : UIColor::blackColor());
    field->setEnabled(!waiting);
  }
  view()->setUserInteractionEnabled(!waiting);
}

void AccountVerificationViewController::triggerSubmitEvent() {
  if (submitting_) return;
  const std::string account = Strings::trimSpacesAndTabs(accountField_->text());
  const std::string password = Strings::trimSpacesAndTabs(passwordField_->text());
  if (account.empty()) return showAlert("请输入您的登录账号", 0);
  if (password.empty()) return showAlert("请输入您的验证码", 0);
  view()->endEditing(true);
  setWaiting(true);
  const int64_t loginId = DictionaryValues::integer(codeInfoDict_, "loginid");
  const std::string rzfid = DictionaryValues::text(codeInfoDict_, "newrzfid");
  const std::string ppfid = DictionaryValues::text(codeInfoDict_, "newfid");
  const std::string code = DictionaryValues::text(codeInfoDict_, "invitecode");
  // The request holds the screen until its reply has been handled.
  auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(),
      [loginId, rzfid, ppfid, account, password, code] {
        const loginResult result = UserAuthorityActions().bind(loginId, rzfid, ppfid, account, password, code);
        return result;
      },
      [screen](auto result) { screen->judge(result); });
}

void AccountVerificationViewController::judge(const loginResult& result) {
  setWaiting(false);
  if (hasLeft_) return;
  if (result.statusCode == NetError::kTimedOut) return showAlert("登录超时，请重新登录", kTimeoutAlertTag);
  if (result.statusCode == 200 && result.htmlValue && !result.htmlValue->empty()) {
    // The reply goes into copies; they become the current records on full success only.
    auto user = AccountStore::copyOfCurrentUser();
    auto unit = AccountStore::copyOfCurrentUnit();
    std::string message;
    if (!UserInfoParser::parseUserInforInString(*result.htmlValue, *user, *unit, &message)) {
      return showBottom(message.empty() ? "解析返回状态码失败!" : message);
    }
    if (user->inviteCode.empty()) return showBottom("操作失败");
    AccountStore::publishLogin(user, unit);
    AccountStore::storeUser(*user);
    AccountStore::storeUnit(*unit);
    return bindSucceeded();
  }
  if (!BaseAppConfigInfo::isNetWorkReachable()) return showBottom("亲，无法连接服务器，请检查您的网络设置");
  showAlert("登录出错，请重新登录", kErrorAlertTag);
}

void AccountVerificationViewController::bindSucceeded() {
  AccountNotifications::post(AccountNotifications::kUserLoginDismiss, true);
  if (isChangedCode_) {
    AccountNotifications::post(AccountNotifications::kUserDidChanged);
    if (auto* stack = navigationController()) stack->popToRootViewControllerAnimated(true);
    return;
  }
  UIViewController* presented = navigationController() ? static_cast<UIViewController*>(navigationController()) : this;
  presented->dismissViewControllerAnimated(true, [] { AccountNotifications::post(AccountNotifications::kUserDidChanged); });
}

void AccountVerificationViewController::backButtonBePressed() {
  hasLeft_ = true;
  accountLeaveScreen(*this);
}
