/*
 * Builds the title bar and the hidden market pane over the home's view, then switches between list
 * and market by flipping hidden flags, so both stay alive and nothing is rebuilt on a switch.
 * build() comes first: it makes the segment, the two buttons and the market that the other methods
 * act on. Taps reach the object through weak pointers and end in a push on the home, a host
 * callback or the search view. The pop menu and the search are made later, on demand.
 */
#include "app/group/screens/home/MyGroupMarketBar.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/group/data/records/GroupMemberScreenRequests.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/screens/members/MarketScreens.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/resource/data/records/MoveToFolderRequest.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIViewController.h"

// Needs the object to be owned by a shared_ptr already, since it hands itself out as a delegate.
// When the home is gone it returns early and the bar's members stay null, which is why later
// methods test them before use.
void MyGroupMarketBar::build() {
  auto home = host_.screen.lock();
  if (!home) return;
  UIView& root = *home->view();
  const CGFloat width = root.bounds().size.width, height = root.bounds().size.height;
  // The buttons belong to this object, so a strong capture in their handlers would form a cycle
  // and keep the bar alive; each handler locks this pointer instead.
  const auto weak = weak_from_this();
  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, GroupScreenChrome::kBarHeight));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  root.addSubview(toolbar_);
  toolbar_->addSubview(GroupScreenChrome::backButton([screen = host_.screen] {
    if (auto shown = screen.lock()) GroupScreenChrome::close(*shown);
  }));
  segment_ = std::make_shared<UISegmentedControl>(std::vector<std::string>{kMyGroupsTitle, kMarketTitle});
  // Centred for the width at build time: 320 gives x = (320 - 150) / 2 = 85.
  segment_->setFrame(CGRectMake((width - 150) / 2, 27, 150, 30));
  segment_->setTintColor(UIColor::colorWithRGB255(0, 153, 255));
  segment_->setSelectedSegmentIndex(0);
  segment_->layer().setCornerRadius(4);
  segment_->addTarget([weak](UIControl& control, UIEvent*) {
    if (auto bar = weak.lock()) bar->segmentedControlDidChange(static_cast<UISegmentedControl&>(control));
  }, UIControlEventValueChanged);
  toolbar_->addSubview(segment_);
  addButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addButton_->setFrame(CGRectMake(width - 45, 29, 45, 25));
  addButton_->setImage(UIImage::imageNamed("global_add_cross.png"), UIControlStateNormal);
  addButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto bar = weak.lock()) bar->showOrHideSheetView();
  }, UIControlEventTouchUpInside);
  toolbar_->addSubview(addButton_);
  activityButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Same slot as the add button. One of the two is hidden at any time, starting with this one
  // because segment 0 is selected.
  activityButton_->setFrame(addButton_->frame());
  activityButton_->setImage(UIImage::imageNamed("groupChat_detail.png"), UIControlStateNormal);
  activityButton_->setHidden(true);
  activityButton_->addTarget([screen = host_.screen](UIControl&, UIEvent*) {
    if (auto shown = screen.lock()) GroupScreenChrome::push(*shown, ScreenMakers::make(GroupActivityRequest{}));
  }, UIControlEventTouchUpInside);
  toolbar_->addSubview(activityButton_);

  market_ = std::make_shared<JoinCircleCategoryViewController>();
  market_->setResetAllFrame(true);
  market_->setSearchDelegate(std::static_pointer_cast<JoinCircleSearchDelegate>(shared_from_this()));
  home->addChildViewController(market_);
  UIView& pane = *market_->view();
  // The pane takes what is left under the bar, so the segment stays reachable while the market is
  // shown.
  pane.setFrame(CGRectMake(0, GroupScreenChrome::kBarHeight, width, height - GroupScreenChrome::kBarHeight));
  pane.setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  pane.setHidden(true);
  root.addSubview(market_->sharedViewHandle());
}

void MyGroupMarketBar::segmentedControlDidChange(UISegmentedControl& control) {
  // Index 1 is the market title's place in the segment's list; the list and add button show for
  // index 0, the market and activity button for index 1.
  const bool marketShown = control.selectedSegmentIndex() == 1;
  if (auto list = host_.list.lock()) list->setHidden(marketShown);
  if (addButton_) addButton_->setHidden(marketShown);
  if (activityButton_) activityButton_->setHidden(!marketShown);
  if (market_) market_->view()->setHidden(!marketShown);
}

void MyGroupMarketBar::JoinCircleSearchBarDidTap() {
  auto home = host_.screen.lock();
  // A tap that closes an open row is used up by that, and a second tap opens the search.
  if (!home || (host_.closeOpenRows && host_.closeOpenRows())) return;
  // Made once at the home's current bounds and reused by later taps.
  if (!marketSearch_) {
    marketSearch_ = SearchCircleView::create(home->view()->bounds());
    marketSearch_->setDelegate(std::static_pointer_cast<SearchCircleViewDelegate>(shared_from_this()));
    marketSearch_->setAlpha(0);
  }
  SearchCircleView::present(*home->view(), marketSearch_);
}

void MyGroupMarketBar::didDismissSearchViewCompletion() { SearchCircleView::withdraw(marketSearch_); }

void MyGroupMarketBar::didToggleTopicListWith(const std::shared_ptr<GroupInfo>& group) {
  auto home = host_.screen.lock();
  if (group && home) MarketScreens::openGroupPage(*home, *group);
}

// Acts as a toggle: a second tap while the menu is up only hides it. Otherwise a fresh menu is
// made, so its anchor follows the button's present position.
void MyGroupMarketBar::showOrHideSheetView() {
  if (popMenu_ && popMenu_->isShowing()) {
    popMenu_->hidden();
    return;
  }
  // The stored rect counts only when build() has made no add button.
  CGRect anchor = popMenuViewShowRect_;
  if (addButton_) anchor = addButton_->convertRectToView(addButton_->bounds(), nullptr);
  const auto weak = weak_from_this();
  // The order of the titles fixes the indexes that popMenuChose switches on: 0 new folder, 1 new
  // group, 2 ordering.
  popMenu_ = PopMenuView::create({kNewFolderTitle, kNewGroupTitle, kOrderTitle}, anchor, [weak](int64_t index) {
    if (auto bar = weak.lock()) bar->popMenuChose(index);
  });
  popMenu_->show();
}

void MyGroupMarketBar::popMenuChose(int64_t index) {
  // Hidden before the home is looked up, so the menu closes even if there is nothing left to push
  // on.
  if (popMenu_) popMenu_->hidden();
  auto home = host_.screen.lock();
  if (!home) return;
  switch (index) {
    case 0:
      // Only the folder choice passes this check first; the other two go straight on.
      if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
        CreateFolderRequest request;
        request.folderType = CreateFolderRequest::kGroupFolder;
        GroupScreenChrome::push(*home, ScreenMakers::make(request));
      }
      break;
    case 1:
      GroupScreenChrome::push(*home, ScreenMakers::make(CreateCircleRequest{}));
      break;
    case 2:
      if (host_.openOrdering) host_.openOrdering();
      break;
    default:
      break;
  }
}
