/*
 * Shared building blocks for mail screens: a title bar with a back button, text buttons and
 * fields, toasts, and the way out of a screen. The functions keep no state apart from the last
 * toast text, which is one string for all screens.
 */
#include "app/mail/screens/MailScreenParts.h"

#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "app/foundation/Device.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

UIColor MailScreenParts::blue() { return UIColor::colorWithRGB255(0, 156, 250); }

std::shared_ptr<ToolbarWithTitle> MailScreenParts::addTitleBar(UIView& root, const std::string& title,
                                                               std::function<void()> back) {
  const CGFloat height = ScreenParts::barHeight();
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, root.bounds().size.width, height));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
  bar->setTitle(title);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  // In a bar 64 points high the button spans 29 to 54, leaving 10 below it; for other heights it
  // sits 20 points higher.
  button->setFrame(CGRectMake(0, height == 64 ? 29 : 9, 65, 25));
  button->setImage(UIImage::imageNamed(kBackImageName), UIControlStateNormal);
  const CGFloat h = Device::isIphone6OrLater() ? -12 : -14;
  // Opposite left and right insets move the image sideways without changing its width: -12 and 12
  // shift it 12 points left. Top 3 and bottom 4 leave 18 of the 25 points for its height.
  button->setImageEdgeInsets(UIEdgeInsetsMake(3, h, 4, -h));
  button->setTag(1);
  // The callback is called unchecked, so it must not be empty: an empty std::function throws when
  // called.
  button->addTarget([back = std::move(back)](UIControl&, UIEvent*) { back(); }, UIControlEventTouchUpInside);
  bar->addSubview(button);
  root.addSubview(bar);
  return bar;
}

// Only builds the button; the caller adds it to a view. The flexible left margin keeps its
// distance from the right edge when the bar's width changes.
std::shared_ptr<UIButton> MailScreenParts::textButton(const std::string& title, CGRect frame, UIColor color) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(color, UIControlStateNormal);
  button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
  button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  return button;
}

namespace mail_screen_parts_detail {

// A function-local static, created on first use and shared by all callers.
std::string& lastMailToast() {
  static std::string text;
  return text;
}

}  // namespace mail_screen_parts_detail

void MailScreenParts::toast(UIViewController& screen, const std::string& text) {
  mail_screen_parts_detail::lastMailToast() = text;
  showHint(screen, text);
}

// Returns a reference to the shared string, so a later toast changes what the caller sees; copy it
// to keep the text.
const std::string& MailScreenParts::lastToast() { return mail_screen_parts_detail::lastMailToast(); }

void MailScreenParts::leave(UIViewController& screen) {
  UINavigationController* stack = screen.navigationController();
  // The bottom screen of a stack cannot be popped, so a stack of one is dismissed, like a screen
  // without a stack.
  if (stack && stack->viewControllers().size() > 1)
    stack->popViewControllerAnimated(true);
  else
    screen.dismissViewControllerAnimated(true);
}

// The field is added to the root view here, so the caller needs the returned pointer only to read
// or change it.
std::shared_ptr<UITextField> MailScreenParts::addField(UIView& root, CGRect frame, const std::string& placeholder) {
  auto field = std::make_shared<UITextField>(frame);
  field->setBorderStyle(UITextBorderStyleRoundedRect);
  field->setBackgroundColor(UIColor::whiteColor());
  field->setPlaceholder(placeholder);
  field->setAutocorrectionType(UITextAutocorrectionTypeNo);
  field->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  root.addSubview(field);
  return field;
}
