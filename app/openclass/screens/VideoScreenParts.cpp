/*
 * Gives a screen its grey root view, and lays a full-size reload control over another view.
 */
#include "app/openclass/screens/VideoScreenParts.h"

#include <utility>

#include "app/widgets/LoadView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIViewController.h"

UIView& VideoScreenParts::setUpRoot(UIViewController& screen) {
  screen.setAutomaticallyAdjustsScrollViewInsets(false);
  UIView& root = *screen.view();
  root.setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  return root;
}

std::shared_ptr<LoadView> VideoScreenParts::addReloadView(UIView& root, UIView& below, std::function<void()> retry) {
  auto reload = std::make_shared<LoadView>(below.frame());
  reload->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  reload->createContent();
  // The callback is moved into the handler, so the control owns it for as long as it keeps the
  // target.
  reload->addTarget([retry = std::move(retry)](UIControl&, UIEvent*) { retry(); }, UIControlEventTouchUpInside);
  // `below` has to be a subview of `root` already.
  root.insertSubviewAbove(reload, &below);
  return reload;
}
