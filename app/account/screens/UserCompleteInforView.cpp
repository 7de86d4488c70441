#include "app/account/screens/UserCompleteInforView.h"

#include <cmath>

#include "app/account/data/AccountPageRequests.h"
#include "app/account/screens/loginInputView.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Regex.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr CGFloat kCompleteRowHeight = 40;
constexpr CGFloat kCompleteSmsButtonWidth = 110;

const char* completeTitle(int type) {
  switch (type) {
    case 0: return "请填写用户信息";
    case 1: return "请填写并验证您的手机号";
    case 2: return "是否要传递文献到邮箱";
    default: return "请完善您的姓名";
  }
}

CGRect completePanelFrame(CGRect frame, int type) {
  const CGFloat height = UserCompleteInforView::panelHeight(type);
  return CGRectMake((frame.size.width - AccountDialogView::kPanelWidth) / 2, (frame.size.height - height) / 2,
                    AccountDialogView::kPanelWidth, height);
}

std::optional<std::string> completeTrimmed(const std::shared_ptr<loginInputView>& field) {
  if (!field) return std::nullopt;
  return Strings::trimSpacesAndTabs(field->text());
}

}  // namespace

std::shared_ptr<UserCompleteInforView> UserCompleteInforView::initWithFrame(CGRect frame, int panelType) {
  auto view = std::make_shared<UserCompleteInforView>(frame, panelType);
  if (view->panelType_ == 2) view->loadCodeImage();
  return view;
}

UserCompleteInforView::UserCompleteInforView(CGRect frame, int panelType)
    : AccountDialogView(frame, completePanelFrame(frame, panelType < 0 || panelType > 3 ? 3 : panelType),
                        completeTitle(panelType)),
      panelType_(panelType < 0 || panelType > 3 ? 3 : panelType) {
  const CGFloat width = kPanelWidth;
  CGFloat top = kTitleHeight;
  if (panelType_ == 0 || panelType_ == 1) {
    phoneField_ = addRow(top, width, "手机号");
    phoneField_->setKeyboardType(UIKeyboardTypePhonePad);
    top += kCompleteRowHeight;
  }
  if (panelType_ == 0 || panelType_ == 2) {
    mailField_ = addRow(top, width, "邮    箱:");
    mailField_->setKeyboardType(UIKeyboardTypeEmailAddress);
    top += kCompleteRowHeight;
  }
  if (panelType_ == 0 || panelType_ == 1) buildSmsRow(top);
  if (panelType_ == 2) buildImageCodeRow(top);
  if (panelType_ == 3) {
    nameField_ = addRow(top + 20, width, "姓名:");
    submitButton_ = addBottomButton("确定", 0, 1, [this] { submitButtonBePressed(); });
  } else {
    cancelButton_ = addBottomButton("取消", 0, 2, [this] { cancelButtonBePressed(); });
    submitButton_ = addBottomButton("提交", 1, 2, [this] { submitButtonBePressed(); });
  }
  finishPanel();
}

UserCompleteInforView::~UserCompleteInforView() { stopCountdown(); }

std::shared_ptr<loginInputView> UserCompleteInforView::addRow(CGFloat top, CGFloat width, const std::string& label) {
  auto field = std::make_shared<loginInputView>(CGRectMake(10, top + 3, width - 20, kCompleteRowHeight - 6), 5,
                                                std::nullopt);
  field->placeholderLable().setText(label);
  field->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  panelView()->addSubview(field);
  watchField(field);
  return field;
}

