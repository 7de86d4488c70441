/*
 * Builds the shared surroundings of feed lists and moves between their screens; the pieces go into
 * the given root, and the returned pointers let the screen drive them later.
 */
#include "app/group/screens/composer/UserFeedChrome.h"

#include <utility>

#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace UserFeedChrome {

FeedFrame addFrame(UIView& root, const std::string& title, bool withBar, std::function<void()> back,
                   const std::string& reloadText, std::function<void()> reload) {
  const CGFloat T = ScreenParts::barHeight();
  // Views added later lie above earlier ones, so the order of these calls is the stacking order.
  // Without a bar, frame.bar stays null and callers must check it.
  FeedFrame frame;
  if (withBar) {
    frame.bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, root.bounds().size.width, T));
    frame.bar->setTitle(title);
    frame.bar->addSubview(GroupScreenChrome::backButton(std::move(back)));
    root.addSubview(frame.bar);
  }
  frame.hint = ScreenParts::addHintBox(root);
  frame.spinner = GroupScreenChrome::addSpinner(root, 20);
  // The offset counts the bar height even when no bar was added.
  frame.reload = GroupScreenChrome::addReloadView(root, T + 9, reloadText, std::move(reload));
  return frame;
}

std::shared_ptr<UIView> searchStrip(CGFloat width, bool hairline, std::function<void()> tapped) {
  // One device pixel in points: at scale 2 it is 0.5, so a strip with a hairline is 43.5 high.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  auto strip = std::make_shared<UIView>(CGRectMake(0, 0, width, hairline ? 43 + pixel : 43));
  strip->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, width - 16, 30), "搜索");
  field->setEnabled(false);
  strip->addSubview(field);
  // The clear button has the field's exact frame and is added after it, so it takes the touches
  // and the field only serves as a picture.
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
  // A screen outside a navigation stack has nowhere to go back to.
  if (!nav) return;
  if (toRoot) nav->popToRootViewControllerAnimated(true);
  else nav->popViewControllerAnimated(true);
}

void push(UIViewController& from, const std::shared_ptr<UIViewController>& next) {
  UINavigationController* nav = from.navigationController();
  if (!next || !nav) return;
  // Has to be set before the push, because the navigation controller reads it while pushing.
  next->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(next, true);
}

}  // namespace UserFeedChrome
