#include "app/account/screens/UserPswdViewController.h"

#include "app/account/data/AccountPageRequests.h"
#include "app/widgets/AccountForm.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/foundation/LoginSecrets.h"
#include "app/account/screens/loginInputView.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/QMDESEncrypt.h"
#include "app/foundation/ServiceHosts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr const char* kPswdConnectionFailure = "连接服务器失败，请检查网络连接!";
constexpr CGFloat kPswdLabelLevels = 6;  // "确认新密码：" fits in 90 points

}  // namespace

std::shared_ptr<UserPswdViewController> UserPswdViewController::self() {
  return std::static_pointer_cast<UserPswdViewController>(sharedController());
}

std::string UserPswdViewController::renewPasswordUrl(const std::string& name, const std::string& newPassword,
                                                     const std::string& oldPassword) {
  const std::string key = LoginSecrets::renewPasswordKey();
  const auto encodedName = GlobalEncoder::URLEncodedString(name);
  const auto newCipher = QMDESEncrypt::encryptUseDesByHex(newPassword, key);
  if (key.empty() || !encodedName || !newCipher) return "";
  std::string url = ServiceHosts::urlForKey(kPasswordHostKey, kRenewPath) + "?name=" + *encodedName +
                    "&newPwd=" + *newCipher;
  if (!oldPassword.empty()) {
    const auto oldCipher = QMDESEncrypt::encryptUseDesByHex(oldPassword, key);
    if (!oldCipher) return "";
    url += "&pwd=" + *oldCipher;
  }
  return url;
}

std::shared_ptr<loginInputView> UserPswdViewController::makeRow(CGFloat top, const std::string& label) {
  const CGFloat width = view()->bounds().size.width;
  auto row = std::make_shared<loginInputView>(CGRectMake(-1, top, width + 2, kRowHeight), kPswdLabelLevels,
                                              std::nullopt);
  row->setBackgroundColor(UIColor::whiteColor());
  row->layer().setBorderWidth(0.5);
  row->layer().setBorderColor(UIColor::colorWithRGB255(221, 221, 221));
  row->setSecureTextEntry(true);
  row->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  row->placeholderLable().setText(label);
  view()->addSubview(row);
  return row;
}

void UserPswdViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(238, 238, 244));
  const CGRect bounds = root.bounds();
  const CGFloat width = bounds.size.width;
  std::weak_ptr<UserPswdViewController> weak = self();
  const bool change = eventType_ == kChangePassword;
  root.addSubview(AccountTitleBar::make(width, change ? "修改密码" : "设置密码", [weak] {
    if (auto screen = weak.lock()) screen->triggerGoBack();
  }));

  auto tip = std::make_shared<UILabel>(CGRectMake(15, AccountTitleBar::height() + 8, width - 30, 36));
  tip->setNumberOfLines(2);
  tip->setFont(getDefaultFontWithSize(13));
  tip->setTextColor(UIColor::colorWithRGB255(136, 136, 136));
  tip->setText("电脑访问请登录 " + ConfigUtil::StringAboutWithKey("serviceWebSite"));
  root.addSubview(tip);

  CGFloat top = AccountTitleBar::height() + 52;
  if (change) {
    oldField_ = makeRow(top, "旧密码：");
    top += kRowHeight;
  }
  newField_ = makeRow(top, "新密码：");
  top += kRowHeight;
  confirmField_ = makeRow(top, "确认新密码：");
  top += kRowHeight;

  submitButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  submitButton_->setFrame(CGRectMake(15, top + 50, width - 30, 44));
  submitButton_->setTitle("确 认", UIControlStateNormal);
  submitButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  submitButton_->setTitleColor(UIColor::lightGrayColor(), UIControlStateHighlighted);
  submitButton_->titleLabel()->setFont(getDefaultFontWithSize(17));
  submitButton_->setBackgroundColor(UIColor::colorWithRGB255(2, 153, 255));
  submitButton_->layer().setCornerRadius(3);
  submitButton_->addTarget(self(), &UserPswdViewController::triggerSubmitEvent, UIControlEventTouchUpInside);
  root.addSubview(submitButton_);

  messageView_ = MessageView::create(bounds);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  messageView_->setDelegate(std::static_pointer_cast<MessageViewDelegate>(self()));
  root.addSubview(messageView_);
}

void UserPswdViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  (oldField_ ? oldField_ : newField_)->becomeFirstResponder();
}

void UserPswdViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  // A field takes the focus only once its view is in a window.
  auto& field = oldField_ ? oldField_ : newField_;
  if (!field->isFirstResponder()) field->becomeFirstResponder();
}

void UserPswdViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  view()->endEditing(true);
}

std::string UserPswdViewController::validationMessage() const {
  if (oldField_ && Strings::trimSpacesAndTabs(oldField_->text()).empty()) return "请输入原密码";
  const std::string fresh = Strings::trimSpacesAndTabs(newField_->text());
  const std::string confirmation = Strings::trimSpacesAndTabs(confirmField_->text());
  std::string message;
  if (fresh.empty()) message = "请输入新密码";
  if (confirmation.empty()) message = "请确认新密码";
  if (!fresh.empty() && !confirmation.empty() && fresh != confirmation) message = "新密码两次输入不一致，请重新输入";
  return message;
}

void UserPswdViewController::showAlert(const std::string& message) {
  alert_ = UIAlertView::create("", message, {}, "确定");
  alert_->show();
}

void UserPswdViewController::triggerSubmitEvent() {
  const std::string message = validationMessage();
  if (!message.empty()) return showAlert(message);
  setupOrChangePswd();
}

void UserPswdViewController::setupOrChangePswd() {
  messageView_->setUserInteractionEnabled(true);  // the layer takes the touches meanwhile
  messageView_->showMessageAtBottom("提交中，请稍候...");
  view()->endEditing(true);
  const std::string name = BaseUserConfigInfo::getUserName();
  const std::string fresh = Strings::trimSpacesAndTabs(newField_->text());
  const std::string old = oldField_ ? Strings::trimSpacesAndTabs(oldField_->text()) : "";
  auto screen = self();  // held until the reply has been handled
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [name, fresh, old] {
        return AccountPageRequests::renewPassword(renewPasswordUrl(name, fresh, old));
      },
      [screen](const AccountPageRequests::PlainAnswer& answer) { screen->replyArrived(answer.statusCode, answer.body); });
}

void UserPswdViewController::replyArrived(int statusCode, const std::string& body) {
  if (hasLeft_) return;
  messageView_->dismissMessageViewWithoutAnimation();
  messageView_->setUserInteractionEnabled(false);
  std::optional<Json> reply;
  if (statusCode == 200 && !body.empty()) reply = parseJsonLenient(body);
  if (!reply || !reply->is_object()) return showAlert(kPswdConnectionFailure);
  const std::string text = DictionaryValues::text(*reply, "mes");
  if (DictionaryValues::integer(*reply, "result") != 1) return showAlert(text.empty() ? kPswdConnectionFailure : text);
  messageView_->displayMessageAtBottom(text.empty() ? "密码修改成功！" : text);
  auto screen = self();
  RunLoop::main().performAfter(MessageView::kDisplayDuration, [screen] { screen->triggerGoBack(); });
}

void UserPswdViewController::triggerGoBack() {
  if (hasLeft_) return;
  hasLeft_ = true;
  accountLeaveScreen(*this);
}