void UserCompleteInforView::buildSmsRow(CGFloat top) {
  const CGFloat codeWidth = kPanelWidth - 20 - kCompleteSmsButtonWidth - 8;
  smsCodeField_ = std::make_shared<loginInputView>(CGRectMake(10, top + 3, codeWidth, kCompleteRowHeight - 6), 0,
                                                   std::nullopt);
  smsCodeField_->setPlaceholder(" 请输入验证码");
  smsCodeField_->setKeyboardType(UIKeyboardTypeNumberPad);
  panelView()->addSubview(smsCodeField_);
  watchField(smsCodeField_);
  const CGRect side = CGRectMake(kPanelWidth - 10 - kCompleteSmsButtonWidth, top + 3, kCompleteSmsButtonWidth,
                                 kCompleteRowHeight - 6);
  smsButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  smsButton_->setFrame(side);
  smsButton_->setTitle("获取短信验证码", UIControlStateNormal);
  smsButton_->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
  smsButton_->titleLabel()->setFont(getDefaultFontWithSize(13));
  smsButton_->layer().setBorderWidth(1);
  smsButton_->layer().setBorderColor(UIColor::lightGrayColor());
  smsButton_->addTarget([this](UIControl&, UIEvent*) { smsButtonBePressed(); }, UIControlEventTouchUpInside, this);
  panelView()->addSubview(smsButton_);
  countdownLabel_ = std::make_shared<UILabel>(CGRectMake(side.origin.x, top, side.size.width, kCompleteRowHeight));
  countdownLabel_->setNumberOfLines(2);
  countdownLabel_->setFont(getDefaultFontWithSize(12));
  countdownLabel_->setTextColor(UIColor::grayColor());
  countdownLabel_->setTextAlignment(NSTextAlignmentCenter);
  countdownLabel_->setHidden(true);
  panelView()->addSubview(countdownLabel_);
}

void UserCompleteInforView::buildImageCodeRow(CGFloat top) {
  imageCodeField_ = std::make_shared<loginInputView>(CGRectMake(10, top + 3, kPanelWidth - 20 - 80 - 8,
                                                                kCompleteRowHeight - 6),
                                                     4, std::nullopt);
  imageCodeField_->placeholderLable().setText("验证码:");
  imageCodeField_->setKeyboardType(UIKeyboardTypeEmailAddress);
  imageCodeField_->setAutocorrectionType(UITextAutocorrectionTypeNo);
  panelView()->addSubview(imageCodeField_);
  watchField(imageCodeField_);
  imageCodeButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  imageCodeButton_->setFrame(CGRectMake(kPanelWidth - 10 - 80, top + 5, 80, 30));
  imageCodeButton_->layer().setBorderWidth(0.5);
  imageCodeButton_->layer().setBorderColor(UIColor::lightGrayColor());
  imageCodeButton_->addTarget([this](UIControl&, UIEvent*) { loadCodeImage(); }, UIControlEventTouchUpInside, this);
  panelView()->addSubview(imageCodeButton_);
}

void UserCompleteInforView::setPhoneNumber(const std::string& phone) {
  if (phoneField_) phoneField_->setText(phone);
}

void UserCompleteInforView::setMailAddress(const std::string& address) {
  if (!mailField_ || address.empty()) return;
  mailField_->setText(address);
  mailField_->setEnabled(false);
  mailField_->setTextColor(UIColor::grayColor());
}

void UserCompleteInforView::setUserRealName(const std::string& name) {
  if (nameField_) nameField_->setText(name);
}

bool UserCompleteInforView::isPhoneNumber(const std::string& text) {
  static const Regex phone("^(1)\\d{10}$");
  return phone.matchesEntirely(text);
}

