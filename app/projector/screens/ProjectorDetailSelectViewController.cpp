/*
 * Builds a password page in code: a title bar with a cancel button, a prompt and a centred secure
 * field. The controller is the field's delegate, so the Done key comes back to it, while the
 * cancel button dismisses the page.
 */
#include "app/projector/screens/ProjectorDetailSelectViewController.h"

#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"

void ProjectorDetailSelectViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat width = root.bounds().size.width;
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, 64));
  bar->setTitle(kTitle);
  auto cancel = UIButton::buttonWithType(UIButtonTypeCustom);
  // From system 7 the button sits 20 points lower, clear of the status bar that the 64-point bar
  // then runs under.
  cancel->setFrame(CGRectMake(5, AccountTitleBar::systemAtLeast7() ? 29 : 9, 50, 25));
  cancel->setTitle(std::string(kCancelTitle), UIControlStateNormal);
  cancel->setTitleColor(UIColor::colorWithRGB255(61, 149, 254), UIControlStateNormal);
  auto* screen = this;
  cancel->addTarget([screen](UIControl&, UIEvent*) { screen->dismissViewControllerAnimated(true); },
                    UIControlEventTouchUpInside, this);
  bar->addSubview(cancel);
  root.addSubview(bar);

  auto prompt = std::make_shared<UILabel>(CGRectMake(0, 120, width, 30));
  prompt->setText(kPrompt);
  prompt->setTextAlignment(NSTextAlignmentCenter);
  prompt->setTextColor(UIColor::grayColor());
  root.addSubview(prompt);

  // Centred by its fixed width: a 320-point page gives x = (320 - 200) / 2 = 60.
  field_ = std::make_shared<UITextField>(CGRectMake((width - 200) / 2, 160, 200, 36));
  field_->setBorderStyle(UITextBorderStyleRoundedRect);
  field_->setSecureTextEntry(true);
  field_->setKeyboardType(UIKeyboardTypeNumbersAndPunctuation);
  field_->setReturnKeyType(UIReturnKeyDone);
  field_->setTextAlignment(NSTextAlignmentCenter);
  // The cast gives the field this class, which is the one that implements `UITextFieldDelegate`.
  field_->setDelegate(std::static_pointer_cast<ProjectorDetailSelectViewController>(sharedController()));
  root.addSubview(field_);
}

bool ProjectorDetailSelectViewController::textFieldShouldReturn(UITextField& field) {
  // Giving up first responder is what puts the keyboard away.
  field.resignFirstResponder();
  return true;
}
