/*
 * Adds the shared title bar and text overlay to a contribution screen's view and returns them, so
 * the caller can lay out around the bar or hide the overlay later.
 */
#include "app/cloud/screens/contribute/ContributeChrome.h"

#include "app/cloud/screens/CloudBar.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

std::shared_ptr<ToolbarWithTitle> ContributeChrome::addTitleBar(UIViewController& screen, const std::string& title,
                                                                std::function<void()> back) {
  UIView& root = *screen.view();
  auto bar = CloudBar::make(root.bounds().size.width, title, back);
  root.addSubview(bar);
  // The recognizer stays with the screen's view and keeps a copy of back, so back should hold its
  // screen weakly.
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
  // The offset counts from the centre: at height 568 it is 284 - 105 = 179.
  hud->setYOffset(view.bounds().size.height / 2 - 105);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->setUserInteractionEnabled(false);
  view.addSubview(hud);
  hud->show(true);
  // With 0 the overlay stays until the caller hides it.
  if (seconds > 0) hud->hide(true, seconds);
  return hud;
}
