/*
 * Connects the market's screens to the rest of the app and runs the dialog they lay over
 * themselves. install has to run before a GroupMarketRequest can be turned into a screen. The
 * dialog is kept by the caller, not here: showCheckView returns it, and the caller passes it back
 * to show it again or to hideCheckView.
 */
#include "app/group/screens/members/MarketScreens.h"

#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/members/JoinCircleCategoryViewController.h"
#include "app/group/screens/members/JoinGroupCheckView.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/ui/UINavigationController.h"

void MarketScreens::install() {
  ScreenMakers::registerRequest<GroupMarketRequest>([](const GroupMarketRequest&) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<JoinCircleCategoryViewController>());
  });
}

void MarketScreens::openGroupPage(UIViewController& from, const GroupInfo& group) {
  // Outside a navigation controller there is nothing to push onto, so the call does nothing.
  UINavigationController* navigation = from.navigationController();
  if (!navigation) return;
  auto page = ScreenMakers::make(EnterSectionRequest::byId(group.groupId));
  // UIKit reads this flag during the push, so it must be set before.
  page->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(page, true);
}

std::shared_ptr<JoinGroupCheckView> MarketScreens::showCheckView(
    UIView& root, std::shared_ptr<JoinGroupCheckView> view, const std::shared_ptr<JoinGroupCheckViewDelegate>& delegate,
    const std::string& groupId) {
  if (!view) {
    view = JoinGroupCheckView::create(root.bounds());
    view->setAlpha(0);
    // Set only on creation: a `delegate` passed with an existing dialog is ignored.
    view->setDelegate(delegate);
  }
  view->setFrame(root.bounds());
  view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // The dialog is reused, so without this it would keep the previous group's id.
  view->setGroupID(groupId);
  root.addSubview(view);
  UIView::animateWithDuration(kFadeSeconds, [raw = view.get()] { raw->setAlpha(1); });
  return view;
}

void MarketScreens::hideCheckView(const std::shared_ptr<JoinGroupCheckView>& view) {
  if (!view) return;
  // The completion holds the dialog weakly, so a pending fade does not prolong its life.
  std::weak_ptr<JoinGroupCheckView> weak = view;
  UIView::animateWithDuration(
      kFadeSeconds, [raw = view.get()] { raw->setAlpha(0); },
      [weak](bool) {
        // Shown again while it faded: it stays.
        if (auto shown = weak.lock(); shown && shown->alpha() == 0) shown->removeFromSuperview();
      });
}
