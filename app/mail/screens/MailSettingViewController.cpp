/*
 * Runs the account form: it saves what was typed, has an IMAP login test it, and then either swaps
 * itself for the inbox list or wipes the saved pair. viewDidLoad reads viewType_ to choose the
 * title, the prefilled fields and the unbind button, so the type must be set before the view
 * loads. goWithDone starts the login and its two callbacks finish it; claickUnbundling only asks,
 * and clickedButtonAtIndex acts on the answer. Button handlers and login callbacks hold the screen
 * weakly and do nothing when it is gone.
 */
#include "app/mail/screens/MailSettingViewController.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/ConfigUtil.h"
#include "app/mail/data/IMAPManager.h"
#include "app/mail/data/MailCommon.h"
#include "app/mail/screens/MailListViewController.h"
#include "app/mail/screens/MailScreenParts.h"
#include "app/mail/data/UnReadMailCount.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/kits/mail/IMAPSession.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"

MailSettingViewController::MailSettingViewController() = default;

MailSettingViewController::~MailSettingViewController() = default;

std::string MailSettingViewController::hintText() {
  return std::string("请输入邮箱帐号和密码(目前仅支持") + "@" +
         ConfigUtil::StringWithKey("mailDomain", MailCommon::kSettingsKey) + ")";
}

// Adds one caption and input row to panel_, which must therefore exist before the first call. The
// caption takes a quarter of the width and the input the rest less a 10 point margin: at width 320
// the caption spans 0 to 80 and the input 80 to 310. Correction and capitalisation are off because
// an account or password must stay exactly as typed.
std::shared_ptr<UITextField> MailSettingViewController::field(CGFloat top, const std::string& text, long tag) {
  const CGFloat width = view()->bounds().size.width;
  auto label = std::make_shared<UILabel>(CGRectMake(0, top, width / 4, 44));
  label->setText(text);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setFont(getDefaultFontWithSize(15));
  label->setBackgroundColor(UIColor::clearColor());
  panel_->addSubview(label);
  auto input = std::make_shared<UITextField>(CGRectMake(width / 4, top, width * 3 / 4 - 10, 44));
  input->setTag(tag);
  input->setFont(getDefaultFontWithSize(15));
  input->setClearButtonMode(UITextFieldViewModeWhileEditing);
  input->setAutocorrectionType(UITextAutocorrectionTypeNo);
  input->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  panel_->addSubview(input);
  return input;
}

void MailSettingViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(235, 236, 238));
  const CGFloat width = root.bounds().size.width;
  auto weak = std::static_pointer_cast<MailSettingViewController>(sharedController());
  // Weak because the handlers are stored in controls this screen owns; a strong pointer there
  // would form a cycle and the screen would never be freed.
  std::weak_ptr<MailSettingViewController> weakSelf = weak;
  titleBar_ = MailScreenParts::addTitleBar(root, viewType_ == kSettingsMode ? "设置" : "绑定邮箱", [weakSelf] {
    if (auto self = weakSelf.lock()) self->goBack();
  });
  const CGFloat bar = ScreenParts::barHeight();
  // Under a 64 point bar the button starts at 29 and ends at 54, leaving 10 points below it; any
  // other bar height uses 9.
  done_ = MailScreenParts::textButton("确定", CGRectMake(width - 55, bar == 64 ? 29 : 9, 45, 25),
                                      MailScreenParts::blue());
  done_->addTarget([weakSelf](UIControl&, UIEvent*) {
    if (auto self = weakSelf.lock()) self->goWithDone();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(done_);

  auto hint = std::make_shared<UILabel>(CGRectMake(0, bar, width, 50));
  hint->setText(hintText());
  hint->setFont(getDefaultFontWithSize(12));
  hint->setTextColor(UIColor::colorWithWhite(0.6));
  hint->setTextAlignment(NSTextAlignmentCenter);
  hint->setBackgroundColor(UIColor::clearColor());
  root.addSubview(hint);

  // The height 89 is two rows of 44 and the 1 point line between them, hence the tops 0, 44 and 45
  // below.
  panel_ = std::make_shared<UIView>(CGRectMake(0, bar + 50, width, 89));
  panel_->setBackgroundColor(UIColor::whiteColor());
  root.addSubview(panel_);
  account_ = field(0, "账户:", kAccountFieldTag);
  account_->setKeyboardType(UIKeyboardTypeEmailAddress);
  account_->setPlaceholder("example@" + ConfigUtil::StringWithKey("mailDomain", MailCommon::kSettingsKey));
  auto line = std::make_shared<UIView>(CGRectMake(width * 0.05, 44, width * 0.9, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 238));
  panel_->addSubview(line);
  password_ = field(45, "密码:", kPasswordFieldTag);
  password_->setSecureTextEntry(true);

  if (viewType_ == kSettingsMode) {
    account_->setText(MailCommon::getUserName().value_or(""));
    password_->setText(MailCommon::getPassWd().value_or(""));
    // Scales with the screen width: 44 points at 320, about 51.6 at 375.
    const CGFloat height = 44.0 / 320.0 * UIScreen::mainScreen().bounds().size.width;
    unbind_ = MailScreenParts::textButton("解除绑定", CGRectMake(20, bar + 50 + 89 + 22, width - 40, height),
                                          MailScreenParts::blue());
    unbind_->setBackgroundColor(UIColor::whiteColor());
    unbind_->layer().setCornerRadius(10);
    unbind_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    unbind_->addTarget([weakSelf](UIControl&, UIEvent*) {
      if (auto self = weakSelf.lock()) self->claickUnbundling();
    }, UIControlEventTouchUpInside, this);
    root.addSubview(unbind_);
  }
}

void MailSettingViewController::goBack() { MailScreenParts::leave(*this); }

void MailSettingViewController::goWithDone() {
  view()->endEditing(true);
  // The pair is saved before the login starts, since IMAPManager::mail is handed only the session
  // and the callbacks. Until one of them runs, the saved pair is unproved.
  MailCommon::setUserName(account_->text(), password_->text());
  session_ = std::make_shared<IMAPSession>();
  std::weak_ptr<MailSettingViewController> weak =
      std::static_pointer_cast<MailSettingViewController>(sharedController());
  // The success callback keeps its own reference, so the session lives at least as long as that
  // callback, even if the screen is closed or session_ is replaced by another tap.
  const auto session = session_;
  // Counts as logging in only when both fields are filled; the call below is made in either case.
  loggingIn_ = !account_->text().empty() && !password_->text().empty();
  IMAPManager::mail(
      *session,
      [weak, session] {
        auto self = weak.lock();
        if (!self) return;
        self->loggingIn_ = false;
        auto list = std::make_shared<MailListViewController>();
        list->setFloderName(MailListViewController::kInbox);
        list->setShowFloderName("邮箱");
        list->setHidesBottomBarWhenPushed(true);
        UINavigationController* stack = self->navigationController();
        if (!stack) return;
        auto screens = stack->viewControllers();
        // Replacing the top entry keeps the form out of the way back: a stack of A and this form
        // becomes A and the list. If another screen is on top by now, the list is added above it
        // instead.
        if (!screens.empty() && screens.back().get() == self.get()) screens.back() = list;
        else screens.push_back(list);
        stack->setViewControllers(screens, true);
      },
      [weak](const MailError&) {
        auto self = weak.lock();
        if (!self) return;
        self->loggingIn_ = false;
        // Undoes the save made in goWithDone, so a rejected pair does not stay as the bound
        // account. The fields keep their text for another try.
        MailCommon::clearUserInfo();
        MailScreenParts::toast(*self, kWrongAccountText);
      });
}

void MailSettingViewController::claickUnbundling() {
  alert_ = UIAlertView::create("提示", kUnbindQuestion,
                               std::static_pointer_cast<MailSettingViewController>(sharedController()), "取消",
                               {"确定"});
  alert_->show();
}

void MailSettingViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Anything but cancel counts as consent, which holds because the alert has a single other
  // button.
  if (buttonIndex == alert.cancelButtonIndex()) return;
  account_->setText("");
  password_->setText("");
  // unbind_ is created in settings mode only, hence the check. Disabling it stops the question
  // from being asked again, as the screen stays open after unbinding.
  if (unbind_) unbind_->setEnabled(false);
  UnReadMailCount::shared().addValue(0);
  const auto name = MailCommon::getUserName();
  const auto password = MailCommon::getPassWd();
  // The stored pair is cleared only when both halves are present and not empty.
  if (name && !name->empty() && password && !password->empty()) MailCommon::clearUserInfo();
}
