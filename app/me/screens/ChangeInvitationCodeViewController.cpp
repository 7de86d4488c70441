/*
 * Lets the user enter an invitation code, sends it for verification and acts on the answer. The
 * button trims and checks the input, a blocking hint goes up, and the request runs in the
 * background until verifyEnded takes the hint down and branches on the result number. An outcome
 * may update the shared user and close the screen, open a further screen, log in again, or end in
 * a message. Callbacks hold the screen weakly, since it can be gone before they run. Hints are
 * drawn through one message view, and lastMessage_ follows the text on show.
 */
#include "app/me/screens/ChangeInvitationCodeViewController.h"

#include "app/account/data/AccountStore.h"
#include "app/account/data/InviteCodeVerifier.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/account/screens/UserLogout.h"
#include "app/account/data/UserReLogin.h"
#include "app/account/screens/loginInputView.h"
#include "app/account/data/AccountNotifications.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/me/screens/MeScreenExit.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/HintLayer.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace change_code_detail {

// A dictionary member, or an empty dictionary when it is missing or not one.
Json changeCodeDictionary(const Json& object, const char* key) {
  // The type is checked before value() is called, because a lookup by key needs an object. A
  // member that is null or a list comes back as {}, so callers can read from the result without
  // checks of their own.
  const Json value = object.is_object() ? object.value(key, Json()) : Json();
  return value.is_object() ? value : Json::object();
}

std::string changeCodeRefusalText(const Json& answer, const char* fallback) {
  const std::string text = DictionaryValues::text(answer, "errorMsg");
  // The server's own wording wins; the fallback is used only when that text is empty.
  return text.empty() ? std::string(fallback) : text;
}

}  // namespace change_code_detail

ChangeInvitationCodeViewController::ChangeInvitationCodeViewController() = default;

ChangeInvitationCodeViewController::~ChangeInvitationCodeViewController() = default;

std::shared_ptr<ChangeInvitationCodeViewController> ChangeInvitationCodeViewController::self() {
  return std::static_pointer_cast<ChangeInvitationCodeViewController>(sharedController());
}

// Used both to place the panel and as the top handed to keyboard_, so the two cannot drift apart.
CGFloat ChangeInvitationCodeViewController::panelTop() const { return AccountTitleBar::systemAtLeast7() ? 144 : 124; }

void ChangeInvitationCodeViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  // The screen brings its own title bar, so the navigation controller's bar is hidden.
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(242, 248, 250));
  const CGRect bounds = root.bounds();
  const CGFloat width = bounds.size.width;
  // The title bar and the tap recognizer keep their closures inside views this screen owns. A
  // strong pointer there would form a cycle and the screen would never be freed.
  std::weak_ptr<ChangeInvitationCodeViewController> weak = self();

  root.addSubview(AccountTitleBar::make(width, kTitle, [weak] {
    if (auto screen = weak.lock()) screen->backButtonBePressed();
  }));

  // The field, button and note share this panel, so that keyboard_ can be given them as one view.
  panel_ = std::make_shared<UIView>(CGRectMake(0, panelTop(), width, kPanelHeight));
  panel_->setBackgroundColor(UIColor::clearColor());
  root.insertSubview(panel_, 0);  // behind every other subview

  codeField_ = std::make_shared<loginInputView>(CGRectMake(15, 0, width - 30, 40), 1, std::nullopt);
  codeField_->setBackgroundColor(UIColor::whiteColor());
  codeField_->layer().setCornerRadius(3);
  // One device pixel: at a scale of 2 this is 0.5 points.
  codeField_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  codeField_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  codeField_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  codeField_->setAutocorrectionType(UITextAutocorrectionTypeNo);
  codeField_->setKeyboardType(UIKeyboardTypeASCIICapable);
  codeField_->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  codeField_->setFont(getDefaultFontWithSize(14));
  codeField_->setPlaceholder("请输入邀请码");
  panel_->addSubview(codeField_);

  confirmButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  confirmButton_->setFrame(CGRectMake(15, 50, width - 30, 45));
  confirmButton_->setBackgroundColor(UIColor::colorWithRGB255(2, 153, 255));
  confirmButton_->layer().setCornerRadius(3);
  confirmButton_->setTitle("确定", UIControlStateNormal);
  confirmButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  confirmButton_->setTitleColor(UIColor::grayColor(), UIControlStateHighlighted);
  confirmButton_->titleLabel()->setFont(getDefaultFontWithSize(16));
  confirmButton_->addTarget(self(), &ChangeInvitationCodeViewController::triggerVerifyCodeEvent,
                            UIControlEventTouchUpInside);
  panel_->addSubview(confirmButton_);

  auto note = std::make_shared<UILabel>(CGRectMake(15, 115, width - 30, 20));
  note->setText(kNoteText);
  note->setTextAlignment(NSTextAlignmentLeft);
  note->setNumberOfLines(2);
  note->setFont(getDefaultFontWithSize(12));
  note->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  note->setBackgroundColor(UIColor::clearColor());
  panel_->addSubview(note);

  // Added after the title bar and the panel, so hints appear above them. It spans the whole view,
  // and with interaction off touches pass through to the controls beneath.
  messageView_ = MessageView::create(bounds);
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  messageView_->setAlpha(0);  // transparent until used
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);

  // A tap on the view closes the keyboard; buttons and the field keep theirs.
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->view()->endEditing(true);
  });
  // By default a recognized tap cancels the touches in the view, which could swallow a press on
  // the confirm button.
  tap->setCancelsTouchesInView(false);
  root.addGestureRecognizer(tap);
}

void ChangeInvitationCodeViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  keyboard_.start(sharedViewHandle(), panel_, panelTop());
}

void ChangeInvitationCodeViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // Editing ends while keyboard_ is still running, and only then is it stopped. Each appearance
  // starts it again.
  view()->endEditing(true);
  keyboard_.stop();
}

void ChangeInvitationCodeViewController::triggerVerifyCodeEvent() {
  // Spaces and line breaks around a pasted code are dropped: " ab12 " is sent as "ab12". Input of
  // nothing but blanks counts as empty and sends no request.
  const std::string code = Strings::trimWhitespaceAndNewlines(codeField_->text());
  if (code.empty()) return showAlert(kEmptyCodeText);
  verifyCodeWithParm(Json{{"version", BaseAppConfigInfo::getProductVersion()}, {"invitecode", code}});
}

void ChangeInvitationCodeViewController::verifyCodeWithParm(const Json& params) {
  view()->endEditing(true);
  showBlocking(kVerifyingText);
  // The code is taken from the parameters and travels with the callback, so the outcome applies to
  // the code that was sent, even if the field has changed since.
  const std::string code = DictionaryValues::text(params, "invitecode");
  std::weak_ptr<ChangeInvitationCodeViewController> weak = self();
  InviteCodeVerifier::verifyInBackground(params, [weak, code](const InviteCodeVerifier::Reply& reply) {
    // A reply that arrives after the screen is gone is dropped, and the user record stays as it
    // was.
    if (auto screen = weak.lock()) screen->verifyEnded(code, reply.reached, reply.object);
  });
}

void ChangeInvitationCodeViewController::verifyEnded(const std::string& code, bool reached, const Json& answer) {
  namespace d = change_code_detail;
  // Taken down before any branch, because some outcomes show nothing further and would otherwise
  // leave the blocking hint up.
  dismissHint();
  if (!reached) return showToast(kNoServerText);
  if (!answer.is_object() || answer.empty()) return showToast(kUnreadableText);
  // Results 2, 4, 5 and 6 read from this; a missing member leaves them an empty object.
  const Json data = d::changeCodeDictionary(answer, "data");
  switch (DictionaryValues::integer(answer, "result")) {
    case 0:
      return refusalEnded(answer);
    case 1:
      // The shared user changes before the notification goes out, so observers find the new code.
      // The lambda refers to a parameter of this method and must run before it returns.
      AppState::shared().updateUserInfor([&code](User_Infor& user) { user.inviteCode = code; });
      AccountNotifications::post(AccountNotifications::kUserDidChanged);
      return popScreen();
    case 2:
      // Replaces the whole dictionary, with an empty one if the answer carried no data. The user
      // is stored after this change so that the saved record includes it.
      AppState::shared().updateUserInfor([&data](User_Infor& user) { user.dictCodeInfo = data; });
      AccountStore::storeUser(*AppState::shared().userInfor());
      AccountNotifications::post(AccountNotifications::kUserDidChanged);
      return popScreen();
    case 3:
      return logInAgain();
    case 4:
      return pushScreen(ScreenMakers::make(
          UserInfoInputRequest{DictionaryValues::text(data, "des"), DictionaryValues::text(data, "field"), code}));
    case 5: {
      WebAppPageRequest page;
      page.link = DictionaryValues::text(data, "url");
      const int64_t toolbar = DictionaryValues::integer(data, "toolbarType");
      // Only 1 and 2 are passed on: 2 stays 2, while 7 becomes 0.
      page.toolbarType = toolbar == 1 || toolbar == 2 ? toolbar : 0;
      page.webscaleEnabled = true;
      return pushScreen(ScreenMakers::make(page));
    }
    case 6: {
      // Other business types end here without a message, the hint being down already.
      if (DictionaryValues::integer(data, "bizType") != 1) return;
      const std::string uid = DictionaryValues::text(d::changeCodeDictionary(data, "params"), "uid");
      UserInforRequest request = UserInforRequest::person(uid, "");
      // Opening one's own uid marks the request as the user's own page.
      request.isSelfInfo = uid == BaseUserConfigInfo::getUserUID();
      auto person = ScreenMakers::make(request);
      // The maker's result is checked before use; pushScreen ignores a null one by itself.
      if (person) person->setHidesBottomBarWhenPushed(true);
      return pushScreen(person);
    }
    default:
      return;
  }
}

