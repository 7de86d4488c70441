/*
 * Builds the shared furniture of a screen: a title bar with a back button, paired with a right
 * swipe that runs the same action, and a text notice shown over a view. Both are already attached
 * to the view when they are returned, so the caller needs the pointer only for later changes.
 */
#include "app/cloud/contribute/ContributeChrome.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

// From iOS 7 on, content reaches under the 20-point status bar, so the bar grows from 44 to 64.
double ContributeChrome::titleBarHeight() { return DeviceProfile::current().systemMajorVersion() < 7 ? 44 : 64; }

std::shared_ptr<ToolbarWithTitle> ContributeChrome::addTitleBar(UIViewController& screen, const std::string& title,
                                                                std::function<void()> back) {
  UIView& root = *screen.view();
  const CGFloat height = titleBarHeight();
  auto bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, root.bounds().size.width, height));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  bar->setTitle(title);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  // Placed from the bottom edge: y is 9 in a bar of 44 and 29 in one of 64, which leaves 10 points
  // below the button in both.
  button->setFrame(CGRectMake(0, height - 35, 65, 25));
  button->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  button->setTitle(std::string("返回"), UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithWhite(0.298, 1), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(15));
  // The button and the swipe each keep a copy of `back`. If it captured the screen strongly, the
  // screen would be held by its own view.
  button->addTarget([back](UIControl&, UIEvent*) { back(); }, UIControlEventTouchUpInside);
  bar->addSubview(button);
  root.addSubview(bar);
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([back](UIGestureRecognizer&) { back(); });
  swipe->setDirection(UISwipeGestureRecognizerDirectionRight);
  root.addGestureRecognizer(swipe);
  return bar;
}

std::shared_ptr<ProgressHUD> ContributeChrome::showText(UIView& view, const std::string& text, double seconds) {
  auto hud = std::make_shared<ProgressHUD>(view);
  hud->setMode(ProgressHUDMode::Text);
  hud->setLabelText(text);
  hud->setLabelFont(getDefaultFontWithSize(14));
  // For a view 568 high this gives 284 - 105 = 179.
  hud->setYOffset(view.bounds().size.height / 2 - 105);
  hud->setRemoveFromSuperViewOnHide(true);
  // Touches pass through the notice, so the screen stays usable while it shows.
  hud->setUserInteractionEnabled(false);
  view.addSubview(hud);
  hud->show(true);
  // With zero or a negative time the notice stays until the caller hides it.
  if (seconds > 0) hud->hide(true, seconds);
  return hud;
}
