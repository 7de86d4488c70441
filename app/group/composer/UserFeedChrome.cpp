/*
 * Builds the views that surround a feed's list and moves between screens on the navigation stack.
 * Each builder measures once, from the root's bounds or a given width, and hands back a shared
 * pointer so the caller can show, hide or place the view later. The spinner and the reload view
 * are added to the root here, while the search strip is returned for the caller to place.
 */
#include "app/group/composer/UserFeedChrome.h"

#include <utility>

#include "app/widgets/LoadView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace UserFeedChrome {

std::shared_ptr<UIActivityIndicatorView> addSpinner(UIView& root) {
  const CGRect area = root.bounds();
  auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // Centres a 20 point square: a root 320 wide gives x = 150. The frame is not worked out again if
  // the root changes size later.
  spinner->setFrame(CGRectMake((area.size.width - 20) / 2, (area.size.height - 20) / 2, 20, 20));
  spinner->setHidesWhenStopped(true);
  root.addSubview(spinner);
  return spinner;
}

std::shared_ptr<LoadView> addReloadView(UIView& root, CGFloat top, const std::string& text,
                                        std::function<void()> tapped) {
  const CGRect area = root.bounds();
  auto reload = std::make_shared<LoadView>(CGRectMake(0, top, area.size.width, area.size.height - top));
  reload->noticeLabel().setText(text);
  reload->setBackgroundColor(UIColor::clearColor());
  reload->setHidden(true);
  // The control handed in is the reload view itself. It is hidden before `tapped` runs, so a
  // callback that shows it again at once is not undone.
  reload->addTarget([tapped = std::move(tapped)](UIControl& control, UIEvent*) {
    control.setHidden(true);
    tapped();
  }, UIControlEventTouchUpInside);
  root.addSubview(reload);
  return reload;
}

std::shared_ptr<UIView> searchStrip(CGFloat width, bool hairline, std::function<void()> tapped) {
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  // At a screen scale of 2 a pixel is 0.5 points, so the strip is 43.5 high with the line and 43
  // without.
  auto strip = std::make_shared<UIView>(CGRectMake(0, 0, width, hairline ? 43 + pixel : 43));
  strip->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, width - 16, 30), "搜索");
  field->setEnabled(false);
  strip->addSubview(field);
  // Added after the field and with the same frame, so it lies on top and takes the touch.
  auto tap = UIButton::buttonWithType(UIButtonTypeCustom);
  tap->setFrame(CGRectMake(8, 7, width - 16, 30));
  tap->setBackgroundColor(UIColor::clearColor());
  tap->addTarget([tapped = std::move(tapped)](UIControl&, UIEvent*) { tapped(); }, UIControlEventTouchUpInside);
  strip->addSubview(tap);
  if (hairline) {
    auto line = std::make_shared<UIView>(CGRectMake(0, 43, width, pixel));
    line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
    strip->addSubview(line);
  }
  return strip;
}

void goBack(UIViewController& screen, bool toRoot) {
  UINavigationController* nav = screen.navigationController();
  if (!nav) return;
  if (toRoot) nav->popToRootViewControllerAnimated(true);
  else nav->popViewControllerAnimated(true);
}

void push(UIViewController& from, const std::shared_ptr<UIViewController>& next) {
  UINavigationController* nav = from.navigationController();
  if (!next || !nav) return;
  next->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(next, true);
}

}  // namespace UserFeedChrome
