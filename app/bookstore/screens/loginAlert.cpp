#include "app/bookstore/screens/loginAlert.h"

#include "app/widgets/CustomTextField.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIWindow.h"

loginAlert::loginAlert(UIView* parentView)
    : CustomAlertView(parentView), parent_(parentView ? parentView->sharedView() : nullptr) {}

std::shared_ptr<loginAlert> loginAlert::create(UIView* parentView) {
  return std::make_shared<loginAlert>(parentView);
}

void loginAlert::show() {
  auto content = createDefaultContainerView();
  const UIColor darkGrey = UIColor::colorWithWhite(1.0 / 3, 1);
  const auto fill = [&](UITextField& field, const std::string& text, const std::string& placeholder) {
    field.setText(text);
    field.setPlaceholder(placeholder);
    field.setTextColor(darkGrey);
    field.setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  };
  fill(textFieldUp(), textUp_, placeholderUp_);
  fill(textFieldDown(), textDown_, placeholderDown_);
  textFieldDown().setSecureTextEntry(secureTextEntry_);
  setContainerView(content);
  // This dialog hears its own buttons and tells its delegate.
  setDelegate(std::shared_ptr<CustomAlertViewDelegate>(sharedView(), static_cast<CustomAlertViewDelegate*>(this)));
  CustomAlertView::show();
  // This dialog places its box by the keyboard itself, in place of the shared raise.
  auto& center = NSNotificationCenter::defaultCenter();
  center.removeObserver(static_cast<CustomAlertView*>(this), UIKeyboard::kWillShowNotification);
  const auto self = std::static_pointer_cast<loginAlert>(sharedView());
  center.addObserver(self, &loginAlert::keyboardWillShow, UIKeyboard::kWillShowNotification);
  center.addObserver(self, &loginAlert::keyboardWillHide, UIKeyboard::kWillHideNotification);
  textFieldUp().becomeFirstResponder();
}

CGRect loginAlert::getFrameWhenKeyboardHidden() const {
  const CGSize screen = bounds().size;
  const CGSize box = dialogView() ? dialogView()->frame().size : CGSizeMake(0, 0);
  return CGRectMake((screen.width - box.width) / 2, (screen.height - box.height) / 2, box.width, box.height);
}

CGRect loginAlert::getFrameWhenKeyboardVisible() const {
  const CGSize screen = bounds().size;
  const CGSize box = dialogView() ? dialogView()->frame().size : CGSizeMake(0, 0);
  const CGFloat k = keyboardSize_.height;
  const auto parent = parent_.lock();
  if (!dynamic_cast<UIWindow*>(parent.get())) {
    return CGRectMake((screen.width - box.width) / 2, (screen.height - k - box.height) / 2, box.width, box.height);
  }
  // A window turns with the interface: the keyboard lies along the side that is down.
  CGFloat s = 0, t = 0;
  switch (UIApplication::sharedApplication().statusBarOrientation()) {
    case UIInterfaceOrientationLandscapeRight: s = 1; break;
    case UIInterfaceOrientationLandscapeLeft: s = -1; break;
    case UIInterfaceOrientationPortraitUpsideDown: t = 1; break;
    default: t = -1; break;
  }
  return CGRectMake((screen.width + s * k - box.width) / 2, (screen.height + t * k - box.height) / 2, box.width,
                    box.height);
}

void loginAlert::keyboardWillShow(const NSNotification& notification) {
  CGSize size = UIKeyboardFrameFromUserInfo(notification.userInfo, UIKeyboard::kFrameEndUserInfoKey).size;
  const UIInterfaceOrientation orientation = UIApplication::sharedApplication().statusBarOrientation();
  if (orientation == UIInterfaceOrientationLandscapeLeft || orientation == UIInterfaceOrientationLandscapeRight)
    std::swap(size.width, size.height);
  keyboardSize_ = size;
  keyboardVisible_ = true;
  moveBox(getFrameWhenKeyboardVisible());
}

void loginAlert::keyboardWillHide(const NSNotification&) {
  keyboardVisible_ = false;
  moveBox(getFrameWhenKeyboardHidden());
}

void loginAlert::moveBox(CGRect frame) {
  const auto box = dialogView();
  if (!box) return;
  UIView::animateWithDuration(kKeyboardMoveDuration, [box, frame] { box->setFrame(frame); });
}

UITextField& loginAlert::textFieldUp() const { return *CustomAlertView::textUp(); }
UITextField& loginAlert::textFieldDown() const { return *CustomAlertView::textDown(); }

std::string loginAlert::trimmedTextUp() const { return Strings::trimSpacesAndTabs(textFieldUp().text()); }
std::string loginAlert::trimmedTextDown() const { return Strings::trimSpacesAndTabs(textFieldDown().text()); }

void loginAlert::clickedButtonAtIndex(CustomAlertView&, long buttonIndex) {
  if (auto delegate = loginDelegate()) delegate->loginAlertButtonTouchUpInside(*this, buttonIndex);
}