void ChangeInvitationCodeViewController::refusalEnded(const Json& answer) {
  namespace d = change_code_detail;
  // Called only from verifyEnded, which has made sure that the answer is an object; the lookup of
  // "msg" below relies on that.
  switch (DictionaryValues::integer(answer, "errorCode")) {
    case -4:
      return showAlert(d::changeCodeRefusalText(answer, kAccountInfoText));
    case -3:
      // The session ends first, then the reason is shown.
      userLogout();
      return showToast(d::changeCodeRefusalText(answer, kAccountLoggedOutText));
    case -2: {
      const Json msg = answer.value("msg", Json());
      // Nothing to verify with: the refusal's own text, else the general one.
      if (!msg.is_object()) return showToast(d::changeCodeRefusalText(answer, kVerifyFailedText));
      return pushScreen(ScreenMakers::make(AccountVerificationRequest{msg, true}));
    }
    default:
      return showToast(d::changeCodeRefusalText(answer, kVerifyFailedText));
  }
}

void ChangeInvitationCodeViewController::logInAgain() {
  // Without the means for a silent login nothing happens, and the user stays on this screen.
  if (!BaseUserConfigInfo::canReLoginSilently()) return;
  showBlocking(kLoggingInText);
  std::weak_ptr<ChangeInvitationCodeViewController> weak = self();
  UserReLogin::startWithUrl(UserAuthorityActions::reValidationUrl(), [weak](bool succeeded) {
    // Locked once for the whole callback, so the screen cannot vanish between the steps. Storing,
    // logging out and notifying do not depend on it and happen even when it is gone.
    auto screen = weak.lock();
    if (succeeded) {
      if (screen) {
        screen->lastMessage_.clear();
        // No fade here, as the screen is popped a few lines further down.
        HintLayer(screen->messageView_).dismissWithoutAnimation();
      }
      AccountStore::storeUser(*AppState::shared().userInfor());
    } else {
      userLogout();
      if (screen) screen->showToast(kLoginFailedText);
    }
    AccountNotifications::post(AccountNotifications::kUserDidChanged);
    if (screen) screen->popScreen();
  });
}

void ChangeInvitationCodeViewController::userLogout() { UserLogout::userLogout(); }

void ChangeInvitationCodeViewController::pushScreen(std::shared_ptr<UIViewController> screen) {
  // Does nothing without a navigation controller or a screen, so callers can pass a maker's result
  // straight in.
  if (auto* nav = navigationController(); nav && screen) nav->pushViewController(std::move(screen), true);
}

void ChangeInvitationCodeViewController::popScreen() {
  auto* nav = navigationController();
  // Replies come late: if another screen has been pushed on top by then, popping would remove that
  // one instead of this.
  if (nav && nav->topViewController() == this) nav->popViewControllerAnimated(true);
}

void ChangeInvitationCodeViewController::backButtonBePressed() {
  // The keyboard is closed before leaving. Unlike popScreen, this hands the way out to
  // MeScreenExit.
  view()->endEditing(true);
  MeScreenExit::leave(*this);
}

void ChangeInvitationCodeViewController::showBlocking(const std::string& text) {
  // Stays up until dismissHint or the login callback removes it, so a path that calls this must
  // reach one of them.
  lastMessage_ = text;
  HintLayer(messageView_).showAtBottom(text);  // the screen waits for the outcome
}

void ChangeInvitationCodeViewController::showToast(const std::string& text) {
  lastMessage_ = text;
  HintLayer(messageView_).displayAtBottom(text);
}

void ChangeInvitationCodeViewController::showAlert(const std::string& text) {
  lastMessage_ = text;
  // The member keeps the alert alive after this method returns; a later alert takes its place.
  alert_ = UIAlertView::create("", text, {}, "确定");
  alert_->show();
}

void ChangeInvitationCodeViewController::dismissHint() {
  // Cleared together with the hint, so that lastMessage_ does not name a text that has been taken
  // down.
  lastMessage_.clear();
  HintLayer(messageView_).dismiss();
}
