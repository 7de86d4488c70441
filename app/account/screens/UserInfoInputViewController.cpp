#include "app/account/screens/UserInfoInputViewController.h"

#include "app/widgets/AccountForm.h"
#include "app/account/data/AccountNotifications.h"
#include "app/account/data/AccountStore.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/account/screens/UserLogout.h"
#include "app/account/data/UserReLogin.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"

UserInfoInputViewController::UserInfoInputViewController(Json paramInfo)
    : paramDict_(paramInfo.is_object() ? std::move(paramInfo) : Json::object()) {}

std::shared_ptr<UserInfoInputViewController> UserInfoInputViewController::initWithParamInfo(Json paramInfo) {
  return std::make_shared<UserInfoInputViewController>(std::move(paramInfo));
}

std::shared_ptr<UserInfoInputViewController> UserInfoInputViewController::self() {
  return std::static_pointer_cast<UserInfoInputViewController>(sharedController());
}

std::string UserInfoInputViewController::field() const { return DictionaryValues::text(paramDict_, "field"); }

void UserInfoInputViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(238, 238, 244));
  const CGRect bounds = root.bounds();
  std::weak_ptr<UserInfoInputViewController> weak = self();
  topToolbar_ = AccountTitleBar::make(bounds.size.width, DictionaryValues::text(paramDict_, "title"), [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  saveButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  saveButton_->setFrame(CGRectMake(bounds.size.width - 60, AccountTitleBar::buttonTop(), 50, 25));
  saveButton_->setTitle("保存", UIControlStateNormal);
  saveButton_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  saveButton_->titleLabel()->setFont(getDefaultFontWithSize(15));
  saveButton_->addTarget(self(), &UserInfoInputViewController::submitInfor, UIControlEventTouchUpInside);
  topToolbar_->addSubview(saveButton_);
  root.addSubview(topToolbar_);

  auto band = std::make_shared<UIView>(CGRectMake(0, AccountTitleBar::height() + 15, bounds.size.width, 44));
  band->setBackgroundColor(UIColor::whiteColor());
  inputField_ = std::make_shared<UITextField>(CGRectMake(15, 0, bounds.size.width - 30, 44));
  inputField_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  inputField_->setAutocorrectionType(UITextAutocorrectionTypeNo);
  inputField_->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  inputField_->setFont(getDefaultFontWithSize(15));
  inputField_->setPlaceholder(stringWithFormat("请输入%@", field()));
  band->addSubview(inputField_);
  root.addSubview(band);

  messageView_ = MessageView::create(bounds);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  messageView_->setDelegate(std::static_pointer_cast<MessageViewDelegate>(self()));
  root.addSubview(messageView_);
}

void UserInfoInputViewController::goBack() { accountLeaveScreen(*this); }

void UserInfoInputViewController::submitInfor() {
  const std::string value = Strings::trimWhitespaceAndNewlines(inputField_->text());
  if (value.empty()) {
    inputField_->becomeFirstResponder();
    messageView_->displayMessage(stringWithFormat("%@不能为空", field()));
    return;
  }
  verifyCodeWithParm(Json{{"completeValue", value}, {"invitecode", DictionaryValues::text(paramDict_, "invitecode")}});
}

void UserInfoInputViewController::showBottom(const std::string& text) {
  messageView_->setUserInteractionEnabled(false);
  messageView_->displayMessageAtBottom(text);
}

void UserInfoInputViewController::verifyCodeWithParm(const Json& params) {
  view()->endEditing(true);
  messageView_->setUserInteractionEnabled(true);  // touches wait for the outcome
  messageView_->showMessageAtBottom("正在验证，请稍后");
  std::weak_ptr<UserInfoInputViewController> weak = self();
  InviteCodeVerifier::verifyInBackground(params, [weak](const InviteCodeVerifier::Reply& reply) {
    if (auto screen = weak.lock()) screen->verifyEnded(reply);
  });
}

void UserInfoInputViewController::finishAtRoot() {
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  if (auto* stack = navigationController()) stack->popToRootViewControllerAnimated(true);
}

void UserInfoInputViewController::verifyEnded(const InviteCodeVerifier::Reply& reply) {
  messageView_->dismissMessageViewWithoutAnimation();
  messageView_->setUserInteractionEnabled(false);
  if (!reply.reached) return showBottom("亲，无法连接服务器，请检查您的网络设置");
  if (!reply.object.is_object()) return showBottom("信息解析失败！");
  const Json& answer = reply.object;
  switch (DictionaryValues::integer(answer, "result")) {
    case 1: {
      const std::string code = DictionaryValues::text(paramDict_, "invitecode");
      AppState::shared().updateUserInfor([&code](User_Infor& user) { user.inviteCode = code; });
      return finishAtRoot();
    }
    case 2: {
      const Json data = answer.value("data", Json());
      AppState::shared().updateUserInfor([&data](User_Infor& user) { user.dictCodeInfo = data; });
      AccountStore::storeUser(*AppState::shared().userInfor());
      return finishAtRoot();
    }
    case 3: {
      if (!BaseUserConfigInfo::canReLoginSilently()) return;
      messageView_->setUserInteractionEnabled(true);
      messageView_->showMessageAtBottom("正在登录，请稍候...");
      return logInAgain();
    }
    case 4:
      return;
    default:
      break;
  }
  const std::string refusal = DictionaryValues::text(answer, "errorMsg");
  switch (DictionaryValues::integer(answer, "errorCode")) {
    case -2: {
      const Json msg = answer.value("msg", Json());
      if (!msg.is_object()) return showBottom("");
      auto verification =
          ScreenMakers::make(AccountVerificationRequest{msg, true});
      if (auto* stack = navigationController()) stack->pushViewController(verification, true);
      return;
    }
    case -3:
      UserLogout::userLogout();
      return showBottom(refusal.empty() ? "账号异常,请重新登录！" : refusal);
    default:
      return showBottom(refusal.empty() ? "验证失败！" : refusal);
  }
}

void UserInfoInputViewController::logInAgain() {
  std::weak_ptr<UserInfoInputViewController> weak = self();
  UserReLogin::startWithUrl(UserAuthorityActions::reValidationUrl(), [weak](bool succeeded) {
    auto screen = weak.lock();
    if (succeeded) {
      if (screen) screen->messageView_->dismissMessageViewWithoutAnimation();
      AccountStore::storeUser(*AppState::shared().userInfor());
    } else {
      UserLogout::userLogout();
      if (screen) screen->showBottom("登录失败！");
    }
    AccountNotifications::post(AccountNotifications::kUserDidChanged);
    if (screen) {
      if (auto* stack = screen->navigationController()) stack->popToRootViewControllerAnimated(true);
    }
  });
}
