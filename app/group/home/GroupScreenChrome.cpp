/*
 * Supplies the title-bar buttons and the closing step that the groups screens share; a builder
 * returns a button whose tap runs the action passed in.
 */
#include "app/group/home/GroupScreenChrome.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

void groupChromeOnTap(UIButton& button, std::function<void()> action) {
  // The closure is stored with the button, so an action should capture its screen weakly when the
  // screen owns the button, or the two keep each other alive.
  button.addTarget([action = std::move(action)](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside,
                   &button);
}

}  // namespace

void GroupScreenChrome::close(UIViewController& screen) {
  UINavigationController* nav = screen.navigationController();
  // With one screen on the stack there is nothing to pop to.
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else {
    screen.dismissViewControllerAnimated(true);
  }
}

std::shared_ptr<UIButton> GroupScreenChrome::backButton(std::function<void()> action) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(0, 29, 65, 25));
  button->setImage(UIImage::imageNamed(WebAppPageRequest::kBackImageName), UIControlStateNormal);
  groupChromeOnTap(*button, std::move(action));
  return button;
}

std::shared_ptr<UIButton> GroupScreenChrome::doneButton(double barWidth, std::function<void()> action) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  // On a bar 320 wide, x is 320 - 10 - 45 = 265, leaving 10 points at the right.
  button->setFrame(CGRectMake(barWidth - 10 - 45, 29, 45, 25));
  button->setTitle(std::string("完成"), UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithRGB255(0, 156, 251), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(15));
  groupChromeOnTap(*button, std::move(action));
  return button;
}
