#include "app/mail/screens/SettingsViewController.h"

#include "app/foundation/ConfigUtil.h"
#include "app/mail/data/MailCommon.h"
#include "app/mail/screens/MasterViewController.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"

namespace example_settings_detail {

std::shared_ptr<UITextField> exampleSettingsField(UIView& root, CGFloat top, const std::string& label,
                                                  const std::string& placeholder) {
  const CGFloat width = root.bounds().size.width;
  auto title = std::make_shared<UILabel>(CGRectMake(15, top, width - 30, 20));
  title->setText(label);
  title->setTextColor(UIColor::colorWithWhite(0.4));
  title->setBackgroundColor(UIColor::clearColor());
  root.addSubview(title);
  return MailScreenParts::addField(root, CGRectMake(15, top + 24, width - 30, 36), placeholder);
}

}  // namespace example_settings_detail

SettingsViewController::SettingsViewController() = default;

SettingsViewController::~SettingsViewController() = default;

void SettingsViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  navigationItem().setTitle("设置");
  std::weak_ptr<SettingsViewController> weak = std::static_pointer_cast<SettingsViewController>(sharedController());
  navigationItem().setRightBarButtonItem(UIBarButtonItem::withSystemItem(UIBarButtonSystemItemDone, [weak](UIBarButtonItem&) {
    if (auto self = weak.lock()) self->done();
  }));
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithWhite(0.94));
  email_ = example_settings_detail::exampleSettingsField(root, 84, "邮箱", "example@" + ConfigUtil::StringWithKey("mailDomain", MailCommon::kSettingsKey));
  email_->setKeyboardType(UIKeyboardTypeEmailAddress);
  email_->setText(NSUserDefaults::standardUserDefaults().stringForKey(MasterViewController::kUserNameKey).value_or(""));
  password_ = example_settings_detail::exampleSettingsField(root, 154, "密码", "");
  password_->setSecureTextEntry(true);
  password_->setText(KeychainStore::shared()
                         .passwordFor(MasterViewController::kKeychainService, MasterViewController::kPasswordItem)
                         .value_or(""));
}

void SettingsViewController::done() {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setString(email_ ? email_->text() : "", MasterViewController::kUserNameKey);
  KeychainStore::shared().setPassword(password_ ? password_->text() : "", MasterViewController::kKeychainService,
                                      MasterViewController::kPasswordItem);
  defaults.setString(MailCommon::getDefaultImapHost(), MasterViewController::kHostNameKey);
  defaults.setBool(true, kFetchFullMessageKey);
  defaults.setBool(false, MasterViewController::kOAuth2Key);
  if (auto delegate = delegate_.lock()) delegate->settingsViewControllerFinished(*this);
}