bool UserCompleteInforView::isMailAddress(const std::string& text) {
  static const Regex mail("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
  return mail.matchesEntirely(text);
}

bool UserCompleteInforView::refuse(loginInputView* field, const std::string& message) {
  if (field) field->becomeFirstResponder();
  showHint(message);
  return false;
}

void UserCompleteInforView::submitButtonBePressed() {
  if (phoneField_) {
    if (!isPhoneNumber(phoneField_->text())) {
      refuse(phoneField_.get(), "亲，请核对电话号码是否正确");
      return;
    }
    if (smsCodeField_->text().empty()) {
      refuse(smsCodeField_.get(), "请输入验证码");
      return;
    }
  }
  if (mailField_ && !isMailAddress(mailField_->text())) {
    refuse(mailField_.get(), "亲，您的邮箱格式不对呀!");
    return;
  }
  if (imageCodeField_ && Strings::trimSpacesAndTabs(imageCodeField_->text()).empty()) {
    refuse(imageCodeField_.get(), "亲，需要您输入验证码哦");
    return;
  }
  if (nameField_ && Strings::trimSpacesAndTabs(nameField_->text()).empty()) {
    refuse(nameField_.get(), "亲，留下您的大名吧");
    return;
  }
  auto target = delegate();
  if (!target) return;
  endEditing(true);
  if (nameField_) return target->didTriggerUserInforSubmitEventWihtName(Strings::trimSpacesAndTabs(nameField_->text()));
  std::optional<std::string> code;
  if (smsCodeField_ && !smsCodeField_->text().empty()) {
    code = Strings::trimSpacesAndTabs(smsCodeField_->text());
  } else if (imageCodeField_ && !imageCodeField_->text().empty()) {
    code = Strings::trimSpacesAndTabs(imageCodeField_->text());
  }
  target->didTriggerUserInforSubmitEventWihtPhoneNumber(completeTrimmed(phoneField_), completeTrimmed(mailField_), code);
}

void UserCompleteInforView::cancelButtonBePressed() {
  auto target = delegate();
  if (!target) return;
  endEditing(true);
  stopCountdown();
  target->didTriggerUserInforCancelEvent();
}

void UserCompleteInforView::smsButtonBePressed() {
  if (!phoneField_) return;
  const std::string phone = phoneField_->text();
  if (!isPhoneNumber(phone)) {
    refuse(phoneField_.get(), "亲，请核对电话号码是否正确");
    return;
  }
  // Sent without waiting: the countdown starts whatever the service answers.
  const std::string url = "http://" + OpacUserConfigInfo::getWebDomain() + kSmsPath +
                          "?userinfo.phone=" + GlobalEncoder::URLEncodedString(phone).value_or("");
  AccountPageRequests::sendCheckCode(url);
  startCountdown();
}

void UserCompleteInforView::startCountdown() {
  stopCountdown();
  smsButton_->setHidden(true);
  countdownLabel_->setHidden(false);
  countdownLabel_->setText(stringWithFormat("验证码发送成功\r\n%d秒后重新获取", kCountdownSeconds));
  countdownStart_ = true;
  std::weak_ptr<UIView> weak = sharedView();
  timer_ = NSTimer::scheduledTimerWithTimeInterval(1.0, true, [weak](NSTimer&) {
    if (auto view = std::static_pointer_cast<UserCompleteInforView>(weak.lock())) view->countdownTick();
  });
}

void UserCompleteInforView::countdownTick() {
  const double now = Clock::nowSeconds();
  if (countdownStart_) {
    countdownStart_ = false;
    targetMoment_ = std::floor(now) + kCountdownSeconds;
  }
  const long seconds = static_cast<long>(std::trunc(targetMoment_ - now));
  if (seconds < 0) return stopCountdown();
  countdownLabel_->setText(stringWithFormat("验证码发送成功\r\n%ld秒后重新获取", seconds));
}

void UserCompleteInforView::stopCountdown() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  countdownStart_ = false;
  if (smsButton_) smsButton_->setHidden(false);
  if (countdownLabel_) countdownLabel_->setHidden(true);
}

void UserCompleteInforView::resetVerifyInput() {
  if (!imageCodeField_) return;
  imageCodeField_->setText("");
  imageCodeButton_->setBackgroundImage(nullptr, UIControlStateNormal);
  loadCodeImage();
}

void UserCompleteInforView::loadCodeImage() {
  if (!imageCodeButton_) return;
  std::weak_ptr<UIView> weak = sharedView();
  AccountPageRequests::fetchCodeImage(ServiceHosts::urlForKey(kLibraryWebHostKey, kCodeImagePath),
                                      [weak](std::vector<uint8_t> body) {
    auto view = std::static_pointer_cast<UserCompleteInforView>(weak.lock());
    if (!view) return;
    UIImagePtr image;
    if (!body.empty()) image = UIImage::imageWithData(body);
    view->imageCodeButton_->setBackgroundImage(image, UIControlStateNormal);
  });
}

void UserCompleteInforScreen::loadView() {
  setView(UserCompleteInforView::initWithFrame(UIScreen::mainScreen().bounds(), panelType_));
}

UserCompleteInforView* UserCompleteInforScreen::dialog() { return dynamic_cast<UserCompleteInforView*>(view()); }

void UserCompleteInforScreen::setCompleteInforDelegate(std::weak_ptr<CompleteInforDelegate> delegate) {
  dialog()->setDelegate(std::move(delegate));
}

void UserCompleteInforScreen::setUserRealName(const std::string& name) {
  dialog()->setUserRealName(name);
}

void UserCompleteInforScreen::setMailAddress(const std::string& address) { dialog()->setMailAddress(address); }

void UserCompleteInforScreen::resetVerifyInput() { dialog()->resetVerifyInput(); }

void UserCompleteInforScreen::setPhoneNumber(const std::string& phone) { dialog()->setPhoneNumber(phone); }
