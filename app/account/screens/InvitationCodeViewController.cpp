/*
 * Asks a logged-in user for an invitation code, has it verified in the background and decides from
 * the reply where to go next. The screen is locked from the moment the code is sent until
 * verifyEnded handles the reply. A user who then has a stored code leaves the whole presented
 * flow; a reply that asks for an account check leads to the verification screen; any other outcome
 * is shown in an alert. Other parts of the app learn of the end through account notifications.
 */
#include "app/account/screens/InvitationCodeViewController.h"

#include "app/account/data/AccountNotifications.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/account/screens/loginInputView.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace invitation_code_detail {

const UIColor kInvitationBlue = UIColor::colorWithRGB255(2, 153, 255);

// One grey value is used for red, green and blue: 102 gives the lighter heading and 51 the darker
// prompt.
std::shared_ptr<UILabel> centredLabel(CGRect frame, const std::string& text, CGFloat size, int grey) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(UIColor::colorWithRGB255(grey, grey, grey));
  label->setTextAlignment(NSTextAlignmentCenter);
  return label;
}

}  // namespace invitation_code_detail

using namespace invitation_code_detail;

InvitationCodeViewController::InvitationCodeViewController() = default;

InvitationCodeViewController::~InvitationCodeViewController() = default;

std::shared_ptr<InvitationCodeViewController> InvitationCodeViewController::self() {
  return std::static_pointer_cast<InvitationCodeViewController>(sharedController());
}

// The top is 20 points lower from system 7 on, where the view reaches under the status bar. The
// same value places the panel and is given to the keyboard helper, so the two must stay equal.
CGFloat InvitationCodeViewController::panelTop() const { return AccountTitleBar::systemAtLeast7() ? 124 : 104; }

void InvitationCodeViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(242, 248, 250));
  const CGRect bounds = root.bounds();
  const CGFloat width = bounds.size.width;
  std::weak_ptr<InvitationCodeViewController> weak = self();

  panel_ = std::make_shared<UIView>(CGRectMake(0, panelTop(), width, kPanelHeight));
  panel_->setBackgroundColor(UIColor::clearColor());
  // The panel belongs to the screen and keeps this handler, so the screen is captured weakly to
  // avoid a cycle.
  panel_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->view()->endEditing(true);
  }));
  root.addSubview(panel_);
  // Added after the panel and so drawn in front of it: a panel that moves up passes behind the
  // title bar.
  root.addSubview(AccountTitleBar::make(width, "输入邀请码", [weak] {
    if (auto screen = weak.lock()) screen->backButtonBePressed();
  }));

  panel_->addSubview(centredLabel(CGRectMake((width - 120) / 2, 0, 120, 15), "登录成功！", 14, 102));
  panel_->addSubview(centredLabel(CGRectMake((width - 240) / 2, 45, 240, 25), "第二步，请输入邀请码", 16, 51));

  confirmButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  confirmButton_->setFrame(CGRectMake(width - 15 - 65, 85, 65, 40));
  confirmButton_->setTitle("确定", UIControlStateNormal);
  confirmButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  confirmButton_->setTitleColor(UIColor::grayColor(), UIControlStateHighlighted);
  confirmButton_->titleLabel()->setFont(getDefaultFontWithSize(16));
  confirmButton_->setBackgroundColor(kInvitationBlue);
  confirmButton_->layer().setCornerRadius(3);
  confirmButton_->addTarget(self(), &InvitationCodeViewController::triggerVerifyCodeEvent, UIControlEventTouchUpInside);
  panel_->addSubview(confirmButton_);

  // The width is what the button leaves over. On a view 320 wide the field gets 320 - 15 - 65 - 15
  // - 10 = 215 and ends at 230; the button starts at 240, which leaves a gap of 10 and a right
  // margin of 15.
  codeField_ = std::make_shared<loginInputView>(CGRectMake(15, 85, width - 15 - 65 - 15 - 10, 40), 1, std::nullopt);
  codeField_->setBackgroundColor(UIColor::whiteColor());
  codeField_->layer().setCornerRadius(3);
  codeField_->layer().setBorderWidth(0.5);
  // Automatic capitals are off so that the keyboard does not alter the code as it is typed.
  codeField_->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  codeField_->setPlaceholder("请输入邀请码");
  panel_->addSubview(codeField_);

  noCodeButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  noCodeButton_->setFrame(CGRectMake((width - 110) / 2, 140, 110, 40));
  noCodeButton_->setTitle("暂无邀请码", UIControlStateNormal);
  noCodeButton_->setTitleColor(kInvitationBlue, UIControlStateNormal);
  noCodeButton_->setTitleColor(UIColor::lightGrayColor(), UIControlStateHighlighted);
  noCodeButton_->titleLabel()->setFont(getDefaultFontWithSize(16));
  noCodeButton_->addTarget(self(), &InvitationCodeViewController::triggerNoCodeEvent, UIControlEventTouchUpInside);
  panel_->addSubview(noCodeButton_);

  auto note = std::make_shared<UILabel>(CGRectMake(15, bounds.size.height - 65, width - 30, 40));
  note->setText("温馨提示：邀请码由您的学校、老师针对课程或资料库发放，如您没有，可向学校或老师索取!");
  note->setNumberOfLines(2);
  note->setFont(getDefaultFontWithSize(12));
  note->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  // The top margin is flexible, so the note keeps its distance from the bottom edge when the
  // view's height changes.
  note->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin);
  root.addSubview(note);

  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  indicator_->setFrame(CGRectMake((width - 20) / 2, (bounds.size.height - 20) / 2, 20, 20));
  indicator_->setHidesWhenStopped(true);
  root.addSubview(indicator_);
}

void InvitationCodeViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  // Started on each appearance and stopped on each disappearance, so the helper works only while
  // this screen is in front, for instance not while the verification screen covers it.
  keyboard_.start(sharedViewHandle(), panel_, panelTop());
}

void InvitationCodeViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // Editing ends while the keyboard helper is still running; stopping it first would leave it no
  // chance to respond to the keyboard going away.
  view()->endEditing(true);
  keyboard_.stop();
}

void InvitationCodeViewController::startActiveView() {
  indicator_->setHidden(false);
  indicator_->startAnimating();
  codeField_->setTextColor(UIColor::lightGrayColor());
  codeField_->setEnabled(false);
  // Blocks the whole view, title bar included, so the user can neither send the code twice nor go
  // back while the request runs. Each call needs a matching stopActiveView, or the screen stays
  // locked.
  view()->setUserInteractionEnabled(false);
}

void InvitationCodeViewController::stopActiveView() {
  indicator_->stopAnimating();
  codeField_->setTextColor(UIColor::blackColor());
  codeField_->setEnabled(true);
  view()->setUserInteractionEnabled(true);
}

void InvitationCodeViewController::triggerVerifyCodeEvent() {
  view()->endEditing(true);
  startActiveView();
  const std::string code = Strings::trimWhitespaceAndNewlines(codeField_->text());
  Json params{{"invitecode", code}};
  // Zero means that no login id was set, and the parameter is then left out instead of being sent
  // as "0"; an id of 2 is sent as the text "2".
  if (requestLoginID_ != 0) params["loginId"] = std::to_string(requestLoginID_);
  std::weak_ptr<InvitationCodeViewController> weak = self();
  // The code is captured by value, so the one stored on success is exactly the one that was sent.
  // If the screen is gone when the reply arrives, the reply is dropped and nothing is stored.
  InviteCodeVerifier::verifyInBackground(params, [weak, code](const InviteCodeVerifier::Reply& reply) {
    if (auto screen = weak.lock()) screen->verifyEnded(code, reply);
  });
}

void InvitationCodeViewController::verifyEnded(const std::string& code, const InviteCodeVerifier::Reply& reply) {
  std::string text;
  Json codeInfo;
  // The order matters: the reply's fields are read only once the server was reached and the reply
  // is known to be an object.
  if (!reply.reached) {
    text = "亲，无法连接服务器，请检查您的网络设置";
  } else if (!reply.object.is_object()) {
    text = "信息解析失败！";
  } else if (DictionaryValues::integer(reply.object, "result") == 1) {
    // The code is stored before the check of the user's stored code further down, which decides
    // whether the flow ends.
    AppState::shared().updateUserInfor([&code](User_Infor& user) { user.inviteCode = code; });
    text = DictionaryValues::text(reply.object, "msg");
    if (text.empty()) text = "验证成功！";
  } else if (DictionaryValues::integer(reply.object, "errorCode") == -2) {
    // In this case "msg" is a dictionary for the next screen, not a text to show. In the other
    // cases codeInfo stays null, so the object test below fails and the alert is used.
    codeInfo = reply.object.value("msg", Json());
  } else {
    text = DictionaryValues::text(reply.object, "errorMsg");
    if (text.empty()) text = "验证失败！";
  }
  // Unlocks the screen before any of the exits below, so it can be used again after an alert or
  // when the user returns from the verification screen.
  stopActiveView();
  if (!BaseUserConfigInfo::getUserInviteCode().empty()) return dismissLoggedIn();
  if (codeInfo.is_object()) {
    auto verification = ScreenMakers::make(AccountVerificationRequest{codeInfo});
    if (auto* stack = navigationController()) stack->pushViewController(verification, true);
    return;
  }
  alert_ = UIAlertView::create("", text, {}, "确定");
  alert_->show();
}

// Posts the dismiss notice before the animation and the user change only after it, so those who
// react to the new user do so once the flow is off the display. The navigation controller is
// dismissed if there is one, which takes the whole stack with it.
void InvitationCodeViewController::dismissLoggedIn() {
  AccountNotifications::post(AccountNotifications::kUserLoginDismiss, true);
  UIViewController* presented = navigationController() ? static_cast<UIViewController*>(navigationController()) : this;
  presented->dismissViewControllerAnimated(true, [] { AccountNotifications::post(AccountNotifications::kUserDidChanged); });
}

void InvitationCodeViewController::backButtonBePressed() {
  view()->endEditing(true);
  auto* stack = navigationController();
  // Having no navigation controller counts as being the only screen.
  const bool onlyScreen = !stack || stack->viewControllers().size() <= 1;
  // Only a user without a code on a lone screen counts as cancelling. With two screens on the
  // stack and no code, going back still ends the flow as logged in; with one screen and no code,
  // the cancel notice is posted after the dismissal.
  if (!BaseUserConfigInfo::getUserInviteCode().empty() || !onlyScreen) return dismissLoggedIn();
  UIViewController* presented = stack ? static_cast<UIViewController*>(stack) : this;
  presented->dismissViewControllerAnimated(true, [] { AccountNotifications::post(AccountNotifications::kUserLoginCancel); });
}
